#pragma once
// The rows after the first of a forward walk on SQLite, stepped on the statement itself.
// Qt's driver turns every text into UTF-16 inside SQLite and keeps each row in a cache of
// its own before handing out copies; a report walking a million lines spends more time
// there than in the statement. The statement is prepared, bound and run by Qt as any
// other (its first row read through Qt); only the stepping and reading of the rows that
// follow go straight to SQLite, and each value is the value Qt's driver would give.

#include <QString>
#include <QStringDecoder>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;

namespace zoledb {

class SqliteWalk {
public:
    // The walk over the statement of a forward query Qt has run; none when the query is
    // not SQLite's.
    static std::unique_ptr<SqliteWalk> of(const QSqlQuery& query);

    explicit SqliteWalk(sqlite3_stmt* statement) : m_statement(statement) {}

    enum class Step { Row, End, Failed };
    // Steps to the next row and reads its columns into row. A value of the type it held
    // in the row before is overwritten where it lies: a text no one else holds keeps its
    // memory, so a long walk allocates nothing per row. A text that reads the same bytes
    // as the one the row still holds from the step before is kept without decoding: a
    // bill's or an item's columns repeat on each of its lines.
    Step next(std::vector<QVariant>& row);
    // The engine's message of the failed step.
    const QString& errorText() const { return m_error; }

private:
    // The bytes a column's text was decoded from, and the text they made (its characters'
    // address and length, to know it is still the one the row holds).
    struct DecodedText {
        std::string bytes;
        const QChar* characters = nullptr;
        qsizetype length = -1;
    };

    void readText(QVariant& value, int column);

    sqlite3_stmt* m_statement;
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
    QString m_error;
    std::vector<DecodedText> m_decoded;  // by column
};

}  // namespace zoledb
