#pragma once
// Lists whose entries are rows of a query: a value (what the program stores) and the
// texts the user sees, one per column. Used by the list fields and the grid's code lists.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/list_columns.h"

class CZRowset;
class QComboBox;

struct ComboEntry {
    QString value;
    QStringList texts;  // one per column
};

// The columns of an empty description: Code and the first of Name, Name1 the rowset
// has, else its first two columns.
QList<ListColumn> DefaultComboColumns(const CZRowset& rows);

// Every row of the rowset as an entry; the value is the first column's field.
QList<ComboEntry> ReadComboEntries(CZRowset& rows, const QList<ListColumn>& columns);

// Puts the entries into the combo box: its pop-up shows every column under its caption,
// the box itself shows the last column's text (the name beside a code), and each entry
// keeps its value in Qt::UserRole. Nothing is chosen afterwards.
void ShowComboEntries(QComboBox* combo, const QList<ListColumn>& columns, const QList<ComboEntry>& entries);

// The position of the entry with the value (letter case aside); -1 when none has it.
int FindComboValue(const QComboBox* combo, const QString& value);
