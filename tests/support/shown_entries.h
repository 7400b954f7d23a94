#pragma once
// What a form shows where a user types, taken as it stands and keyed in again into the same
// fields (after the form's New, say), as a user reads a record off the screen and keys it
// once more: each text box in its turn, typed key by key and left by Tab (Thai put in as a
// paste would), each list choice and tick made again, and each grid's editable cells typed
// row by row. Fields a user cannot type in (read-only, hidden, disabled) and what a form
// keeps unseen are not taken.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace testsupport {

class CShownEntries {
public:
    explicit CShownEntries(QWidget& form);
    // False when a text box would not take the keys (its window does not have them).
    bool KeyIn() const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry {
        QPointer<QWidget> field;
        QString text;             // a text box's text, a list's position, a tick's "1" or "0"
        QList<QStringList> rows;  // a grid's cells, row by row
    };
    QList<Entry> m_entries;  // in the form's order of its fields
};

}  // namespace testsupport
