#pragma once
// Values bound to statements: the storage form each engine gets, and the binding itself.

#include <QSqlQuery>
#include <QVariant>

#include "platform/db/zoledb.h"

namespace zoledb {

// The value as the engine stores it (see zoledb.h for the forms).
QVariant storageValue(const QVariant& value, DbEngine engine);

// Prepares sql on the query and binds the values; false when the statement does not prepare.
bool prepareWithValues(QSqlQuery& query, const QString& sql, const QVariantList& values, DbEngine engine);
bool prepareWithValues(QSqlQuery& query, const QString& sql, const QVariantMap& namedValues, DbEngine engine);

}  // namespace zoledb
