#pragma once
// The editors of CKInputListWnd's cells, by the column's kind: a drop-down for lists,
// a line edit (with a pick button where the column has one) for the others.

#include <QStyledItemDelegate>

class CKInputListWnd;
class InputListModel;

class InputListDelegate : public QStyledItemDelegate {
public:
    InputListDelegate(CKInputListWnd* grid, InputListModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    CKInputListWnd* m_grid;
    InputListModel* m_model;
};
