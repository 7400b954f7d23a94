/*
 * Passes a name in and out through m_Name: OnInitDialog copies it into the box, and OnOK copies
 * the box's text back before accepting. After a cancel m_Name still holds the old name, so callers
 * must check the result first.
 */
#include "app/dlg_short_name.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"

CDlgShortName::CDlgShortName(QWidget* parent) : CMyBaseDialog(10767, parent), m_edit(new QLineEdit(this))
{
    m_edit->setObjectName(QStringLiteral("shortcutName"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(AppText("BTN_OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgShortName::OnOK);
    auto* form = new QFormLayout(this);
    form->addRow(AppText("SHORTCUT_NAME_LABEL"), m_edit);
    form->addRow(buttons);
}

bool CDlgShortName::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("SHORTCUT_NAME"));
    m_edit->setText(m_Name);
    // With the whole text selected, typing replaces the old name.
    m_edit->selectAll();
    m_edit->setFocus();
    return true;
}

void CDlgShortName::OnOK()
{
    m_Name = m_edit->text();
    accept();
}
