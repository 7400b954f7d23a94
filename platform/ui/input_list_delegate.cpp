/*
 * Makes the cell editors of the grid and carries text between them and the model. Before a code
 * list opens, the grid notifies its owner, who can fill the list at that moment. What the user
 * enters goes through the model's setData, which hands it to the grid for checking, so nothing is
 * stored here.
 */
#include "platform/ui/input_list_delegate.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/input_list_model.h"
#include "platform/ui/input_list_wnd.h"

InputListDelegate::InputListDelegate(CKInputListWnd* grid, InputListModel* model)
    : QStyledItemDelegate(grid), m_grid(grid), m_model(model)
{
}

QWidget* InputListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (m_model->columns()[index.column()].kind & kGridCodeList)
        m_grid->RequestCellList(index.column(), index.row());
    // Read after the notification: the owner may have set the column's list anew.
    const GridColumn& column = m_model->columns()[index.column()];
    if (column.kind & kGridFixedList) {
        auto* combo = new QComboBox(parent);
        combo->addItems(column.entries);
        return combo;
    }
    // A code list without entries falls through to the line edit, so the cell can still be typed
    // in. With entries the combo is editable, and a code outside the list can be entered.
    if ((column.kind & kGridCodeList) && !column.listEntries.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        ShowComboEntries(combo, column.listColumns, column.listEntries);
        combo->setModelColumn(0);  // the code goes into the cell
        return combo;
    }
    auto* edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!edit)
        edit = new QLineEdit(parent);
    // A limit of 0 or 999 leaves the length free, the same test as in the grid's ReadAsKind.
    if ((column.kind & kGridText) && column.limit > 0 && column.limit != 999)
        edit->setMaxLength(column.limit);
    if (column.kind & kGridPick) {
        QAction* pick = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        pick->setText(QStringLiteral("..."));
        // The action fires after this call has returned, so the lambda keeps plain numbers instead
        // of the index, which is not meant to be stored.
        const int row = index.row();
        const int col = index.column();
        connect(pick, &QAction::triggered, m_grid, [grid = m_grid, col, row] { grid->RequestPick(col, row); });
    }
    return edit;
}

void InputListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A fixed list can only select: a text it does not hold gives index -1, and the combo
        // opens with nothing selected.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void InputListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}
