#include "platform/db/sqlite_walk.h"

#include <sqlite3.h>
#include <QSqlQuery>
#include <QSqlResult>

namespace zoledb {

std::unique_ptr<SqliteWalk> SqliteWalk::of(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    return statement ? std::make_unique<SqliteWalk>(statement) : nullptr;
}

SqliteWalk::Step SqliteWalk::next(std::vector<QVariant>& row)
{
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_DONE)
        return Step::End;
    if (stepped != SQLITE_ROW) {
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        return Step::Failed;
    }
    const int columns = sqlite3_data_count(m_statement);
    row.resize(size_t(columns));
    // The types Qt's driver gives (with its default precision): whole numbers as 64-bit
    // integers, reals as doubles, NULL as a null text, blobs as bytes, the rest as text.
    for (int i = 0; i < columns; ++i) {
        QVariant& value = row[size_t(i)];
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            value = QVariant(qlonglong(sqlite3_column_int64(m_statement, i)));
            break;
        case SQLITE_FLOAT:
            value = QVariant(sqlite3_column_double(m_statement, i));
            break;
        case SQLITE_NULL:
            value = QVariant(QMetaType::fromType<QString>());
            break;
        case SQLITE_BLOB:
            value = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, i)),
                                        sqlite3_column_bytes(m_statement, i)));
            break;
        default:
            value = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i)),
                                               sqlite3_column_bytes(m_statement, i)));
            break;
        }
    }
    return Step::Row;
}

}  // namespace zoledb
