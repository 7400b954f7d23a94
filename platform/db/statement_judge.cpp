#include "platform/db/statement_judge.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

namespace {

bool isProtected(const QList<ProtectedColumn>& columns, const QString& table, const QString& column)
{
    for (const ProtectedColumn& protectedColumn : columns)
        if (protectedColumn.table == table.toLower() && protectedColumn.column == column.toLower())
            return true;
    return false;
}

bool holdsProtected(const QList<ProtectedColumn>& columns, const QString& table)
{
    for (const ProtectedColumn& protectedColumn : columns)
        if (protectedColumn.table == table.toLower())
            return true;
    return false;
}

// ---- PostgreSQL ----

using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

constexpr char kJudgedView[] = "pg_temp.pos_typed_statement";

PgResult run(PGconn* connection, const QByteArray& sql, const QList<QByteArray>& parameters = {})
{
    std::vector<const char*> values;
    for (const QByteArray& parameter : parameters)
        values.push_back(parameter.constData());
    return {PQexecParams(connection, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
            &PQclear};
}

bool succeeded(const PgResult& result)
{
    const ExecStatusType status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

QString primaryMessage(const PgResult& result, PGconn* connection)
{
    const char* primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    return QString::fromUtf8(primary ? primary : PQerrorMessage(connection)).trimmed();
}

QString text(const PgResult& result, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(result.get(), row, column));
}

// The oids a parse tree names after one of the given fields ("{OPEXPR :opno 98 ...").
QByteArray oidsAfter(const QString& tree, const char* fields)
{
    const QRegularExpression field(QStringLiteral(":(?:%1) (\\d+)").arg(QLatin1String(fields)));
    QSet<QString> oids;
    for (auto match = field.globalMatch(tree); match.hasNext();) {
        const QString oid = match.next().captured(1);
        if (oid != u"0")
            oids.insert(oid);
    }
    // A row comparison lists its operators: ":opnos (o 96 97)".
    if (QLatin1String(fields).contains(QLatin1String("opno"))) {
        static const QRegularExpression list(QStringLiteral(":opnos \\(o ([\\d ]+)\\)"));
        for (auto match = list.globalMatch(tree); match.hasNext();)
            for (const QString& oid : match.next().captured(1).split(u' ', Qt::SkipEmptyParts))
                oids.insert(oid);
    }
    return (QStringLiteral("{") + QStringList(oids.begin(), oids.end()).join(u',') + QStringLiteral("}")).toUtf8();
}

// Built-in functions marked volatile that compute only from their arguments or the
// generator's state: trusted as the others are.
bool volatileButOnlyComputes(const QString& function) { return function == u"random"; }

// Built-in functions, though not marked volatile, that read the rows of a table or run a
// query named by their arguments, read the server's statistics, or show what is not the
// company's business: the sources and definitions of the server's objects, its files and
// its whole configuration.
bool refusedBuiltIn(const QString& function)
{
    static const QRegularExpression refused(QStringLiteral(
        "^(?:.*_to_xml|.*_to_xmlschema|.*_to_xml_and_xmlschema|ts_stat|ts_rewrite|pg_stat_.*|pg_get_.*"
        "|pg_describe_object|pg_identify_object.*|pg_relation_file.*|pg_filenode_relation|pg_tablespace_.*"
        "|pg_show_.*|pg_settings_.*|pg_current_logfile.*|pg_walfile_name.*|inet_server_.*|pg_conf_load_time)$"));
    return refused.match(function).hasMatch();
}

// Settings that say how the company's values read (dates, numbers, texts) and the
// server's version: what current_setting may show. Others (file paths, the server's
// tuning) are not the company's business.
bool companysSetting(const QString& name)
{
    static const QSet<QString> settings = {
        QStringLiteral("datestyle"),
        QStringLiteral("intervalstyle"),
        QStringLiteral("timezone"),
        QStringLiteral("client_encoding"),
        QStringLiteral("server_encoding"),
        QStringLiteral("lc_collate"),
        QStringLiteral("lc_ctype"),
        QStringLiteral("lc_monetary"),
        QStringLiteral("lc_numeric"),
        QStringLiteral("lc_time"),
        QStringLiteral("search_path"),
        QStringLiteral("server_version"),
        QStringLiteral("server_version_num"),
        QStringLiteral("extra_float_digits"),
        QStringLiteral("standard_conforming_strings"),
        QStringLiteral("transaction_isolation"),
        QStringLiteral("transaction_read_only"),
        QStringLiteral("statement_timeout"),
    };
    return settings.contains(name.toLower());
}

// A text constant of the parse tree as the server keeps it: a length header of four
// bytes ("{CONST :consttype 25 ... :constvalue 12 [ 48 0 0 0 84 105 ... ]}"), or of one
// when its lowest bit is set, then the bytes.
QString constantText(const QString& bytes)
{
    QByteArray value;
    for (const QString& byte : bytes.split(u' ', Qt::SkipEmptyParts))
        value.append(char(byte.toInt()));
    const int header = !value.isEmpty() && (value.at(0) & 1) ? 1 : 4;
    return QString::fromUtf8(value.mid(header));
}

// What the first call of current_setting (by the function's oid) reads that is not one of
// the company's settings: "current_setting('data_directory')", or "current_setting" when
// the setting is not a constant text; empty when every call names one of the company's.
QString otherSettingRead(const QString& tree, const QString& oid)
{
    const QRegularExpression call(
        QStringLiteral(":funcid %1 [^{]*:args \\((\\{CONST :consttype 25 [^\\[}]*\\[ ([\\d ]*) \\])?").arg(oid));
    int calls = 0;
    for (auto match = call.globalMatch(tree); match.hasNext(); ++calls) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(1).isEmpty())
            return QStringLiteral("current_setting");
        if (const QString setting = constantText(found.captured(2)); !companysSetting(setting))
            return QStringLiteral("current_setting('%1')").arg(setting);
    }
    // Named in a way other than a call with its arguments.
    return tree.count(QStringLiteral(":funcid %1 ").arg(oid)) == calls ? QString() : QStringLiteral("current_setting");
}

StatementVerdict judgeParsedView(PGconn* connection, const QList<ProtectedColumn>& protectedColumns)
{
    using Kind = StatementVerdict::Kind;
    const PgResult tree = run(connection, QByteArray("SELECT ev_action::text FROM pg_rewrite WHERE ev_class = '") +
                                              kJudgedView + "'::regclass");
    if (!succeeded(tree) || PQntuples(tree.get()) != 1)
        return {Kind::Failed, primaryMessage(tree, connection)};
    const QString parsed = text(tree, 0, 0);

    // Relations: only the tables and sequences of the company's own schema (the view's
    // rule names the view itself too).
    const PgResult relations =
        run(connection,
            QByteArray("SELECT c.relname, c.relkind::text, n.nspname = current_schema() FROM pg_class c"
                       " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = ANY($1::oid[])"
                       " AND c.oid <> '") +
                kJudgedView + "'::regclass ORDER BY c.relname",
            {oidsAfter(parsed, "relid")});
    if (!succeeded(relations))
        return {Kind::Failed, primaryMessage(relations, connection)};
    QStringList protectedTables;
    for (int row = 0; row < PQntuples(relations.get()); ++row) {
        const QString name = text(relations, row, 0);
        const QString kind = text(relations, row, 1);
        const bool companys = text(relations, row, 2) == u"t";
        if (!companys || !(kind == u"r" || kind == u"p" || kind == u"S"))
            return {Kind::Outside, name};
        if (holdsProtected(protectedColumns, name))
            protectedTables << name;
    }

    // Columns of the company's tables, as the view's dependencies record them.
    const PgResult columns =
        run(connection, QByteArray("SELECT c.relname, a.attname FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid"
                                   " JOIN pg_class c ON c.oid = d.refobjid"
                                   " JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid"
                                   " WHERE d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass"
                                   " AND r.ev_class = '") +
                            kJudgedView + "'::regclass ORDER BY a.attnum");
    if (!succeeded(columns))
        return {Kind::Failed, primaryMessage(columns, connection)};
    for (int row = 0; row < PQntuples(columns.get()); ++row)
        if (isProtected(protectedColumns, text(columns, row, 0), text(columns, row, 1)))
            return {Kind::Protected, text(columns, row, 1)};
    // A whole row (row_to_json(s), s::text) names none of its columns.
    if (!protectedTables.isEmpty() && parsed.contains(QLatin1String(" :varattno 0 ")))
        return {Kind::Protected, protectedTables.first()};
    // A domain's check may call a function of the company's own.
    if (parsed.contains(QLatin1String("{COERCETODOMAIN")))
        return {Kind::Function, QStringLiteral("CHECK")};

    // Functions, called directly or behind an operator: the system catalog's, and those of
    // citext, the extension the company's case-blind text columns compare with.
    // The server's own are those made at its initdb, below the first oid of any object
    // made since (FirstNormalObjectId, 16384): a function a superuser put in pg_catalog
    // later is not one of them.
    const PgResult functions = run(
        connection,
        "SELECT p.proname, p.provolatile::text, (p.pronamespace = 'pg_catalog'::regnamespace AND p.oid < 16384)"
        " OR EXISTS ("
        "SELECT 1 FROM pg_depend e JOIN pg_extension x ON x.oid = e.refobjid WHERE e.classid = 'pg_proc'::regclass"
        " AND e.objid = p.oid AND e.deptype = 'e' AND x.extname = 'citext'), p.oid FROM pg_proc p"
        " WHERE p.oid = ANY($1::oid[]) OR p.oid IN (SELECT o.oprcode FROM pg_operator o WHERE o.oid = ANY($2::oid[]))"
        " ORDER BY p.proname, p.oid",
        {oidsAfter(parsed, "funcid|opfuncid|hashfuncid|negfuncid|aggfnoid|winfnoid|tsmhandler"),
         oidsAfter(parsed, "opno|eqop|sortop")});
    if (!succeeded(functions))
        return {Kind::Failed, primaryMessage(functions, connection)};
    for (int row = 0; row < PQntuples(functions.get()); ++row) {
        const QString name = text(functions, row, 0);
        const bool volatileMark = text(functions, row, 1) == u"v" && !volatileButOnlyComputes(name);
        const bool builtIn = text(functions, row, 2) == u"t";
        if (volatileMark || !builtIn || refusedBuiltIn(name))
            return {Kind::Function, name};
        if (name == u"current_setting")
            if (const QString setting = otherSettingRead(parsed, text(functions, row, 3)); !setting.isEmpty())
                return {Kind::Function, setting};
    }
    return {};
}

// ---- SQLite ----

// Functions a typed statement may call: SQLite's own that compute from their arguments,
// and the program's (month, truncint, servertime).
constexpr const char* kSqliteFunctions[] = {
    "abs",          "avg",        "char",        "coalesce", "concat",     "concat_ws",    "count",     "date",
    "datetime",     "dense_rank", "first_value", "format",   "glob",       "group_concat", "hex",       "ifnull",
    "iif",          "instr",      "julianday",   "lag",      "last_value", "lead",         "length",    "like",
    "lower",        "ltrim",      "max",         "min",      "month",      "nth_value",    "ntile",     "nullif",
    "percent_rank", "printf",     "quote",       "random",   "rank",       "replace",      "round",     "row_number",
    "rtrim",        "servertime", "sign",        "strftime", "string_agg", "substr",       "substring", "sum",
    "time",         "total",      "trim",        "truncint", "typeof",     "unicode",      "unixepoch", "upper",
    "cume_dist",    "floor",      "ceil",        "ceiling",
};

bool allowedOnSqlite(const char* function)
{
    const QString name = QString::fromUtf8(function).toLower();
    for (const char* allowed : kSqliteFunctions)
        if (name == QLatin1String(allowed))
            return true;
    return false;
}

using SqliteStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

SqliteStatement prepareOnSqlite(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return {statement, &sqlite3_finalize};
}

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(value ? value : "");
}

// A table or index of the main database, by the root page its cursor opens: the table's
// name and the columns of its records in their stored order (an index's by the table's
// column names, empty for the row id or an expression).
struct SqliteStored {
    bool index = false;
    QString table;
    QStringList columns;
};

SqliteStored storedAtRoot(sqlite3* db, int rootPage)
{
    SqliteStored stored;
    const SqliteStatement schema =
        prepareOnSqlite(db, "SELECT type, name, tbl_name FROM main.sqlite_schema WHERE rootpage = ?");
    if (!schema)
        return stored;
    sqlite3_bind_int(schema.get(), 1, rootPage);
    if (sqlite3_step(schema.get()) != SQLITE_ROW)
        return stored;
    stored.index = columnText(schema.get(), 0) == u"index";
    stored.table = columnText(schema.get(), 2);
    // The pragmas take the name as a bound value, so no name changes what they do.
    const SqliteStatement columns =
        prepareOnSqlite(db, stored.index ? "SELECT name FROM pragma_index_xinfo(?) ORDER BY seqno"
                                         : "SELECT name FROM pragma_table_xinfo(?) ORDER BY cid");
    if (!columns)
        return stored;
    const QByteArray name = columnText(schema.get(), 1).toUtf8();
    sqlite3_bind_text(columns.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(columns.get()) == SQLITE_ROW)
        stored.columns << columnText(columns.get(), 0);
    return stored;
}

}  // namespace

StatementVerdict JudgeReadsOnSqlite(sqlite3* db, const QString& statement,
                                    const QList<ProtectedColumn>& protectedColumns)
{
    if (!db || protectedColumns.isEmpty())
        return {};
    // The program SQLite made of the statement: every table or index a cursor opens for
    // reading (OpenRead, ReopenIdx: cursor p1, root page p2, database p3, 0 the main one)
    // and every column taken from a cursor (Column: cursor p1, column p2).
    const SqliteStatement program = prepareOnSqlite(db, "EXPLAIN " + statement.toUtf8());
    if (!program)
        return {};  // what does not prepare is refused when it runs, saying why
    QHash<int, int> rootOfCursor;
    QList<QPair<int, int>> columnsTaken;
    while (sqlite3_step(program.get()) == SQLITE_ROW) {
        const QString opcode = columnText(program.get(), 1);
        const int p1 = sqlite3_column_int(program.get(), 2);
        const int p2 = sqlite3_column_int(program.get(), 3);
        if ((opcode == u"OpenRead" || opcode == u"ReopenIdx") && sqlite3_column_int(program.get(), 4) == 0)
            rootOfCursor.insert(p1, p2);
        else if (opcode == u"Column")
            columnsTaken.append({p1, p2});
    }
    QHash<int, SqliteStored> storedOfRoot;
    for (const int root : rootOfCursor) {
        if (storedOfRoot.contains(root))
            continue;
        const SqliteStored stored = storedAtRoot(db, root);
        storedOfRoot.insert(root, stored);
        // An index on a protected column compares with it as it seeks, column read or not.
        if (stored.index)
            for (const QString& column : stored.columns)
                if (isProtected(protectedColumns, stored.table, column))
                    return {StatementVerdict::Kind::Protected, column};
    }
    for (const auto& [cursor, column] : columnsTaken) {
        if (!rootOfCursor.contains(cursor))
            continue;  // a cursor of the engine's own making, filled from the others
        const SqliteStored& stored = storedOfRoot[rootOfCursor[cursor]];
        const QString name = stored.columns.value(column);
        if (isProtected(protectedColumns, stored.table, name))
            return {StatementVerdict::Kind::Protected, name};
    }
    return {};
}

StatementVerdict JudgeOnPostgres(PGconn* connection, const QString& statement,
                                 const QList<ProtectedColumn>& protectedColumns, int timeLimitMs)
{
    if (!connection)
        return {StatementVerdict::Kind::Failed, QStringLiteral("no connection")};
    // The view is the statement inside a derived table, which takes columns of the same
    // name; the line breaks end a closing "--" comment. The extended protocol takes one
    // statement only, and a write inside the brackets does not parse.
    const PgResult begun = run(connection, "BEGIN READ WRITE");
    if (!succeeded(begun))
        return {StatementVerdict::Kind::Failed, primaryMessage(begun, connection)};
    // Reading the tables' columns waits behind a lock another session holds on them.
    if (timeLimitMs > 0) {
        const PgResult limited = run(connection, "SET LOCAL statement_timeout = " + QByteArray::number(timeLimitMs));
        if (!succeeded(limited)) {
            run(connection, "ROLLBACK");
            return {StatementVerdict::Kind::Failed, primaryMessage(limited, connection)};
        }
    }
    const PgResult created = run(connection, QByteArray("CREATE TEMP VIEW ") + kJudgedView + " AS SELECT 1 FROM (\n" +
                                                 statement.toUtf8() + "\n) AS typed_statement");
    const StatementVerdict verdict =
        succeeded(created) ? judgeParsedView(connection, protectedColumns)
                           : StatementVerdict{StatementVerdict::Kind::Failed, primaryMessage(created, connection)};
    run(connection, "ROLLBACK");
    return verdict;
}

SqliteStatementGuard::SqliteStatementGuard(sqlite3* db, const QList<ProtectedColumn>& protectedColumns)
    : m_db(db), m_protected(protectedColumns)
{
    if (m_db)
        sqlite3_set_authorizer(m_db, &SqliteStatementGuard::authorize, this);
}

SqliteStatementGuard::~SqliteStatementGuard()
{
    if (m_db)
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

int SqliteStatementGuard::refuse(StatementVerdict::Kind kind, const QString& name)
{
    if (m_verdict.kind == StatementVerdict::Kind::Allowed)
        m_verdict = {kind, name};
    return SQLITE_DENY;
}

int SqliteStatementGuard::authorize(void* self, int action, const char* first, const char* second, const char* database,
                                    const char*)
{
    auto* guard = static_cast<SqliteStatementGuard*>(self);
    using Kind = StatementVerdict::Kind;
    const QString table = QString::fromUtf8(first ? first : "");
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        const QString folded = table.toLower();
        const bool engines = folded.startsWith(QLatin1String("sqlite_")) || folded.startsWith(QLatin1String("pragma_"));
        if (engines || (database && qstrcmp(database, "main") != 0))
            return guard->refuse(Kind::Outside, table);
        if (isProtected(guard->m_protected, table, QString::fromUtf8(second ? second : "")))
            return guard->refuse(Kind::Protected, QString::fromUtf8(second));
        return SQLITE_OK;
    }
    case SQLITE_FUNCTION:
        return allowedOnSqlite(second) ? SQLITE_OK : guard->refuse(Kind::Function, QString::fromUtf8(second));
    case SQLITE_PRAGMA:
        // Only a table of the engine's own (pragma_table_info) reaches here: a PRAGMA
        // statement is no SELECT and never gets this far.
        return guard->refuse(Kind::Outside, QStringLiteral("pragma_") + table.toLower());
    case SQLITE_ATTACH:
        return guard->refuse(Kind::NotOneRead, QStringLiteral("ATTACH"));
    default:
        // Every write, schema change and transaction step.
        return guard->refuse(Kind::NotOneRead, table);
    }
}
