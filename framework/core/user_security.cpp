/*
 * Loads, lists and saves the option flags and command rights of a user or a user group.
 * LoadOptions and LoadRights read what is stored, and WalkMenu joins the stored rights to the menu
 * tree as a flat list of indented rows. SaveSecurity writes such rows back through one SaveRun,
 * whose transaction covers the options, the rights and, for a group, the copy to its members, so a
 * refusal at any step undoes the whole save. The SecurityMode picks the group or user tables
 * throughout.
 */
#include "user_security.h"

#include <QStringList>

#include "framework/core/user_options.h"
#include "platform/db/zoledb.h"

namespace {

QString ownerTable(SecurityMode mode)
{
    return mode == SecurityMode::Group ? QStringLiteral("KXUserGroup") : QStringLiteral("KXUSER");
}

QString optionColumn(int number) { return QStringLiteral("KXOption%1").arg(number); }

// "KXOption1, KXOption2, ..." or "KXOption1 = ?, ..." for the first count flags.
QString optionColumns(int count, const QString& suffix = QString())
{
    // With a count of 2 and the suffix " = ?" the result is "KXOption1 = ?, KXOption2 = ?";
    // without a suffix it is a plain column list for a SELECT.
    QStringList columns;
    for (int number = 1; number <= count; ++number)
        columns << optionColumn(number) + suffix;
    return columns.join(QStringLiteral(", "));
}

// An entry with inner items counts as a submenu even if it has an id, and id 0 is no command.
bool isCommand(const MenuNode& item) { return item.id != 0 && item.items.isEmpty(); }

RightsRow headingRow(const MenuNode& item, int level)
{
    // The text is indented by three spaces per level, so a level 2 heading starts after six. A
    // heading has no marks, and saveRights skips it.
    return {kHeadingMenuId, QString(3 * level, QLatin1Char(' ')) + item.text, level, std::nullopt};
}

RightsRow commandRow(const MenuNode& item, int level, const QHash<int, RightMarks>& stored)
{
    // A command with no stored row gets no marks at all, which keeps it distinct from a row whose
    // flags are all off.
    const auto found = stored.constFind(item.id);
    return {item.id, QString(3 * level, QLatin1Char(' ')) + item.text, level,
            found == stored.constEnd() ? std::nullopt : std::optional<RightMarks>(*found)};
}

// Runs the statements of one save; the first refusal stops it and keeps its reason.
class SaveRun {
public:
    explicit SaveRun(CZDataSource& local) : m_local(local), m_transaction(local) {}

    // A transaction that does not start marks the run as failed, so Finish reports that reason.
    bool Start() { return m_transaction.StartTransaction() || fail(); }
    // Rows changed, or -1 after a refusal (every later statement is skipped).
    int Execute(const QString& sql, const QVariantList& values)
    {
        if (m_failed)
            return -1;
        const int changed = m_transaction.Execute(sql, values);
        if (changed < 0)
            fail();
        return changed;
    }
    bool Ok() const { return !m_failed; }
    // Commits when nothing failed, otherwise rolls back and hands out the reason. It has to be
    // called at the end of a run, also when Start failed.
    bool Finish(QString* error)
    {
        if (!m_failed && m_transaction.Commit())
            return true;
        // Still empty when the commit itself was refused. The reason is fetched before Abort,
        // which works on the same data source.
        if (m_reason.isEmpty())
            m_reason = m_local.lastError();
        m_transaction.Abort();
        if (error)
            *error = m_reason;
        return false;
    }

private:
    bool fail()
    {
        // Keeps the reason of the first failure.
        if (!m_failed)
            m_reason = m_local.lastError();
        m_failed = true;
        return false;
    }

    CZDataSource& m_local;
    CZTransaction m_transaction;
    QString m_reason;
    bool m_failed = false;
};

void saveOptions(SaveRun& run, SecurityMode mode, const QString& code, const OptionFlags& flags)
{
    QVariantList values;
    // The flags are bound in column order, KXOption1 first, and the code last for the WHERE
    // clause.
    for (const bool flag : flags)
        values << (flag ? 1 : 0);
    values << code;
    run.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE Code = ?")
                    .arg(ownerTable(mode), optionColumns(kShownOptionCount, QStringLiteral(" = ?"))),
                values);
}

QString groupOfUser(CZDataSource& local, const QString& user)
{
    CZRowset row(&local);
    // A user without a row, a NULL group and a failed read all give an empty group, which the
    // statements match through COALESCE(UGroup, '').
    if (!row.Open(QStringLiteral("SELECT COALESCE(UGroup, '') AS UGroup FROM KXUSER WHERE Code = ?"), {user}) ||
        row.IsEOF())
        return QString();
    return row.GetFieldValue(QStringLiteral("UGroup")).trimmed();
}

void saveGroupRight(SaveRun& run, const QString& group, int menuId, const RightMarks& marks)
{
    // A right that is withdrawn loses its row instead of being stored with zeros; the other three
    // marks do not matter then.
    if (!marks.make) {
        run.Execute(QStringLiteral("DELETE FROM GroupAuthorization WHERE CODE = ? AND MenuID = ?"), {group, menuId});
        return;
    }
    const int changed = run.Execute(QStringLiteral("UPDATE GroupAuthorization SET IsMake = 1, IsDelete = ?, "
                                                   "IsInsert = ?, IsEdit = ? WHERE CODE = ? AND MenuID = ?"),
                                    {int(marks.remove), int(marks.insert), int(marks.edit), group, menuId});
    // Insert when the update found no row. A refused statement gives -1, not 0, so it does not
    // lead to an insert.
    if (changed == 0)
        run.Execute(QStringLiteral("INSERT INTO GroupAuthorization (CODE, MenuID, IsMake, IsDelete, IsInsert, IsEdit) "
                                   "VALUES (?, ?, 1, ?, ?, ?)"),
                    {group, menuId, int(marks.remove), int(marks.insert), int(marks.edit)});
}

// A user's right is kept under the user's present group: rows of the command that came
// from another group are folded into it, so the user holds one row per command.
void saveUserRight(SaveRun& run, const QString& user, const QString& group, int menuId, const RightMarks& marks)
{
    if (!marks.make) {
        run.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ? AND MenuID = ?"), {user, menuId});
        return;
    }
    // Rows under other groups go first; the update and insert below then deal with the present
    // group's row alone.
    run.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ? AND MenuID = ? AND "
                               "COALESCE(UGroup, '') <> ?"),
                {user, menuId, group});
    const int changed =
        run.Execute(QStringLiteral("UPDATE UserAuthorization SET IsMake = 1, IsDelete = ?, IsInsert = ?, IsEdit = ? "
                                   "WHERE CODE = ? AND COALESCE(UGroup, '') = ? AND MenuID = ?"),
                    {int(marks.remove), int(marks.insert), int(marks.edit), user, group, menuId});
    if (changed == 0)
        run.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake, IsDelete, IsInsert, "
                                   "IsEdit) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                    {user, group, menuId, int(marks.remove), int(marks.insert), int(marks.edit)});
}

void saveRights(SaveRun& run, CZDataSource& local, const SecuritySave& save,
                const std::function<void(int, int)>& progress)
{
    // Read once before the loop, since the group is the same for each row; in group mode it is not
    // needed.
    const QString group = save.mode == SecurityMode::User ? groupOfUser(local, save.code) : QString();
    const int total = int(save.rights.size());
    for (int done = 0; done < total && run.Ok(); ++done) {
        // Reports the rows finished before this one, headings included: with 10 rows it runs from
        // 0 to 9.
        if (progress)
            progress(done, total);
        const RightsRow& row = save.rights.at(done);
        if (row.IsHeading())
            continue;
        // A row without marks is treated as all marks off, so saving it deletes a stored right of
        // that command.
        const RightMarks marks = WithViewRule(row.marks.value_or(RightMarks{}));
        if (save.mode == SecurityMode::Group)
            saveGroupRight(run, save.code, row.menuId, marks);
        else
            saveUserRight(run, save.code, group, row.menuId, marks);
    }
}

// Every member of the group gets the group's twenty flags, and its rights of that group
// become exactly the group's rows; rights a member holds under no group or another group
// stay. A group without rights takes its members' rights of that group away as well.
void copyGroupToMembers(SaveRun& run, CZDataSource& local, const QString& group)
{
    // Read after the group's own options were updated, through the same data source, so the
    // members receive the new flags. It copies kOptionCount flags, not just the kShownOptionCount
    // that saveOptions writes.
    CZRowset flags(&local);
    if (!flags.Open(QStringLiteral("SELECT %1 FROM KXUserGroup WHERE Code = ?").arg(optionColumns(kOptionCount)),
                    {group}) ||
        flags.IsEOF())
        return;
    QVariantList values;
    for (int number = 1; number <= kOptionCount; ++number)
        values << flags.GetFieldValueInt(optionColumn(number));
    // Bound last, for the WHERE clause that selects the members.
    values << group;
    run.Execute(QStringLiteral("UPDATE KXUSER SET %1 WHERE COALESCE(UGroup, '') = ?")
                    .arg(optionColumns(kOptionCount, QStringLiteral(" = ?"))),
                values);
    // Old rows must go before the insert below, or members would hold a command twice. The
    // subquery limits this to present members: rows of a user who has since moved to another group
    // are left alone.
    run.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE COALESCE(UGroup, '') = ? AND CODE IN "
                               "(SELECT Code FROM KXUSER WHERE COALESCE(UGroup, '') = ?)"),
                {group, group});
    // The join pairs each member with each row of the group: 3 members and 4 group rights give 12
    // rows. The first bound value becomes the UGroup of the new rows, the second selects the
    // group.
    run.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake, IsDelete, IsInsert, "
                               "IsEdit) SELECT KXUSER.Code, ?, GroupAuthorization.MenuID, GroupAuthorization.IsMake, "
                               "GroupAuthorization.IsDelete, GroupAuthorization.IsInsert, GroupAuthorization.IsEdit "
                               "FROM KXUSER INNER JOIN GroupAuthorization ON COALESCE(KXUSER.UGroup, '') = "
                               "GroupAuthorization.CODE WHERE GroupAuthorization.CODE = ?"),
                {group, group});
}

}  // namespace

const std::array<const char*, kShownOptionCount>& OptionLabelKeys()
{
    // The order is that of the columns: the key at index n belongs to KXOption(n + 1).
    // PRINT_DOCUMENT at index 6 is option 7, the number of kOptionPrintDocuments, so a key must
    // not be moved.
    static const std::array<const char*, kShownOptionCount> keys{
        "CAN_PRINT_REPORT", "EDIT_PRICE_ITEM", "EDIT_DECREASE_ITEM",     "EDIT_END_BILL",         "SEE_FUNDS_ITEM",
        "EDIT_REPORT",      "PRINT_DOCUMENT",  "CHECK_CONFIRM_DOCUMENT", "EDIT_DOCUMENT_CONFIRM", "APPROVE_CREDIT",
        "EDIT_DOCUMENT_ID", "LOW_FUND",        "EXTRA_DATA_REPORT",      "CANCEL_DOCUMENT",
    };
    return keys;
}

const std::array<int, 4>& OfferedOptions()
{
    // These are option numbers counted from 1, not indexes into the label keys or OptionFlags;
    // subtract 1 to index those.
    static const std::array<int, 4> offered{kOptionPrintReports, kOptionPrintDocuments, kOptionConfirmDocuments,
                                            kOptionCancelDocuments};
    return offered;
}

std::optional<OptionFlags> LoadOptions(CZDataSource& local, SecurityMode mode, const QString& code)
{
    CZRowset row(&local);
    // No value means the owner has no row or could not be read, as opposed to flags that are all
    // off.
    if (!row.Open(
            QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?").arg(optionColumns(kShownOptionCount), ownerTable(mode)),
            {code}) ||
        row.IsEOF())
        return std::nullopt;
    OptionFlags flags{};
    for (int number = 1; number <= kShownOptionCount; ++number)
        flags[number - 1] = row.GetFieldValueInt(optionColumn(number)) == 1;
    return flags;
}

QHash<int, RightMarks> LoadRights(CZDataSource& local, SecurityMode mode, const QString& code)
{
    QHash<int, RightMarks> rights;
    CZRowset rows(&local);
    const QString table =
        mode == SecurityMode::Group ? QStringLiteral("GroupAuthorization") : QStringLiteral("UserAuthorization");
    // A failed read gives an empty hash, the same as an owner without rights.
    if (!rows.Open(QStringLiteral("SELECT MenuID, IsMake, IsEdit, IsInsert, IsDelete FROM %1 WHERE CODE = ? "
                                  "ORDER BY MenuID")
                       .arg(table),
                   {code}))
        return rights;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const int menuId = rows.GetFieldValueInt(QStringLiteral("MenuID"));
        // A user may hold the same command under several groups; the first row read is the one
        // shown, and saveUserRight later folds them into one.
        if (!rights.contains(menuId))
            rights.insert(menuId, {rows.GetFieldValueInt(QStringLiteral("IsMake")) == 1,
                                   rows.GetFieldValueInt(QStringLiteral("IsEdit")) == 1,
                                   rows.GetFieldValueInt(QStringLiteral("IsInsert")) == 1,
                                   rows.GetFieldValueInt(QStringLiteral("IsDelete")) == 1});
    }
    return rights;
}

QList<RightsRow> WalkMenu(const MenuNode& menu, const QHash<int, RightMarks>& stored,
                          const std::function<void(int done, int total)>& progress)
{
    QList<RightsRow> rows;
    const int total = int(menu.items.size());
    for (int done = 0; done < total; ++done) {
        // Progress counts top-level entries, not the rows produced.
        if (progress)
            progress(done, total);
        const MenuNode& item = menu.items.at(done);
        if (isCommand(item)) {
            rows << commandRow(item, 1, stored);
            continue;
        }
        // An entry with neither a command id nor inner items gives no row.
        if (item.items.isEmpty())
            continue;
        rows << headingRow(item, 1);
        for (const MenuNode& inner : item.items) {
            // The second level repeats the choice made above: a command becomes a row, a submenu
            // becomes a heading followed by its commands at level 3, where the walk ends.
            if (isCommand(inner)) {
                rows << commandRow(inner, 2, stored);
            } else if (!inner.items.isEmpty()) {
                rows << headingRow(inner, 2);
                for (const MenuNode& command : inner.items)
                    if (isCommand(command))
                        rows << commandRow(command, 3, stored);
            }
        }
    }
    return rows;
}

RightMarks WithViewRule(RightMarks marks)
{
    // Without the make mark the others mean nothing: edit and insert set but make off comes back
    // with all four off, which the save functions turn into a delete.
    if (!marks.make)
        return {};
    return marks;
}

bool SaveSecurity(CZDataSource& local, const SecuritySave& save, QString* error,
                  const std::function<void(int done, int total)>& progress)
{
    SaveRun run(local);
    // When the start fails nothing is written, and Finish below still delivers the reason.
    if (run.Start()) {
        // Options are optional in a save; when absent, the stored flags stay as they are.
        if (save.options)
            saveOptions(run, save.mode, save.code, *save.options);
        saveRights(run, local, save, progress);
        // Last, because it copies the group's rows as the steps above left them. It reads outside
        // SaveRun's own check, hence the test for an earlier refusal.
        if (save.mode == SecurityMode::Group && run.Ok())
            copyGroupToMembers(run, local, save.code);
    }
    return run.Finish(error);
}
