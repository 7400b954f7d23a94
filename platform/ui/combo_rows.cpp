/*
 * Turns a rowset into the pop-up table of a combo box. The columns are settled first, the rowset
 * is read from its first row into entries, and the entries are laid into an item model under a
 * tree view. Reading and showing need the same column list, because texts are matched to columns
 * by position.
 */
#include "platform/ui/combo_rows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include "platform/core/ui_texts.h"
#include "platform/db/zoledb.h"
#include "platform/ui/fit_columns.h"

QList<ListColumn> DefaultComboColumns(const CZRowset& rows)
{
    QList<ListColumn> columns;
    auto add = [&](const QString& field, int width, const QString& caption) {
        columns << ListColumn{caption, field, width, Qt::AlignLeft};
    };
    if (rows.columnIndex(QStringLiteral("Code")) >= 0) {
        add(QStringLiteral("Code"), 80, UiText(QStringLiteral("CODE_ID"), QStringLiteral("Code")));
        for (const char* name : {"Name", "Name1"}) {
            if (rows.columnIndex(QLatin1String(name)) >= 0) {
                add(QLatin1String(name), 200, UiText(QStringLiteral("LIST_NAME"), QStringLiteral("Name")));
                break;
            }
        }
        return columns;
    }
    // Field numbers start at 1. A rowset with a single field gives one column of width 80.
    for (int number = 1; number <= rows.GetColumnCount() && number <= 2; ++number)
        add(rows.GetFieldName(number), number == 1 ? 80 : 200, rows.GetFieldName(number));
    return columns;
}

QList<ComboEntry> ReadComboEntries(CZRowset& rows, const QList<ListColumn>& columns)
{
    QList<ComboEntry> entries;
    // Without a column an entry would have no texts, and taking the first one below would be
    // invalid.
    if (columns.isEmpty())
        return entries;
    for (bool more = rows.MoveFirst(); more; more = rows.FetchRow()) {
        ComboEntry entry;
        for (const ListColumn& column : columns)
            entry.texts << rows.GetFieldValue(column.field);
        entry.value = entry.texts.first();
        entries << entry;
    }
    return entries;
}

void ShowComboEntries(QComboBox* combo, const QList<ListColumn>& columns, const QList<ComboEntry>& entries)
{
    auto* model = new QStandardItemModel(int(entries.size()), int(columns.size()), combo);
    QStringList captions;
    for (const ListColumn& column : columns)
        captions << column.caption;
    model->setHorizontalHeaderLabels(captions);
    for (int row = 0; row < entries.size(); ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            auto* item = new QStandardItem(entries[row].texts.value(c));
            // The value goes on every cell of the row, since itemData reads the cell in the box's
            // model column, not the first one.
            item->setData(entries[row].value, Qt::UserRole);
            model->setItem(row, c, item);
        }
    }
    auto* view = new QTreeView(combo);
    view->setRootIsDecorated(false);
    view->setHeaderHidden(columns.size() < 2);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    combo->setModel(model);
    combo->setView(view);
    // For Code and Name this is column 1, so the closed box shows the name.
    combo->setModelColumn(columns.isEmpty() ? 0 : int(columns.size()) - 1);
    // The widths can be set only now: the view has no columns until setView has given it the
    // combo's model.
    for (int c = 0; c < columns.size(); ++c)
        view->setColumnWidth(c, columns[c].width);
    FitColumns(*view, *view->header());
    int popupWidth = 0;
    for (int c = 0; c < columns.size(); ++c)
        popupWidth += view->columnWidth(c);
    view->setMinimumWidth(popupWidth + 20);
    // setModel selects the first entry by itself; this undoes it.
    combo->setCurrentIndex(-1);
}

int FindComboValue(const QComboBox* combo, const QString& value)
{
    // When values differ only in letter case, the first entry wins.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole).toString().compare(value, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
