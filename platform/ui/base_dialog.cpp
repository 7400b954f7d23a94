/*
 * Runs a dialog's OnInitDialog a single time, on the first show or at an earlier InitDialogOnce
 * call, after the text boxes are set up for Tab.
 */
#include "base_dialog.h"

#include <QShowEvent>

#include "platform/ui/text_box_tab.h"

CBaseDialog::CBaseDialog(int templateId, QWidget* parent) : QDialog(parent), CRecordFields(templateId) {}

CBaseDialog::~CBaseDialog() = default;

bool CBaseDialog::OnInitDialog() { return true; }

void CBaseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    InitDialogOnce();
}

void CBaseDialog::InitDialogOnce()
{
    if (m_initDone)
        return;
    m_initDone = true;
    LetTabLeaveTextBoxes(*this);
    OnInitDialog();
}
