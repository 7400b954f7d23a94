/*
 * Reads what the engine itself records about a table and turns it into the same two structures for
 * SQLite and PostgreSQL, so a test can compare either with one set of expectations. The two
 * functions at the end choose the reader by the connection's engine. Each reader runs its catalog
 * query, walks the rows until IsEOF and inserts one entry under the lower-case name. Nothing is
 * kept between calls but one compiled pattern, and a query without rows leaves the map empty.
 */
#include "catalog_probe.h"

#include <QRegularExpression>

namespace {

QMap<QString, ProbedColumn> probeSqliteColumns(CZDataSource& db, const QString& table)
{
    QMap<QString, ProbedColumn> columns;
    CZRowset definition(&db);
    definition.Open("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table});
    const QString createSql = definition.IsEOF() ? QString() : definition.value(0).toString();
    // Looks for the column's name followed directly by the pattern. The word boundary in front
    // keeps "ItemCode TEXT COLLATE NOCASE" from answering for a column named Code. The name goes
    // into the expression unescaped, so it must be a plain word.
    auto declared = [&](const QString& column, const QString& pattern) {
        return QRegularExpression("\\b" + column + "\\s+" + pattern + "\\b", QRegularExpression::CaseInsensitiveOption)
            .match(createSql)
            .hasMatch();
    };
    CZRowset rows(&db);
    rows.Open("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table});
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString name = rows.value(0).toString();
        ProbedColumn c;
        c.type = rows.value(1).toString().toLower();
        c.notNull = rows.value(2).toInt() != 0;
        c.hasDefault = !rows.value(3).isNull();
        c.noCase = declared(name, "TEXT\\s+COLLATE\\s+NOCASE");
        // pk is the column's place in the primary key counted from 1, and 0 for a column outside
        // it.
        c.rowKey = rows.value(4).toInt() > 0 && declared(name, "INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT");
        columns.insert(name.toLower(), c);
    }
    return columns;
}

QMap<QString, ProbedColumn> probePostgresColumns(CZDataSource& db, const QString& table)
{
    // The key's columns are gathered first, so that the column loop below can ask about each name.
    // PostgreSQL folds unquoted names to lower case, hence lower(?) around the table name.
    QStringList primaryKey;
    CZRowset key(&db);
    key.Open(
        "SELECT kcu.column_name FROM information_schema.table_constraints tc "
        "JOIN information_schema.key_column_usage kcu "
        "ON kcu.constraint_name = tc.constraint_name AND kcu.table_schema = tc.table_schema "
        "WHERE tc.table_schema = current_schema() AND tc.table_name = lower(?) "
        "AND tc.constraint_type = 'PRIMARY KEY'",
        {table});
    for (; !key.IsEOF(); key.FetchRow())
        primaryKey << key.value(0).toString();

    QMap<QString, ProbedColumn> columns;
    CZRowset rows(&db);
    rows.Open(
        "SELECT column_name, data_type, udt_name, numeric_precision, numeric_scale, "
        "is_nullable, column_default, is_identity FROM information_schema.columns "
        "WHERE table_schema = current_schema() AND table_name = lower(?)",
        {table});
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString name = rows.value(0).toString();
        const QString dataType = rows.value(1).toString();
        ProbedColumn c;
        // A type added by an extension, such as citext, is reported as USER-DEFINED, and its real
        // name stands in udt_name.
        if (dataType == "USER-DEFINED")
            c.type = rows.value(2).toString();
        else if (dataType == "numeric")
            c.type = QString("numeric(%1,%2)").arg(rows.value(3).toInt()).arg(rows.value(4).toInt());
        else
            c.type = dataType;
        c.noCase = c.type == "citext";
        c.notNull = rows.value(5).toString() == "NO";
        c.hasDefault = !rows.value(6).isNull();
        // Both names come from the catalog in the same spelling, so they are compared before the
        // lower-casing.
        c.rowKey = rows.value(7).toString() == "YES" && primaryKey.contains(name);
        columns.insert(name.toLower(), c);
    }
    return columns;
}

QMap<QString, ProbedIndex> probeSqliteIndexes(CZDataSource& db, const QString& table)
{
    QMap<QString, ProbedIndex> indexes;
    CZRowset list(&db);
    // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out those SQLite makes by
    // itself for UNIQUE and PRIMARY KEY constraints.
    list.Open("SELECT name, \"unique\", partial FROM pragma_index_list(?) WHERE origin = 'c'", {table});
    for (; !list.IsEOF(); list.FetchRow()) {
        ProbedIndex index;
        index.unique = list.value(1).toInt() != 0;
        index.partial = list.value(2).toInt() != 0;
        CZRowset info(&db);
        info.Open("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {list.value(0)});
        for (; !info.IsEOF(); info.FetchRow())
            index.columns << info.value(0).toString().toLower();
        indexes.insert(list.value(0).toString().toLower(), index);
    }
    return indexes;
}

QMap<QString, ProbedIndex> probePostgresIndexes(CZDataSource& db, const QString& table)
{
    // From "... USING btree (docno, docdate) WHERE (x > 0)" the first group takes "docno, docdate"
    // and the second " WHERE (x > 0)". The first group is lazy but must reach a bracket followed
    // by the condition or the end, so brackets inside a key expression do not cut it short.
    static const QRegularExpression keyList("USING \\w+ \\((.*?)\\)( WHERE .*)?$");
    QMap<QString, ProbedIndex> indexes;
    CZRowset list(&db);
    list.Open(
        "SELECT i.relname, CASE WHEN x.indisunique THEN 1 ELSE 0 END, "
        "pg_get_indexdef(x.indexrelid) FROM pg_index x "
        "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
        "WHERE t.relnamespace = current_schema()::regnamespace AND t.relname = lower(?) "
        "AND NOT x.indisprimary",
        {table});
    for (; !list.IsEOF(); list.FetchRow()) {
        ProbedIndex index;
        index.unique = list.value(1).toInt() != 0;
        const auto m = keyList.match(list.value(2).toString());
        // A definition the pattern does not fit still gets its entry, with no columns and not
        // marked partial.
        if (m.hasMatch()) {
            index.columns = m.captured(1).toLower().split(", ");
            index.partial = m.hasCaptured(2);
        }
        indexes.insert(list.value(0).toString().toLower(), index);
    }
    return indexes;
}

}  // namespace

QMap<QString, ProbedColumn> ProbeColumns(CZDataSource& db, const QString& table)
{
    return db.engine() == DbEngine::PostgreSQL ? probePostgresColumns(db, table) : probeSqliteColumns(db, table);
}

QMap<QString, ProbedIndex> ProbeIndexes(CZDataSource& db, const QString& table)
{
    return db.engine() == DbEngine::PostgreSQL ? probePostgresIndexes(db, table) : probeSqliteIndexes(db, table);
}
