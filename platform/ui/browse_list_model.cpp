/*
 * Answers a table view about rows whose texts stay with a callback; the row count, columns, ticks
 * and row colours are what it keeps itself. Show replaces all of these together, and the view then
 * pulls texts through data and Text. Row numbers are checked against m_rows before the callback or
 * the tick vector is reached. A tick from the user (setData) and one from the program (SetTicked)
 * take the same path, so both notify the view alike.
 */
#include "platform/ui/browse_list_model.h"

#include <utility>

CBrowseListModel::CBrowseListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CBrowseListModel::Show(const QList<ListColumn>& columns, int rows, TextSource text)
{
    beginResetModel();
    m_columns = columns;
    // Without a source the row count is forced to 0, so Text never calls an empty std::function,
    // which would throw.
    m_rows = text ? rows : 0;
    m_text = std::move(text);
    m_ticks.assign(size_t(m_rows), 0);
    m_colors.clear();
    endResetModel();
}

bool CBrowseListModel::IsTicked(int row) const
{
    return m_tickColumn >= 0 && row >= 0 && row < m_rows && m_ticks[size_t(row)] != 0;
}

void CBrowseListModel::SetTicked(int row, bool ticked)
{
    if (m_tickColumn < 0 || row < 0 || row >= m_rows || (m_ticks[size_t(row)] != 0) == ticked)
        return;
    m_ticks[size_t(row)] = ticked ? 1 : 0;
    const QModelIndex cell = index(row, m_tickColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CBrowseListModel::SetRowColors(int row, const QColor& text, const QColor& background)
{
    if (row < 0 || row >= m_rows)
        return;
    // The colour vector stays empty until a row is first coloured, then grows to all rows at once.
    // Its size can thus be below m_rows, which is why data compares against it first.
    if (size_t(row) >= m_colors.size())
        m_colors.resize(size_t(m_rows));
    m_colors[size_t(row)] = {text, background};
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

QString CBrowseListModel::Text(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return {};
    return m_text(row, column);
}

int CBrowseListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int CBrowseListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CBrowseListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns.value(column).alignment | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (column == m_tickColumn)
            return IsTicked(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (size_t(row) < m_colors.size() && m_colors[size_t(row)].text.isValid())
            return m_colors[size_t(row)].text;
        return {};
    case Qt::BackgroundRole:
        if (size_t(row) < m_colors.size() && m_colors[size_t(row)].background.isValid())
            return m_colors[size_t(row)].background;
        return {};
    default:
        return {};
    }
}

bool CBrowseListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != m_tickColumn)
        return false;
    // Only Qt::Checked ticks the row; a partly checked state counts as unticked.
    SetTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CBrowseListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && index.column() == m_tickColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CBrowseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings fall through to the base class, which numbers them from 1.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}
