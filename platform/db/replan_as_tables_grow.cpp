/*
 * Counts units on both engines; on PostgreSQL drops kept statements at units 8, 16, 32 and on.
 */
#include "platform/db/replan_as_tables_grow.h"

#include "platform/db/zoledb.h"

CZReplanAsTablesGrow::CZReplanAsTablesGrow(CZDataSource& source) : m_source(source) {}

void CZReplanAsTablesGrow::UnitDone()
{
    if (++m_done < m_nextReplan || m_source.engine() != DbEngine::PostgreSQL)
        return;
    m_nextReplan *= 2;
    m_source.ClearStatementCache();
}
