#pragma once
// The texts of CKInputListWnd: its columns, its hidden columns and its rows. The table
// view shows them; edits the user makes in the view go to the grid (userEdit), which
// checks them against the column's kind before they are written here.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>

#include "platform/ui/combo_rows.h"

struct GridColumn {
    QString caption;
    int width = 100;
    int kind = 0;
    QString defaultText;
    int limit = 999;
    bool editable = true;
    QStringList entries;            // fixed list
    QList<ListColumn> listColumns;  // code list
    QList<ComboEntry> listEntries;
};

class InputListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const QList<GridColumn>& columns() const { return m_columns; }
    GridColumn& column(int column) { return m_columns[column]; }
    const QStringList& shadowNames() const { return m_shadowNames; }

    void addColumn(int index, const GridColumn& column);
    void addShadowColumn(int index, const QString& name);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    QString shadow(int column, int row) const;
    void setShadow(int column, int row, const QString& text);

    int appendRow();
    bool insertRowAt(int row);
    bool removeRowAt(int row);
    void clearRows();

    void setLineColor(const QColor& color);
    void setRowCommand(bool on);

    // Receives what the user typed or ticked in a cell.
    std::function<bool(int column, int row, const QString& text)> userEdit;

private:
    struct Row {
        QStringList cells;
        QStringList shadows;
    };
    Row newRow() const;

    QList<GridColumn> m_columns;
    QStringList m_shadowNames;
    QList<Row> m_rows;
    QColor m_lineColor;
    bool m_rowCommand = false;
};
