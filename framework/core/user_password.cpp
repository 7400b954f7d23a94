/*
 * Decides whether a session user may set a password, checks the typed pair, and stores the result
 * in the local user table or as a PostgreSQL role's password. SetUserPassword drives the order:
 * permission first, then the pair, then the place, chosen by the company's connection and engine.
 * Each refusal comes back as a PasswordOutcome holding a message key, so nothing is shown from
 * here.
 */
#include "user_password.h"

#include "framework/core/user_rights.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"
#include "platform/tool/password_hash.h"

namespace {

PasswordOutcome notSet(const char* key) { return {false, QLatin1String(key)}; }
PasswordOutcome passwordSet() { return {true, QStringLiteral("USER_PASSWORD_SET")}; }

PasswordOutcome setLocalPassword(CZDataSource& local, const QString& userCode, const QString& password)
{
    // Exactly one row must change: 0 means no user has this code, a negative count means the
    // statement failed, and both are reported as not saved.
    const int stored = local.Execute(QStringLiteral("UPDATE KXUSER SET PasswordHash = ? WHERE Code = ?"),
                                     {HashPassword(password), userCode});
    return stored == 1 ? passwordSet() : notSet("LOGIN_PASSWORD_NOT_SAVED");
}

// Whether the connected role may set the role's password, and whether the role exists.
struct RoleStanding {
    bool readable = false;
    bool may = false;
    bool exists = false;
};

RoleStanding roleStanding(CZDataSource& server, const QString& role)
{
    CZRowset rows(&server);
    // The outer row is the connected role's own entry in pg_roles; the subquery counts the target
    // role, which is why the role is bound twice.
    const bool read =
        rows.Open(QStringLiteral("SELECT CASE WHEN rolcreaterole OR rolsuper THEN 1 ELSE 0 END AS manages,"
                                 " (SELECT COUNT(*) FROM pg_roles WHERE rolname = ?) AS found,"
                                 " CASE WHEN rolname = ? THEN 1 ELSE 0 END AS self"
                                 " FROM pg_roles WHERE rolname = current_user"),
                  {role, role});
    // The default standing has readable false, which the caller reports differently from a role
    // that lacks the right.
    if (!read || rows.IsEOF())
        return {};
    // Every role may change its own password.
    const bool self = rows.GetFieldValueInt(QStringLiteral("self")) == 1;
    return {true, self || rows.GetFieldValueInt(QStringLiteral("manages")) == 1,
            rows.GetFieldValueInt(QStringLiteral("found")) > 0};
}

PasswordOutcome setServerPassword(CZDataSource& server, const QString& role, const QString& password)
{
    const RoleStanding standing = roleStanding(server, role);
    if (!standing.readable)
        return notSet("LOGIN_PASSWORD_NOT_SAVED");
    if (!standing.may)
        return notSet("USER_PASSWORD_SERVER_ADMIN");
    // Role statements take no bound values. The name goes in as a quoted identifier and
    // the password only as the server's salted secret, whose letters need no escaping.
    const QString statement = standing.exists ? QStringLiteral("ALTER ROLE %1 PASSWORD %2")
                                              : QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2");
    // Both parts go into one arg call, which fills the places in a single pass, so a "%2" inside a
    // role name is not replaced by the secret.
    const int ran = server.Execute(statement.arg(QuoteIdentifier(role), SqlQuote(ScramSha256Secret(password))));
    // A role statement changes no table rows, so success here is a count that is not negative,
    // unlike the local update.
    return ran >= 0 ? passwordSet() : notSet("LOGIN_PASSWORD_NOT_SAVED");
}

}  // namespace

QString NewPasswordProblem(const QString& first, const QString& second)
{
    // Tested before the comparison, so two empty entries are reported as empty and not accepted as
    // equal.
    if (first.isEmpty())
        return QStringLiteral("LOGIN_PASSWORD_EMPTY");
    if (first != second)
        return QStringLiteral("LOGIN_PASSWORDS_DIFFER");
    return {};
}

bool MaySetPasswordOf(const UserRights& rights, const QString& sessionUser, const QString& userCode)
{
    // Blank codes are refused ahead of the administrator test, so even an administrator needs a
    // named user to set a password for.
    if (sessionUser.trimmed().isEmpty() || userCode.trimmed().isEmpty())
        return false;
    return rights.IsSessionAdministrator(sessionUser) || SameCode(sessionUser.trimmed(), userCode.trimmed());
}

QStringList UsersWithoutPassword(CZDataSource& local)
{
    QStringList users;
    CZRowset rows(&local);
    // COALESCE makes a NULL hash count like an empty one. If the read fails, the list is empty.
    if (!rows.Open(QStringLiteral("SELECT Code FROM KXUSER WHERE COALESCE(PasswordHash, '') = '' ORDER BY UserNo")))
        return users;
    for (; !rows.IsEOF(); rows.FetchRow())
        users << rows.GetFieldValue(QStringLiteral("Code"));
    return users;
}

QString QuoteIdentifier(const QString& name)
{
    QString inner = name;
    // For example, a"b becomes "a""b" once the outer quotes are added.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

PasswordOutcome SetUserPassword(CZDataSource& local, CZDataSource& company, const UserRights& rights,
                                const QString& sessionUser, const QString& userCode, const QString& first,
                                const QString& second)
{
    if (!MaySetPasswordOf(rights, sessionUser, userCode))
        return notSet("USER_PASSWORD_NOT_ALLOWED");
    const QString problem = NewPasswordProblem(first, second);
    if (!problem.isEmpty())
        return {false, problem};
    // Tested before PostgreSQL, because without a connection the local table is where the password
    // goes whatever the engine.
    if (!company.IsConnect() || company.engine() == DbEngine::SQLite)
        return setLocalPassword(local, userCode, first);
    if (company.engine() == DbEngine::PostgreSQL)
        return setServerPassword(company, userCode, first);
    // For other engines the password is not set from here.
    return notSet("USER_PASSWORD_SERVER_ADMIN");
}
