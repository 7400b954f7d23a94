/*
 * Reads one column of names per catalog query and gathers them, lower-cased, into a set. Each
 * public function picks a query for the connection's engine and hands it, with its bound values,
 * to readNames, which empties the set first, so a failed query leaves no names from an earlier
 * call.
 */
#include "schema_catalog.h"

namespace {

bool readNames(CZDataSource& db, const QString& sql, const QVariantList& values, QSet<QString>& names)
{
    names.clear();
    CZRowset rows(&db);
    if (!rows.Open(sql, values))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow())
        names.insert(rows.value(0).toString().toLower());
    return true;
}

}  // namespace

bool ReadTableNames(CZDataSource& db, QSet<QString>& names)
{
    if (db.engine() == DbEngine::PostgreSQL) {
        return readNames(db,
                         "SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'",
                         {}, names);
    }
    return readNames(db, "SELECT name FROM sqlite_master WHERE type = 'table'", {}, names);
}

bool ReadColumnNames(CZDataSource& db, const QString& table, QSet<QString>& names)
{
    if (db.engine() == DbEngine::PostgreSQL) {
        // information_schema holds unquoted names folded to lower case, so the caller's spelling
        // is folded before it is compared.
        return readNames(db,
                         "SELECT column_name FROM information_schema.columns "
                         "WHERE table_schema = current_schema() AND table_name = lower(?)",
                         {table}, names);
    }
    return readNames(db, "SELECT name FROM pragma_table_info(?)", {table}, names);
}

bool ReadIndexNames(CZDataSource& db, const QString& table, QSet<QString>& names)
{
    if (db.engine() == DbEngine::PostgreSQL) {
        return readNames(db,
                         "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = lower(?)",
                         {table}, names);
    }
    return readNames(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?)", {table},
                     names);
}
