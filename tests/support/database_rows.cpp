#include "support/database_rows.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

#include "platform/db/schema_catalog.h"
#include "platform/db/zoledb.h"

namespace testdb {

namespace {

// The columns the engine numbers, in lower case, by table in lower case: read for every
// table in one statement, since a read of the whole database is taken many times a test.
QHash<QString, QSet<QString>> numberedColumns(CZDataSource& db)
{
    QHash<QString, QSet<QString>> names;
    CZRowset rows(&db);
    if (db.engine() == DbEngine::PostgreSQL) {
        if (rows.Open(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                                     "table_schema = current_schema() AND (is_identity = 'YES' OR "
                                     "column_default LIKE 'nextval%')")))
            for (; !rows.IsEOF(); rows.FetchRow())
                names[rows.value(0).toString().toLower()].insert(rows.value(1).toString().toLower());
        return names;
    }
    static const QRegularExpression key(QStringLiteral("(\\w+)\\s+INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (rows.Open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'")))
        for (; !rows.IsEOF(); rows.FetchRow())
            for (auto it = key.globalMatch(rows.value(1).toString()); it.hasNext();)
                names[rows.value(0).toString().toLower()].insert(it.next().captured(1).toLower());
    return names;
}

// Every row of every table as "table|value|value...", in no order, to take.
bool walkRows(CZDataSource& db, const QStringList& leftOut, QString* why,
              const std::function<void(const QString& table, const QString& row)>& take)
{
    QSet<QString> tables;
    if (!ReadTableNames(db, tables)) {
        if (why)
            *why = db.lastError();
        return false;
    }
    const QHash<QString, QSet<QString>> numbered = numberedColumns(db);
    for (const QString& table : tables) {
        if (table.startsWith(QLatin1String("sqlite_")))
            continue;
        QSet<QString> skipped = numbered.value(table.toLower());
        for (const QString& column : leftOut)
            if (column.section(QLatin1Char('.'), 0, 0).compare(table, Qt::CaseInsensitive) == 0)
                skipped.insert(column.section(QLatin1Char('.'), 1).toLower());
        CZRowset read(&db);
        if (!read.Open(QStringLiteral("SELECT * FROM %1").arg(table))) {
            if (why)
                *why = table + QStringLiteral(": ") + db.lastError();
            return false;
        }
        QList<int> kept;
        for (int column = 1; column <= read.GetColumnCount(); ++column)
            if (!skipped.contains(read.GetFieldName(column).toLower()))
                kept << column;
        for (; !read.IsEOF(); read.FetchRow()) {
            QString row = table;
            for (const int column : kept)
                row += QLatin1Char('|') + read.GetFieldValue(column);
            take(table, row);
        }
    }
    return true;
}

}  // namespace

bool ReadDatabaseRows(CZDataSource& db, QStringList& rows, const QStringList& leftOut, QString* why)
{
    rows.clear();
    if (!walkRows(db, leftOut, why, [&rows](const QString&, const QString& row) { rows << row; }))
        return false;
    std::sort(rows.begin(), rows.end());
    return true;
}

bool ReadDatabaseDigest(CZDataSource& db, QByteArray& digest, const QStringList& leftOut, QString* why)
{
    // Per table, its count of rows and the sum of their hashes: the same whatever the order
    // the engine hands them in.
    std::map<QString, std::pair<quint64, quint64>> tables;
    const bool read = walkRows(db, leftOut, why, [&tables](const QString& table, const QString& row) {
        auto& [count, sum] = tables[table.toLower()];
        ++count;
        sum += quint64(qHash(row, 0x5eed));
    });
    digest.clear();
    for (const auto& [table, figures] : tables)
        digest += table.toUtf8() + ' ' + QByteArray::number(figures.first) + ' ' + QByteArray::number(figures.second) + '\n';
    return read;
}

std::string RowsDifferences(const QStringList& expected, const QStringList& actual)
{
    QStringList lines;
    for (const QString& row : expected)
        if (!actual.contains(row) && lines.size() < 6)
            lines << QStringLiteral("  missing: ") + row;
    for (const QString& row : actual)
        if (!expected.contains(row) && lines.size() < 12)
            lines << QStringLiteral("  extra:   ") + row;
    return lines.join(QLatin1Char('\n')).toStdString();
}

}  // namespace testdb
