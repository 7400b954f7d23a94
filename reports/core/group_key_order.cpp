/*
 * Builds the sort term by engine; only SQLite's needs the collation spelled out.
 */
#include "reports/core/group_key_order.h"

QString GroupKeyOrder(const QString& column, DbEngine engine)
{
    if (engine == DbEngine::PostgreSQL)
        return QStringLiteral("COALESCE(%1, '')").arg(column);
    return QStringLiteral("COALESCE(%1, '') COLLATE NOCASE").arg(column);
}
