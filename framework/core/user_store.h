#pragma once
// The program's users and user groups in the local configuration database: reading them
// for the users' and groups' grids, saving what the grids hold, and handing a group's
// option flags and menu rights to a user. A user owns rows in further tables (rights,
// shortcut bar, desktop, report layouts); renaming a user carries them along and
// deleting one removes them, so a later user of the same code starts with nothing.
// Every save is one transaction: it is written whole or not at all.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class CZDataSource;

// One row of the users' grid.
struct UserEntry {
    QString code;
    QString name;
    QString comment;
    QString groupCell;  // "code / name" of the group as the grid shows it
    QString picture;
    QString oldCode;  // the code the row was loaded with; empty for a new row
};

// One row of the groups' grid.
struct GroupEntry {
    QString code;
    QString name;
    QString oldCode;
};

// The option flags a user and a group carry (KXOption1 to KXOption20).
inline constexpr int kUserFlagCount = 20;

// Users in the order of UserNo, each with the cell of its group.
QList<UserEntry> LoadUserEntries(CZDataSource& local);
// Groups in the order of their code.
QList<GroupEntry> LoadGroupEntries(CZDataSource& local);

// The grid's cell of a group: "code / name"; empty without a code.
QString GroupCellOf(const QString& code, const QString& name);
// The group code of a cell: the text before its first "/", trailing blanks cut; empty
// when the cell holds no "/".
QString GroupCodeOfCell(const QString& cell);
// Every group as a cell, in the order of the codes: the entries of the group pick list.
QStringList GroupCells(CZDataSource& local);

// The codes of the users of a group, in the order of UserNo.
QStringList UsersOfGroup(CZDataSource& local, const QString& groupCode);

// Gives the user the group's option flags (when the group exists and the user is in it)
// and, when the group has rights rows, replaces the user's rows taken from that group
// with copies of them. Nothing happens for an empty group code. Runs inside the
// caller's transaction when one is open. False when a statement failed.
bool CopyGroupToUser(CZDataSource& local, const QString& groupCode, const QString& userCode);

// Why a save was refused: nothing was written.
struct SaveRefusal {
    QString textKey;  // a message key; its %1 is the detail
    QString detail;
};

// Writes the users' grid in one transaction: a row whose code was cleared deletes the
// user and the rows the user owns, a new row adds the user (with the group's flags and
// rights), a loaded row updates the user and, when the code changed, the user's rows.
// UserNo is the row's position. A group typed in a cell is taken as the pick list gives
// it (its code, or "code / name"). A code given twice or that nobody could tell from
// another user's (FindUnreadableCode), a row that would stop being or become the
// administrator SA, and a group that does not exist are refused before anything is
// written. Nothing on success.
std::optional<SaveRefusal> SaveUserEntries(CZDataSource& local, const QList<UserEntry>& rows);

// Writes the groups' grid in one transaction. A renamed group keeps its rights and its
// members; a deleted group's rights go and its members are left without a group.
std::optional<SaveRefusal> SaveGroupEntries(CZDataSource& local, const QList<GroupEntry>& rows);
