/*
 * Edits a working copy of a band in m_columns, while the program's band and the table's columns
 * stay as they were given. A position is an index into that copy, so moving or removing a column
 * changes what later positions refer to. A position outside the band changes nothing.
 */
#include "platform/report/report_layout_editor.h"

#include <utility>

CReportLayoutEditor::CReportLayoutEditor(CReportBandLayout program, CReportBandLayout current,
                                         CReportBandLayout tableColumns)
    : m_program(std::move(program)), m_columns(std::move(current)), m_tableColumns(std::move(tableColumns))
{
}

CReportBandLayout CReportLayoutEditor::addableColumns() const
{
    CReportBandLayout addable;
    for (const CReportLayoutColumn& column : m_tableColumns) {
        bool inBand = false;
        // Hidden table columns count as held too. A program column with the same field name does
        // not, so the table's column can still be added beside it.
        for (const CReportLayoutColumn& held : m_columns)
            inBand = inBand || (held.isTableColumn() && held.field.compare(column.field, Qt::CaseInsensitive) == 0);
        if (!inBand)
            addable.append(column);
    }
    return addable;
}

void CReportLayoutEditor::setShown(int position, bool shown)
{
    if (valid(position))
        m_columns[position].shown = shown;
}

void CReportLayoutEditor::setCaption(int position, const QString& caption)
{
    if (valid(position))
        m_columns[position].caption = caption;
}

void CReportLayoutEditor::setWidth(int position, int width)
{
    if (valid(position))
        m_columns[position].width = qMax(width, kMinWidth);
}

bool CReportLayoutEditor::move(int position, int step)
{
    const int target = position + step;
    if (!valid(position) || !valid(target))
        return false;
    // The two columns trade places; with a step of 2 the one between them would stay where it is.
    m_columns.swapItemsAt(position, target);
    return true;
}

bool CReportLayoutEditor::addTableColumn(const QString& field)
{
    // Unknown fields and those already in the band are both absent from this list, so one search
    // refuses either.
    for (CReportLayoutColumn column : addableColumns()) {
        if (column.field.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        column.shown = true;
        m_columns.append(column);
        return true;
    }
    return false;
}

bool CReportLayoutEditor::remove(int position)
{
    if (!valid(position) || !m_columns[position].isTableColumn())
        return false;
    m_columns.removeAt(position);
    return true;
}

void CReportLayoutEditor::resetToProgram()
{
    m_columns = m_program;
    // The flag outlasts later edits. isReset() therefore compares the columns as well: an edit
    // after the reset makes it false, and undoing that edit makes it true again.
    m_reset = true;
}
