#include "platform/db/statement_judge.h"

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

// Functions of the system catalog that read the rows of a table, or run a query, named
// by their arguments, or read the server's statistics, though not marked volatile.
bool readsWhatItIsNamed(const QString& function)
{
    return function.endsWith(QLatin1String("_to_xml")) || function.endsWith(QLatin1String("_to_xmlschema")) ||
           function.endsWith(QLatin1String("_to_xml_and_xmlschema")) || function == u"ts_stat" ||
           function == u"ts_rewrite" || function.startsWith(QLatin1String("pg_stat_"));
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
    const PgResult functions = run(
        connection,
        "SELECT p.proname, p.provolatile::text, p.pronamespace = 'pg_catalog'::regnamespace OR EXISTS ("
        "SELECT 1 FROM pg_depend e JOIN pg_extension x ON x.oid = e.refobjid WHERE e.classid = 'pg_proc'::regclass"
        " AND e.objid = p.oid AND e.deptype = 'e' AND x.extname = 'citext') FROM pg_proc p"
        " WHERE p.oid = ANY($1::oid[]) OR p.oid IN (SELECT o.oprcode FROM pg_operator o WHERE o.oid = ANY($2::oid[]))"
        " ORDER BY p.proname",
        {oidsAfter(parsed, "funcid|opfuncid|hashfuncid|negfuncid|aggfnoid|winfnoid|tsmhandler"),
         oidsAfter(parsed, "opno|eqop|sortop")});
    if (!succeeded(functions))
        return {Kind::Failed, primaryMessage(functions, connection)};
    for (int row = 0; row < PQntuples(functions.get()); ++row) {
        const QString name = text(functions, row, 0);
        const bool volatileMark = text(functions, row, 1) == u"v";
        const bool catalogs = text(functions, row, 2) == u"t";
        if (volatileMark || !catalogs || readsWhatItIsNamed(name))
            return {Kind::Function, name};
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
    "cume_dist",
};

bool allowedOnSqlite(const char* function)
{
    const QString name = QString::fromUtf8(function).toLower();
    for (const char* allowed : kSqliteFunctions)
        if (name == QLatin1String(allowed))
            return true;
    return false;
}

}  // namespace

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
        return guard->refuse(Kind::NotOneRead, QStringLiteral("PRAGMA"));
    case SQLITE_ATTACH:
        return guard->refuse(Kind::NotOneRead, QStringLiteral("ATTACH"));
    default:
        // Every write, schema change and transaction step.
        return guard->refuse(Kind::NotOneRead, table);
    }
}
