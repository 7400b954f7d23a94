#include "bench/support/bare_walk.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <QSqlQuery>
#include <QSqlResult>

#include <algorithm>
#include <numeric>

#include "platform/db/zoledb.h"

namespace {

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

}  // namespace

std::vector<int> FirstColumns(int count)
{
    std::vector<int> columns(size_t(std::max(0, count)));
    std::iota(columns.begin(), columns.end(), 0);
    return columns;
}

int BareWalk(CZDataSource& db, const QString& sql, const QVariantList& values, const std::vector<int>& columns)
{
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return query.isActive() ? 0 : -1;
    int rows = 1;
    for (int column : columns)
        benchmark::DoNotOptimize(query.value(column));
    sqlite3_stmt* statement = sqliteStatement(query);
    if (statement == nullptr) {
        for (; query.next(); ++rows) {
            for (int column : columns)
                benchmark::DoNotOptimize(query.value(column));
        }
        return rows;
    }
    for (; sqlite3_step(statement) == SQLITE_ROW; ++rows) {
        for (int column : columns) {
            if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                      sqlite3_column_bytes(statement, column)));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
            }
        }
    }
    return rows;
}
