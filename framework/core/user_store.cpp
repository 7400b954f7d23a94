#include "user_store.h"

#include <QHash>

#include "framework/core/text_or_null.h"
#include "framework/core/user_rights.h"
#include "platform/core/look_alike_code.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

namespace {

// The tables whose rows belong to one user, with the column holding the user's code.
struct OwnedRows {
    const char* table;
    const char* userColumn;
};
constexpr OwnedRows kUserRows[] = {
    {"UserAuthorization", "CODE"},
    {"UserShortcut", "UserCode"},
    {"UserDesktop", "UserCode"},
    {"ReportUserLayout", "UserCode"},
};

// The flags' columns as "KXOption1 = ?, ..." for an UPDATE.
QString flagAssignments()
{
    QStringList parts;
    for (int flag = 1; flag <= kUserFlagCount; ++flag)
        parts << QStringLiteral("KXOption%1 = ?").arg(flag);
    return parts.join(QStringLiteral(", "));
}

bool statementRan(int changed) { return changed >= 0; }

// Removes the rows the user owns besides the user's own row.
bool deleteOwnedRows(CZDataSource& local, const QString& userCode)
{
    for (const OwnedRows& owned : kUserRows) {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                .arg(QLatin1String(owned.table), QLatin1String(owned.userColumn));
        if (!statementRan(local.Execute(sql, {userCode})))
            return false;
    }
    return true;
}

bool renameOwnedRows(CZDataSource& local, const QString& oldCode, const QString& newCode)
{
    for (const OwnedRows& owned : kUserRows) {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                .arg(QLatin1String(owned.table), QLatin1String(owned.userColumn));
        if (!statementRan(local.Execute(sql, {newCode, oldCode})))
            return false;
    }
    return true;
}

// The codes the table holds now.
QStringList storedCodes(CZDataSource& local, const char* table)
{
    QStringList codes;
    CZRowset rows(&local);
    if (!rows.Open(QStringLiteral("SELECT Code FROM %1").arg(QLatin1String(table))))
        return codes;
    for (; !rows.IsEOF(); rows.FetchRow())
        codes << rows.GetFieldValue(QStringLiteral("Code"));
    return codes;
}

// The first code that nobody could tell from another at the log-on or in a list
// (FindUnreadableCode), among the grid's codes and the stored ones no row of the grid
// stands for: one typed alike (letter case aside) is named as typed, one that looks like
// another by the code it looks like, one that shows a character as nothing by that
// character.
template <typename Entry>
std::optional<SaveRefusal> unreadableCode(CZDataSource& local, const char* table, const QList<Entry>& rows,
                                          const char* sameKey)
{
    const QStringList stored = storedCodes(local, table);
    QStringList codes = stored;
    for (const Entry& row : rows)
        codes.removeAll(row.oldCode);
    for (const Entry& row : rows)
        codes << row.code;
    const std::optional<UnreadableCode> unreadable = FindUnreadableCode(codes, stored);
    if (!unreadable)
        return std::nullopt;
    const QString& code = codes[unreadable->position];
    if (unreadable->lookAlike >= 0 && FoldedCode(code) == FoldedCode(codes[unreadable->lookAlike]))
        return SaveRefusal{QLatin1String(sameKey), code};
    return SaveRefusal{unreadable->textKey, unreadable->detail};
}

// The administrator's row is made by the first log-on and guarded by its password: no
// row of the grid may stop being SA (deleted or renamed, so that nobody could log on as
// SA, or another row could take SA's password) or become SA (taking every right). SA's
// code stays as stored, letter for letter: its font file and rights rows go by it.
std::optional<QString> administratorTouched(const QList<UserEntry>& rows)
{
    for (const UserEntry& row : rows) {
        const bool wasAdministrator = UserRights::IsAdministrator(row.oldCode);
        if (wasAdministrator != UserRights::IsAdministrator(row.code) || (wasAdministrator && row.code != row.oldCode))
            return row.oldCode.isEmpty() ? row.code : row.oldCode;
    }
    return std::nullopt;
}

SaveRefusal saveFailure(const CZDataSource& local)
{
    return {QStringLiteral("MSG_USER_SAVE_FAILED"), local.lastError()};
}

// Runs the writes in one transaction; the refusal of the first failure, with nothing written.
template <typename Writes>
std::optional<SaveRefusal> inOneTransaction(CZDataSource& local, Writes writes)
{
    CZTransaction transaction(local);
    if (!transaction.StartTransaction())
        return saveFailure(local);
    if (!writes()) {
        const SaveRefusal refusal = saveFailure(local);
        transaction.Abort();
        return refusal;
    }
    if (!transaction.Commit())
        return saveFailure(local);
    return std::nullopt;
}

bool insertUser(CZDataSource& local, const UserEntry& row, int userNo, const QString& group)
{
    // Rows left under the code by an older program belong to nobody: the new user starts
    // with none of them.
    if (!deleteOwnedRows(local, row.code))
        return false;
    const int inserted = local.Execute(
        QStringLiteral("INSERT INTO KXUSER (Code, Name, Comment, PicFileName, UserNo, DebtPassword, UGroup)"
                       " VALUES (?, ?, ?, ?, ?, ?, COALESCE(?, ''))"),
        {row.code, TextOrNull(row.name), TextOrNull(row.comment), TextOrNull(row.picture), userNo, QStringLiteral("0"),
         group});
    return inserted == 1 && CopyGroupToUser(local, group, row.code);
}

bool updateUser(CZDataSource& local, const UserEntry& row, int userNo, const QString& group)
{
    const int updated =
        local.Execute(QStringLiteral("UPDATE KXUSER SET Code = ?, Name = ?, Comment = ?, "
                                     "PicFileName = ?, UserNo = ?, DebtPassword = ?, UGroup = COALESCE(?, '')"
                                     " WHERE Code = ?"),
                      {row.code, TextOrNull(row.name), TextOrNull(row.comment), TextOrNull(row.picture), userNo,
                       QStringLiteral("0"), group, row.oldCode});
    if (!statementRan(updated))
        return false;
    return row.code == row.oldCode || renameOwnedRows(local, row.oldCode, row.code);
}

bool deleteUser(CZDataSource& local, const QString& code)
{
    return statementRan(local.Execute(QStringLiteral("DELETE FROM KXUSER WHERE Code = ?"), {code})) &&
           deleteOwnedRows(local, code);
}

bool writeUsers(CZDataSource& local, const QList<UserEntry>& rows)
{
    // Deletions, then changes, then new users: a code freed by one row may be taken by
    // another.
    for (const UserEntry& row : rows) {
        if (row.code.isEmpty() && !row.oldCode.isEmpty() && !deleteUser(local, row.oldCode))
            return false;
    }
    for (const bool added : {false, true}) {
        for (int position = 0; position < rows.size(); ++position) {
            const UserEntry& row = rows[position];
            if (row.code.isEmpty() || row.oldCode.isEmpty() != added)
                continue;
            const QString group = GroupCodeOfCell(row.groupCell);
            const bool written =
                added ? insertUser(local, row, position, group) : updateUser(local, row, position, group);
            if (!written)
                return false;
        }
    }
    return true;
}

bool deleteGroup(CZDataSource& local, const QString& code)
{
    return statementRan(local.Execute(QStringLiteral("DELETE FROM KXUserGroup WHERE Code = ?"), {code})) &&
           statementRan(local.Execute(QStringLiteral("DELETE FROM GroupAuthorization WHERE CODE = ?"), {code})) &&
           statementRan(local.Execute(QStringLiteral("UPDATE KXUSER SET UGroup = '' WHERE UGroup = ?"), {code}));
}

bool updateGroup(CZDataSource& local, const GroupEntry& row)
{
    if (!statementRan(local.Execute(QStringLiteral("UPDATE KXUserGroup SET Code = ?, Name = ? WHERE Code = ?"),
                                    {row.code, TextOrNull(row.name), row.oldCode})))
        return false;
    if (row.code == row.oldCode)
        return true;
    for (const char* sql :
         {"UPDATE GroupAuthorization SET CODE = ? WHERE CODE = ?", "UPDATE KXUSER SET UGroup = ? WHERE UGroup = ?",
          "UPDATE UserAuthorization SET UGroup = ? WHERE UGroup = ?"}) {
        if (!statementRan(local.Execute(QLatin1String(sql), {row.code, row.oldCode})))
            return false;
    }
    return true;
}

bool insertGroup(CZDataSource& local, const GroupEntry& row)
{
    // Rights left under the code by an older program belong to no group.
    return statementRan(local.Execute(QStringLiteral("DELETE FROM GroupAuthorization WHERE CODE = ?"), {row.code})) &&
           local.Execute(QStringLiteral("INSERT INTO KXUserGroup (Code, Name) VALUES (?, ?)"),
                         {row.code, TextOrNull(row.name)}) == 1;
}

bool writeGroups(CZDataSource& local, const QList<GroupEntry>& rows)
{
    for (const GroupEntry& row : rows) {
        if (row.code.isEmpty() && !row.oldCode.isEmpty() && !deleteGroup(local, row.oldCode))
            return false;
    }
    for (const bool added : {false, true}) {
        for (const GroupEntry& row : rows) {
            if (row.code.isEmpty() || row.oldCode.isEmpty() != added)
                continue;
            if (!(added ? insertGroup(local, row) : updateGroup(local, row)))
                return false;
        }
    }
    return true;
}

template <typename Entry>
QList<Entry> trimmedCodes(QList<Entry> rows)
{
    for (Entry& row : rows)
        row.code = row.code.trimmed();
    return rows;
}

}  // namespace

QString GroupCellOf(const QString& code, const QString& name)
{
    return code.isEmpty() ? QString() : code + QStringLiteral(" / ") + name;
}

QString GroupCodeOfCell(const QString& cell)
{
    const qsizetype slash = cell.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    QString code = cell.left(slash);
    while (!code.isEmpty() && code.back().isSpace())
        code.chop(1);
    return code;
}

QList<GroupEntry> LoadGroupEntries(CZDataSource& local)
{
    QList<GroupEntry> groups;
    CZRowset rows(&local);
    if (!rows.Open(QStringLiteral("SELECT Code, Name FROM KXUserGroup ORDER BY Code")))
        return groups;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString code = rows.GetFieldValue(QStringLiteral("Code"));
        groups.append({code, rows.GetFieldValue(QStringLiteral("Name")), code});
    }
    return groups;
}

QList<UserEntry> LoadUserEntries(CZDataSource& local)
{
    QHash<QString, QString> groupNames;
    for (const GroupEntry& group : LoadGroupEntries(local))
        groupNames.insert(FoldedCode(group.code), group.name);
    QList<UserEntry> users;
    CZRowset rows(&local);
    if (!rows.Open(QStringLiteral("SELECT Code, Name, Comment, PicFileName, UGroup FROM KXUSER ORDER BY UserNo")))
        return users;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        UserEntry user;
        user.code = rows.GetFieldValue(QStringLiteral("Code"));
        user.name = rows.GetFieldValue(QStringLiteral("Name"));
        user.comment = rows.GetFieldValue(QStringLiteral("Comment"));
        user.picture = rows.GetFieldValue(QStringLiteral("PicFileName"));
        const QString group = rows.GetFieldValue(QStringLiteral("UGroup")).trimmed();
        user.groupCell = GroupCellOf(group, groupNames.value(FoldedCode(group)));
        user.oldCode = user.code;
        users.append(user);
    }
    return users;
}

QStringList GroupCells(CZDataSource& local)
{
    QStringList cells;
    for (const GroupEntry& group : LoadGroupEntries(local))
        cells << GroupCellOf(group.code, group.name);
    return cells;
}

QStringList UsersOfGroup(CZDataSource& local, const QString& groupCode)
{
    QStringList users;
    CZRowset rows(&local);
    if (groupCode.isEmpty() ||
        !rows.Open(QStringLiteral("SELECT Code FROM KXUSER WHERE UGroup = ? ORDER BY UserNo"), {groupCode}))
        return users;
    for (; !rows.IsEOF(); rows.FetchRow())
        users << rows.GetFieldValue(QStringLiteral("Code"));
    return users;
}

bool CopyGroupToUser(CZDataSource& local, const QString& groupCode, const QString& userCode)
{
    if (groupCode.isEmpty())
        return true;
    CZRowset group(&local);
    if (!group.Open(QStringLiteral("SELECT * FROM KXUserGroup WHERE Code = ?"), {groupCode}))
        return false;
    if (!group.IsEOF()) {
        QVariantList values;
        for (int flag = 1; flag <= kUserFlagCount; ++flag)
            values << group.GetFieldValueInt(QStringLiteral("KXOption%1").arg(flag));
        values << groupCode << userCode;
        if (!statementRan(local.Execute(
                QStringLiteral("UPDATE KXUSER SET %1 WHERE UGroup = ? AND Code = ?").arg(flagAssignments()), values)))
            return false;
    }
    CZRowset rights(&local);
    if (!rights.Open(QStringLiteral("SELECT COUNT(*) AS n FROM GroupAuthorization WHERE CODE = ?"), {groupCode}))
        return false;
    // A group without rights leaves the user's rights as they are.
    if (rights.GetFieldValueInt(QStringLiteral("n")) == 0)
        return true;
    return statementRan(local.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ? AND UGroup = ?"),
                                      {userCode, groupCode})) &&
           statementRan(local.Execute(
               QStringLiteral("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake, IsDelete, IsInsert, IsEdit)"
                              " SELECT ?, ?, MenuID, IsMake, IsDelete, IsInsert, IsEdit"
                              " FROM GroupAuthorization WHERE CODE = ?"),
               {userCode, groupCode, groupCode}));
}

namespace {

// A group typed in a user's cell is taken as the pick list gives it: the group of the
// code (letter case aside), the code alone or "code / name"; the cell becomes the list's
// entry. A group that does not exist is refused: the user would be stored without one.
std::optional<SaveRefusal> takeTypedGroups(CZDataSource& local, QList<UserEntry>& rows)
{
    QHash<QString, GroupEntry> groups;
    for (const GroupEntry& group : LoadGroupEntries(local))
        groups.insert(FoldedCode(group.code), group);
    for (UserEntry& row : rows) {
        const QString typed = row.groupCell.trimmed();
        if (row.code.isEmpty() || typed.isEmpty())
            continue;
        const QString code = typed.contains(QLatin1Char('/')) ? GroupCodeOfCell(typed) : typed;
        const auto group = groups.constFind(FoldedCode(code));
        if (code.isEmpty() || group == groups.constEnd())
            return SaveRefusal{QStringLiteral("MSG_USER_GROUP_UNKNOWN"), typed};
        row.groupCell = GroupCellOf(group->code, group->name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<SaveRefusal> SaveUserEntries(CZDataSource& local, const QList<UserEntry>& typed)
{
    QList<UserEntry> rows = trimmedCodes(typed);
    if (const std::optional<SaveRefusal> unreadable = unreadableCode(local, "KXUSER", rows, "MSG_USER_CODE_TWICE"))
        return unreadable;
    if (const std::optional<QString> administrator = administratorTouched(rows))
        return SaveRefusal{QStringLiteral("MSG_USER_ADMINISTRATOR_KEPT"), *administrator};
    if (const std::optional<SaveRefusal> group = takeTypedGroups(local, rows))
        return group;
    return inOneTransaction(local, [&] { return writeUsers(local, rows); });
}

std::optional<SaveRefusal> SaveGroupEntries(CZDataSource& local, const QList<GroupEntry>& typed)
{
    const QList<GroupEntry> rows = trimmedCodes(typed);
    if (const std::optional<SaveRefusal> unreadable =
            unreadableCode(local, "KXUserGroup", rows, "MSG_GROUP_CODE_TWICE"))
        return unreadable;
    return inOneTransaction(local, [&] { return writeGroups(local, rows); });
}
