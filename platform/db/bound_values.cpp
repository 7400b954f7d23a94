#include "platform/db/bound_values.h"

#include "platform/db/dates.h"

namespace zoledb {

QVariant storageValue(const QVariant& value, DbEngine engine)
{
    if (!value.isValid() || value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return QVariant(QMetaType::fromType<QDate>());
        return engine == DbEngine::SQLite ? QVariant(dates::toIsoDate(date)) : value;
    }
    case QMetaType::QDateTime: {
        // Wall-clock text on every engine: QPSQL would send the instant in UTC, and the
        // timestamp columns hold the shop's local time.
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return QVariant(QMetaType::fromType<QString>());
        return dates::toIsoDateTime(dateTime);
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value;
    }
}

bool prepareWithValues(QSqlQuery& query, const QString& sql, const QVariantList& values, DbEngine engine)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(storageValue(value, engine));
    return true;
}

bool prepareWithValues(QSqlQuery& query, const QString& sql, const QVariantMap& namedValues, DbEngine engine)
{
    if (!query.prepare(sql))
        return false;
    for (auto it = namedValues.cbegin(); it != namedValues.cend(); ++it) {
        const QString placeholder = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        query.bindValue(placeholder, storageValue(it.value(), engine));
    }
    return true;
}

}  // namespace zoledb
