#pragma once
// The ORDER BY term that puts a code key's rows together on both engines: the empty keys,
// NULL and '' alike, first as one group, then the codes as the column compares them
// (without regard to case). COALESCE(key, '') would lose the column's collation on SQLite.

#include <QString>

inline QString GroupKeyOrder(const QString& column)
{
    return QStringLiteral("(%1 IS NOT NULL AND %1 <> ''), %1").arg(column);
}
