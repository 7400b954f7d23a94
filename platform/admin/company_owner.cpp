/*
 * Asks the PostgreSQL server whether the session's role belongs to the owner of the current
 * database; another engine, no connection or a failed query answers false.
 */
#include "platform/admin/company_owner.h"

#include <QString>

#include "platform/db/zoledb.h"

bool OwnsCompanyDatabase(CZDataSource& company)
{
    if (!company.IsConnect() || company.engine() != DbEngine::PostgreSQL)
        return false;
    CZRowset owner(&company);
    return owner.Open(QStringLiteral("SELECT CASE WHEN pg_has_role(current_user, datdba, 'MEMBER') THEN 1 ELSE 0 END "
                                     "AS owns FROM pg_database WHERE datname = current_database()")) &&
           !owner.IsEOF() && owner.GetFieldValueInt(QStringLiteral("owns")) == 1;
}
