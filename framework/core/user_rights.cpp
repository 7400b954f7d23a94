/*
 * Reads a user's rights into a hash by command id and answers permission questions from that hash,
 * without going back to the database. Load has to run for the user before Allows can find a row;
 * the code given to Allows serves the administrator test alone and does not select rows.
 */
#include "user_rights.h"

#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

namespace {

// Only 1 allows: any other value of a flag, however it got there, refuses.
bool flagIsSet(const CZRowset& row, const char* column)
{
    return row.GetFieldValueInt(QString::fromLatin1(column)) == 1;
}

}  // namespace

bool UserRights::Load(CZDataSource& localDatabase, const QString& userCode)
{
    // Cleared before the read, so a failed load leaves no rights of the previous user behind.
    m_rows.clear();
    // User codes compare without regard to case, as the user table keeps them.
    CZRowset rows(&localDatabase);
    if (!rows.Open(QStringLiteral("SELECT * FROM UserAuthorization WHERE UPPER(CODE) = UPPER(?) ORDER BY MenuID"),
                   {userCode}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const int menuId = rows.GetFieldValueInt(QStringLiteral("MenuID"));
        // Codes that differ in letter case can bring several rows for one command; later ones are
        // passed over.
        if (m_rows.contains(menuId))
            continue;
        m_rows.insert(menuId, Flags{flagIsSet(rows, "IsMake"), flagIsSet(rows, "IsInsert"), flagIsSet(rows, "IsEdit"),
                                    flagIsSet(rows, "IsDelete")});
    }
    return true;
}

bool UserRights::IsAdministrator(const QString& userCode) { return SameCode(userCode, u"SA"); }

bool UserRights::Allows(const QString& userCode, int menuId, RightColumn column) const
{
    // These pass before the lookup, so they hold even when no rows were loaded.
    if (IsSessionAdministrator(userCode) || menuId == -1)
        return true;
    const auto found = m_rows.constFind(menuId);
    // A command without a row is refused.
    if (found == m_rows.constEnd())
        return false;
    switch (column) {
    case RightColumn::IsMake:
        return found->isMake;
    case RightColumn::IsInsert:
        return found->isInsert;
    case RightColumn::IsEdit:
        return found->isEdit;
    case RightColumn::IsDelete:
        return found->isDelete;
    }
    return false;
}
