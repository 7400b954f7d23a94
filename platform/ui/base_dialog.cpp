#include "base_dialog.h"

#include <QShowEvent>

#include "platform/db/zoledb.h"

CBaseDialog::CBaseDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {}

CBaseDialog::~CBaseDialog() = default;

bool CBaseDialog::OnInitDialog() { return true; }

void CBaseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_initDone)
        return;
    m_initDone = true;
    OnInitDialog();
}

bool CBaseDialog::InsertDB(const QString& table) { return m_source && m_script.InsertDB(*m_source, table); }

int CBaseDialog::UpdateDB(const QString& table, const QString& condition, const QVariantList& conditionValues)
{
    return m_source ? m_script.UpdateDB(*m_source, table, condition, conditionValues) : -1;
}

SqlScript CBaseDialog::GetScriptSQL(const QString& table, int kind) const
{
    return m_script.GetScriptSQL(table, kind, {}, {}, m_source ? m_source->yearType() : int(YearCommon));
}
