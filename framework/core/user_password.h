#pragma once
// Setting a program user's password. A company file is guarded by the salted hash kept
// with the user in the local configuration database, which the log-on checks; a
// PostgreSQL server keeps its roles' passwords itself, and they are set there with the
// server's own role statements by a log-on that may manage roles (or by the role itself).
// A password is never stored, shown or logged in clear: the file keeps a salted hash, the
// server receives its own salted secret made here.

#include <QString>
#include <QStringList>

class CZDataSource;
class UserRights;

// What became of a password: set, or the message key (its %1 the user) that says why not.
struct PasswordOutcome {
    bool set = false;
    QString textKey;
};

// The message key of what is wrong with a new password typed twice; empty when it may
// be used.
QString NewPasswordProblem(const QString& first, const QString& second);

// The session's administrator (SA, or the company's administrator of this log-on:
// UserRights::IsSessionAdministrator) sets anybody's password; any other user only their
// own. On a server the role must still be one that may manage roles (SetUserPassword).
bool MaySetPasswordOf(const UserRights& rights, const QString& sessionUser, const QString& userCode);

// The users of the local database who have no password yet, in the order of UserNo.
QStringList UsersWithoutPassword(CZDataSource& local);

// A role name as the server's statements take it: in double quotes, inner ones doubled.
QString QuoteIdentifier(const QString& name);

// Sets the password of the user, typed twice, where the company keeps it: the local hash
// for a company file (or when no company is connected), the server's role for a
// PostgreSQL company. The session's user, with the rights of its log-on, must be allowed
// to (MaySetPasswordOf).
PasswordOutcome SetUserPassword(CZDataSource& local, CZDataSource& company, const UserRights& rights,
                                const QString& sessionUser, const QString& userCode, const QString& first,
                                const QString& second);
