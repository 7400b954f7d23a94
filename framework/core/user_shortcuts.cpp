/*
 * Reads and rewrites one user's rows of UserShortcut. Saving deletes those rows and inserts the
 * list anew, so the caller must pass the complete list: an entry left out is lost. Loading sorts
 * by the ItemNo that saving wrote, which is how the order survives.
 */
#include "framework/core/user_shortcuts.h"

#include "platform/db/zoledb.h"

QList<CUserShortcut> LoadUserShortcuts(CZDataSource& local, const QString& userCode)
{
    QList<CUserShortcut> shortcuts;
    CZRowset rows(&local);
    if (!rows.Open(QStringLiteral("SELECT Name, CommandID FROM UserShortcut WHERE UserCode = ? ORDER BY ItemNo"),
                   QVariantList{userCode}))
        return shortcuts;
    for (; !rows.IsEOF(); rows.FetchRow())
        shortcuts << CUserShortcut{rows.GetFieldValue(QStringLiteral("Name")),
                                   rows.GetFieldValueInt(QStringLiteral("CommandID"))};
    return shortcuts;
}

bool SaveUserShortcuts(CZDataSource& local, const QString& userCode, const QList<CUserShortcut>& shortcuts,
                       QString* error)
{
    CZTransaction transaction(local);
    bool saved = transaction.StartTransaction();
    if (saved) {
        // Has to run before the inserts: afterwards it would take the new rows too.
        transaction.Execute(QStringLiteral("DELETE FROM UserShortcut WHERE UserCode = ?"), QVariantList{userCode});
        const QString insert =
            QStringLiteral("INSERT INTO UserShortcut (UserCode, CommandID, Name, ItemNo) VALUES (?, ?, ?, ?)");
        for (int itemNo = 0; itemNo < shortcuts.size(); ++itemNo) {
            const CUserShortcut& shortcut = shortcuts.at(itemNo);
            // Names A, blank, C are stored with ItemNo 0 and 2; loaded again, C sits at position
            // 1.
            if (!shortcut.name.isEmpty())
                transaction.Execute(insert, QVariantList{userCode, shortcut.commandId, shortcut.name, itemNo});
        }
        // A statement that failed marks the transaction, and Commit then rolls back.
        saved = transaction.Commit();
    }
    // The data source's message stands in when the transaction has none; error may be null.
    if (!saved && error)
        *error = transaction.lastError().isEmpty() ? local.lastError() : transaction.lastError();
    return saved;
}
