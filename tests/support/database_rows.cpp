#include "support/database_rows.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

#include "platform/db/schema_catalog.h"
#include "platform/db/zoledb.h"

namespace testdb {

namespace {

// On PostgreSQL, every column of every table of the schema, in order: its table, its
// name, whether the engine numbers it (an identity, or a default drawing on a sequence:
// told by the default's dependencies, as writing every default out as text costs more),
// and whether equal values of its type may still differ (citext is equal in any case, and
// a numeric without a fixed scale has 1.0 equal to 1.00). From the catalogue itself:
// information_schema's views take a good part of a second.
const QString kPostgresColumns = QStringLiteral(
    "SELECT c.relname, a.attname, a.attidentity <> '' OR EXISTS (SELECT 1 FROM pg_depend p JOIN pg_class s ON "
    "s.oid = p.refobjid WHERE p.classid = 'pg_attrdef'::regclass AND p.objid = d.oid AND s.relkind = 'S'), "
    "t.typname = 'citext' OR (t.typname = 'numeric' AND a.atttypmod = -1) FROM pg_attribute a JOIN pg_class c ON "
    "c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_type t ON t.oid = a.atttypid LEFT JOIN "
    "pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE n.nspname = current_schema() AND c.relkind "
    "= 'r' AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum");

// The columns the engine numbers, in lower case, by table in lower case: read for every
// table in one statement, since a read of the whole database is taken many times a test.
QHash<QString, QSet<QString>> numberedColumns(CZDataSource& db)
{
    QHash<QString, QSet<QString>> names;
    CZRowset rows(&db);
    if (db.engine() == DbEngine::PostgreSQL) {
        if (rows.Open(kPostgresColumns))
            for (; !rows.IsEOF(); rows.FetchRow())
                if (rows.value(2).toBool())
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

// The digests the stock drain keeps of the lines it posted take in their numbered keys (a
// line stored again is a new line to post): they differ with the numbers as those do.
QStringList withDigestsOfNumbers(const QStringList& leftOut)
{
    return leftOut + QStringList{QStringLiteral("KXStkPostedMove.LineDigest"), QStringLiteral("KXStkReplayMark.Digest")};
}

// Every row of every table, in no order, handed to take with the columns kept (counted
// from 0): the rowset stands on the row.
bool walkRows(CZDataSource& db, const QStringList& leftOut, QString* why,
              const std::function<void(const QString& table, const CZRowset& row, const QList<int>& kept)>& take)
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
        if (!read.OpenForward(QStringLiteral("SELECT * FROM %1").arg(table))) {
            if (why)
                *why = table + QStringLiteral(": ") + db.lastError();
            return false;
        }
        QList<int> kept;
        for (int column = 1; column <= read.GetColumnCount(); ++column)
            if (!skipped.contains(read.GetFieldName(column).toLower()))
                kept << column - 1;
        for (; !read.IsEOF(); read.FetchRow())
            take(table, read, kept);
    }
    return true;
}

// A value's hash by its kind: numbers by their bits, everything else by its text.
size_t valueHash(const QVariant& value, size_t seed)
{
    if (value.isNull())
        return qHash(-1, seed);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return qHash(value.toLongLong(), seed);
    case QMetaType::Double:
        return qHash(value.toDouble(), seed);
    case QMetaType::QString:
        return qHash(value.toString(), seed);
    case QMetaType::QByteArray:
        return qHash(value.toByteArray(), seed);
    default:
        return qHash(value.toString(), seed);
    }
}

}  // namespace

bool ReadDatabaseRows(CZDataSource& db, QStringList& rows, const QStringList& leftOut, QString* why)
{
    rows.clear();
    const bool read = walkRows(db, withDigestsOfNumbers(leftOut), why, [&rows](const QString& table, const CZRowset& row, const QList<int>& kept) {
        QString text = table;
        for (const int column : kept)
            text += QLatin1Char('|') + row.GetFieldValue(column + 1);
        rows << text;
    });
    if (!read)
        return false;
    std::sort(rows.begin(), rows.end());
    return true;
}

namespace {

// The digest worked out by the PostgreSQL server, in one statement over every table: each
// row's hash from its kept columns, summed per table with the count of rows. Only the
// figures travel, not the rows. A row is hashed from its values, not their text (writing
// every value as text was most of the cost), and that hash hashed again: a row's hash is
// a weighted sum of its values' hashes, so without it two rows swapping a column's values
// would add up alike. A type whose equal values may still differ is hashed by its text.
bool serverDigest(CZDataSource& db, QByteArray& digest, const QStringList& leftOut, QString* why)
{
    // Workers of a parallel plan each start cold on every table: on a copy made for one run
    // they cost more than the read.
    if (db.Execute(QStringLiteral("SET max_parallel_workers_per_gather = 0")) < 0) {
        if (why)
            *why = db.lastError();
        return false;
    }
    const auto serial = qScopeGuard([&db] { db.Execute(QStringLiteral("RESET max_parallel_workers_per_gather")); });
    std::map<QString, QStringList> columns;  // kept, by table, in their order
    CZRowset rows(&db);
    if (!rows.Open(kPostgresColumns)) {
        if (why)
            *why = db.lastError();
        return false;
    }
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString table = rows.value(0).toString().toLower();
        const QString column = rows.value(1).toString().toLower();
        QStringList& kept = columns[table];
        if (!rows.value(2).toBool() && !leftOut.contains(table + QLatin1Char('.') + column, Qt::CaseInsensitive))
            kept << QLatin1Char('"') + column + QLatin1Char('"') + (rows.value(3).toBool() ? "::text" : "");
    }
    QStringList parts;
    for (const auto& [table, kept] : columns)
        parts << QStringLiteral("SELECT '%1', COUNT(*), COALESCE(SUM(hashint8extended(hash_record_extended(ROW(%2), 0), "
                                "0)), 0) FROM \"%1\"")
                     .arg(table, kept.join(QStringLiteral(", ")));
    if (!rows.Open(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"))) {
        if (why)
            *why = db.lastError();
        return false;
    }
    digest.clear();
    for (; !rows.IsEOF(); rows.FetchRow())
        digest += rows.GetFieldValue(1).toUtf8() + ' ' + rows.GetFieldValue(2).toUtf8() + ' ' +
                  rows.GetFieldValue(3).toUtf8() + '\n';
    return true;
}

}  // namespace

bool ReadDatabaseDigest(CZDataSource& db, QByteArray& digest, const QStringList& leftOut, QString* why)
{
    if (db.engine() == DbEngine::PostgreSQL)
        return serverDigest(db, digest, withDigestsOfNumbers(leftOut), why);
    // Per table, its count of rows and the sum of their hashes: the same whatever the order
    // the engine hands them in.
    std::map<QString, std::pair<quint64, quint64>> tables;
    const bool read =
        walkRows(db, withDigestsOfNumbers(leftOut), why, [&tables](const QString& table, const CZRowset& row, const QList<int>& kept) {
            size_t hash = 0x5eed;
            for (const int column : kept)
                hash = valueHash(row.value(column), hash);
            auto& [count, sum] = tables[table.toLower()];
            ++count;
            sum += quint64(hash);
        });
    digest.clear();
    for (const auto& [table, figures] : tables)
        digest += table.toUtf8() + ' ' + QByteArray::number(figures.first) + ' ' + QByteArray::number(figures.second) +
                  '\n';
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
