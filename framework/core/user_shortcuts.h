#pragma once
// A user's own entries of the shortcut bar (UserShortcut of the local configuration
// database): a name and the command it runs, in the order the user arranged them.

#include <QList>
#include <QString>

class CZDataSource;

struct CUserShortcut {
    QString name;
    int commandId = 0;
    bool operator==(const CUserShortcut&) const = default;
};

// The user's entries in the order of ItemNo; none when the table cannot be read.
QList<CUserShortcut> LoadUserShortcuts(CZDataSource& local, const QString& userCode);

// Replaces the user's entries by these, in one transaction: ItemNo is the entry's
// position in the list, and an entry without a name is not stored (its position stays
// unused). On failure nothing changed, and error holds the database's description.
bool SaveUserShortcuts(CZDataSource& local, const QString& userCode, const QList<CUserShortcut>& shortcuts,
                       QString* error);
