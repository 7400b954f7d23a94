#include "support/database_rows.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "platform/db/schema_catalog.h"
#include "platform/db/zoledb.h"

namespace testdb {

namespace {

// The columns of the table that the engine numbers, in lower case.
QSet<QString> numberedColumns(CZDataSource& db, const QString& table)
{
    QSet<QString> names;
    CZRowset rows(&db);
    if (db.engine() == DbEngine::PostgreSQL) {
        if (rows.Open(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                     "current_schema() AND table_name = lower(?) AND (is_identity = 'YES' OR "
                                     "column_default LIKE 'nextval%')"),
                      {table}))
            for (; !rows.IsEOF(); rows.FetchRow())
                names.insert(rows.value(0).toString().toLower());
        return names;
    }
    static const QRegularExpression key(QStringLiteral("(\\w+)\\s+INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (rows.Open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}) &&
        !rows.IsEOF())
        for (auto it = key.globalMatch(rows.value(0).toString()); it.hasNext();)
            names.insert(it.next().captured(1).toLower());
    return names;
}

}  // namespace

bool ReadDatabaseRows(CZDataSource& db, QStringList& rows, const QStringList& leftOut, QString* why)
{
    rows.clear();
    QSet<QString> tables;
    if (!ReadTableNames(db, tables)) {
        if (why)
            *why = db.lastError();
        return false;
    }
    for (const QString& table : tables) {
        if (table.startsWith(QLatin1String("sqlite_")))
            continue;
        QSet<QString> skipped = numberedColumns(db, table);
        for (const QString& column : leftOut)
            if (column.section(QLatin1Char('.'), 0, 0).compare(table, Qt::CaseInsensitive) == 0)
                skipped.insert(column.section(QLatin1Char('.'), 1).toLower());
        CZRowset read(&db);
        if (!read.Open(QStringLiteral("SELECT * FROM %1").arg(table))) {
            if (why)
                *why = table + QStringLiteral(": ") + db.lastError();
            return false;
        }
        for (; !read.IsEOF(); read.FetchRow()) {
            QStringList row{table};
            for (int column = 1; column <= read.GetColumnCount(); ++column)
                if (!skipped.contains(read.GetFieldName(column).toLower()))
                    row << read.GetFieldValue(column);
            rows << row.join(QLatin1Char('|'));
        }
    }
    std::sort(rows.begin(), rows.end());
    return true;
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
