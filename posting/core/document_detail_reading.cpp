/*
 * Gives the detail operations their amount rounding, stamps and table names, asking the
 * application for its settings and user at each call instead of keeping them.
 */
#include "posting/core/document_detail_reading.h"

#include "framework/core/app_context.h"
#include "platform/core/ui_services.h"
#include "platform/db/zoledb.h"

namespace document_detail {

double ReadAmount(const CZRowset& rowset, const QString& column)
{
    return rowset.GetFieldValueDouble(column, App().companyConfig.AmountPoint);
}

QString StampUser() { return App().UserCode; }

QDateTime StampTime() { return CurrentDateTime(); }

// Answers the spelling in names, not the caller's, so what is returned is one of the listed names
// or empty.
QString OneOfTables(const QString& table, const QStringList& names)
{
    for (const QString& name : names)
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

}  // namespace document_detail
