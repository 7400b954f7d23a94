/*
 * Hands the collected fields to the script builder along with the data source. Without a source an
 * insert answers false and an update -1, and nothing is sent.
 */
#include "record_fields.h"

#include "platform/db/zoledb.h"

bool CRecordFields::InsertDB(const QString& table) { return m_source && m_script.InsertDB(*m_source, table); }

int CRecordFields::UpdateDB(const QString& table, const QString& condition, const QVariantList& conditionValues)
{
    return m_source ? m_script.UpdateDB(*m_source, table, condition, conditionValues) : -1;
}

SqlScript CRecordFields::GetScriptSQL(const QString& table, int kind) const
{
    // The script can be built without a source; its years are then Common era.
    return m_script.GetScriptSQL(table, kind, {}, {}, m_source ? m_source->yearType() : int(YearCommon));
}
