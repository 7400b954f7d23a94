/*
 * Gathers the cells of a table row in m_current by variable name until AddNewRow moves them to
 * m_rows, where value() looks them up by row and name. Names match in any case both when a cell is
 * stored and when it is read. Cells given since the last AddNewRow cannot be read by value().
 */
#include "platform/printform/kx_ob_form.h"

#include <algorithm>

namespace {

// A layout may write its variables in any case; the owner's names are upper case.
bool sameVariable(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

CKXTableItem::CKXTableItem(const QString& name, QStringList columnVariables)
    : m_name(name), m_columns(std::move(columnVariables))
{
}

QString CKXTableItem::GetColVariable(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : QString();
}

void CKXTableItem::InsertData(const QString& variable, const QString& value)
{
    // A variable given twice in a row keeps the later value, so value() may stop at its first
    // match.
    const auto given = std::find_if(m_current.begin(), m_current.end(),
                                    [&](const auto& entry) { return sameVariable(entry.first, variable); });
    if (given != m_current.end())
        given->second = value;
    else
        m_current.emplace_back(variable, value);
}

void CKXTableItem::AddNewRow()
{
    m_rows.push_back(std::move(m_current));
    // A moved-from container has no promised content, so the next row is made to start empty.
    m_current.clear();
}

QString CKXTableItem::value(int row, const QString& variable) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const auto& cells = m_rows[size_t(row)];
    const auto cell = std::find_if(cells.begin(), cells.end(),
                                   [&](const auto& entry) { return sameVariable(entry.first, variable); });
    return cell != cells.end() ? cell->second : QString();
}

void CKXTableItem::clearRows()
{
    m_rows.clear();
    m_current.clear();
}
