#include "platform/db/sqlite_walk.h"

#include <sqlite3.h>
#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <cstring>

#include "platform/db/stored_value.h"

namespace zoledb {

namespace {

template <typename T>
void assign(QVariant& value, T number)
{
    if (ValueTypeId(value) == QMetaType::fromType<T>().id())
        *static_cast<T*>(value.data()) = number;
    else
        value = QVariant(number);
}

}  // namespace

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
    m_decoded.resize(size_t(columns));
    // The types Qt's driver gives (with its default precision): whole numbers as 64-bit
    // integers, reals as doubles, NULL as a null text, blobs as bytes, the rest as text.
    for (int i = 0; i < columns; ++i) {
        QVariant& value = row[size_t(i)];
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            assign(value, qlonglong(sqlite3_column_int64(m_statement, i)));
            break;
        case SQLITE_FLOAT:
            assign(value, sqlite3_column_double(m_statement, i));
            break;
        case SQLITE_NULL:
            value = QVariant(QMetaType::fromType<QString>());
            break;
        case SQLITE_BLOB:
            value = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, i)),
                                        sqlite3_column_bytes(m_statement, i)));
            break;
        default:
            readText(value, i);
            break;
        }
    }
    return Step::Row;
}

void SqliteWalk::readText(QVariant& value, int column)
{
    const QByteArrayView utf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column));
    DecodedText& decoded = m_decoded[size_t(column)];
    const QString* held = ValueAs<QString>(value);
    if (held) {
        if (held->constData() == decoded.characters && held->size() == decoded.length &&
            decoded.bytes.size() == size_t(utf8.size()) &&
            std::memcmp(decoded.bytes.data(), utf8.data(), decoded.bytes.size()) == 0)
            return;
    }
    // The decoder may write a character more than it keeps; a new text gets a little room
    // over that, so the texts of the next rows, a few characters longer, fit too.
    constexpr qsizetype kLeastRoom = 32;
    const qsizetype room = m_utf8.requiredSpace(utf8.size());
    QString* text = nullptr;
    if (held) {
        text = static_cast<QString*>(value.data());
        if (!text->isDetached() || text->capacity() < room)
            text = nullptr;
    }
    if (!text) {
        value = QVariant(QMetaType::fromType<QString>());
        text = static_cast<QString*>(value.data());  // data() also marks the value as not null
        text->reserve(std::max(room, kLeastRoom));
    }
    text->resize(room);
    // Codes, dates and numbers are plain ASCII: widened as they are; the decoder takes over
    // at the first byte that is not.
    QChar* out = text->data();
    const qsizetype length = utf8.size();
    qsizetype ascii = 0;
    for (; ascii < length && uchar(utf8[ascii]) < 0x80; ++ascii)
        out[ascii] = QLatin1Char(utf8[ascii]);
    const QChar* end = ascii == length ? out + length : m_utf8.appendToBuffer(out + ascii, utf8.sliced(ascii));
    text->resize(end - out);
    decoded.bytes.assign(utf8.data(), size_t(utf8.size()));
    decoded.characters = text->constData();
    decoded.length = text->size();
}

}  // namespace zoledb
