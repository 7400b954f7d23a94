/*
 * Holds the grid's texts as rows of cells and shadows, two lists kept parallel to the columns and
 * to the shadow names. Adding a column therefore extends the existing rows, and newRow builds new
 * ones to full length. The program writes through setCell and setShadow; edits from the view
 * arrive in setData, which stores nothing itself but passes them to userEdit, whose owner calls
 * setCell once the text is accepted.
 */
#include "platform/ui/input_list_model.h"

#include "platform/ui/input_list_wnd.h"

int InputListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int InputListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant InputListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& column = m_columns[index.column()];
    const QString text = cell(index.column(), index.row());
    const bool check = column.kind & kGridCheck;
    switch (role) {
    case Qt::DisplayRole:
        // A check column shows its box alone; its text is still given for EditRole.
        return check ? QVariant() : QVariant(text);
    case Qt::EditRole:
        return text;
    case Qt::CheckStateRole:
        // Only "1" counts as ticked, blanks around it ignored; an empty cell shows an unticked
        // box.
        return check ? QVariant(text.trimmed() == u"1" ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return int(((column.kind & kGridNumber) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Rows count from 0, so the second, fourth and further even lines on screen are coloured.
        return (index.row() % 2 == 1 && m_lineColor.isValid()) ? QVariant(m_lineColor) : QVariant();
    default:
        return {};
    }
}

QVariant InputListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns[section].caption) : QVariant();
    // Rows are numbered from 1 for the user, unless their headers serve as command buttons.
    return m_rowCommand ? QVariant(QStringLiteral("...")) : QVariant(section + 1);
}

Qt::ItemFlags InputListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const GridColumn& column = m_columns[index.column()];
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same rule as the grid's IsEditable, which EditCell asks again; change both together, or
    // the view offers edits that the grid refuses.
    const bool editable = column.editable && !(column.kind & kGridReadOnly);
    if (editable)
        flags |= (column.kind & kGridCheck) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool InputListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without a receiver no edit is taken. Otherwise the receiver's answer is returned, and the
    // view learns of the new text from the dataChanged of setCell.
    if (!index.isValid() || !userEdit)
        return false;
    if (role == Qt::CheckStateRole)
        return userEdit(index.column(), index.row(),
                        value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    if (role == Qt::EditRole)
        return userEdit(index.column(), index.row(), value.toString());
    return false;
}

void InputListModel::addColumn(int index, const GridColumn& column)
{
    // An index out of range is drawn to the nearest end: with 3 columns, 10 becomes 3 and the
    // column goes last.
    const int at = qBound(0, index, int(m_columns.size()));
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.insert(at, column);
    // Rows already there get the default text at the same place, so the cells to the right stay
    // under their own columns. This must happen before endInsertColumns, when the view may read
    // them.
    for (Row& row : m_rows)
        row.cells.insert(at, column.defaultText);
    endInsertColumns();
}

void InputListModel::addShadowColumn(int index, const QString& name)
{
    const int at = qBound(0, index, int(m_shadowNames.size()));
    m_shadowNames.insert(at, name);
    for (Row& row : m_rows)
        row.shadows.insert(at, QString());
}

QString InputListModel::cell(int column, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // A column out of range gives an empty text here, whereas setCell indexes directly and needs a
    // valid column and row from its caller.
    return m_rows[row].cells.value(column);
}

void InputListModel::setCell(int column, int row, const QString& text)
{
    m_rows[row].cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

QString InputListModel::shadow(int column, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row].shadows.value(column);
}

// No signal is sent, as the view does not show shadow texts. The caller must have checked both
// indexes.
void InputListModel::setShadow(int column, int row, const QString& text) { m_rows[row].shadows[column] = text; }

InputListModel::Row InputListModel::newRow() const
{
    Row row;
    for (const GridColumn& column : m_columns)
        row.cells << column.defaultText;
    for (int i = 0; i < m_shadowNames.size(); ++i)
        row.shadows << QString();
    return row;
}

int InputListModel::appendRow()
{
    insertRowAt(int(m_rows.size()));
    return int(m_rows.size()) - 1;
}

bool InputListModel::insertRowAt(int row)
{
    // A row equal to the count is allowed and appends; removeRowAt refuses it, as no such row
    // exists.
    if (row < 0 || row > m_rows.size())
        return false;
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, newRow());
    endInsertRows();
    return true;
}

bool InputListModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

void InputListModel::clearRows()
{
    // Columns and shadow names stay. The reset also makes the view drop its current cell, so the
    // grid has no selected row afterwards.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void InputListModel::setLineColor(const QColor& color)
{
    m_lineColor = color;
    // The colour touches the whole table, so the range from the first cell to the last is reported
    // for repainting.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

void InputListModel::setRowCommand(bool on)
{
    m_rowCommand = on;
    if (!m_rows.isEmpty())
        emit headerDataChanged(Qt::Vertical, 0, int(m_rows.size()) - 1);
}
