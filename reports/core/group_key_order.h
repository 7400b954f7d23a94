#pragma once
// The ORDER BY (and GROUP BY) term that puts a code key's rows together on both engines:
// the empty keys, NULL and '' alike, first as one value, so the terms after it order the
// whole empty group; then the codes as the code columns compare them, without regard to
// case (COLLATE NOCASE on SQLite, citext on PostgreSQL). SQLite drops a column's collation
// once the column sits inside COALESCE, so the term names it again there. The engine is
// that of the connection the statement runs on.

#include <QString>

#include "platform/db/zoledb.h"

QString GroupKeyOrder(const QString& column, DbEngine engine);
