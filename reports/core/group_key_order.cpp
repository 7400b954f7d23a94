#include "reports/core/group_key_order.h"

#include "framework/core/app_context.h"

QString GroupKeyOrder(const QString& column)
{
    if (HasApp() && App().MainDataSource.engine() == DbEngine::PostgreSQL)
        return QStringLiteral("COALESCE(%1, '')").arg(column);
    return QStringLiteral("COALESCE(%1, '') COLLATE NOCASE").arg(column);
}
