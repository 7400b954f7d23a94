#pragma once
// What the layout dialog does to a band, kept apart from its widgets: show or hide a
// column, move it, caption and size it, add a column of the report's table, take one
// out again, and go back to the program's columns.

#include "platform/report/report_user_layout.h"

class CReportLayoutEditor {
public:
    // program: the band as the report declares it; current: the band as shown now;
    // tableColumns: the columns of the report's table the user may add.
    CReportLayoutEditor(CReportBandLayout program, CReportBandLayout current, CReportBandLayout tableColumns);

    const CReportBandLayout& columns() const { return m_columns; }
    // The table's columns not in the band yet.
    CReportBandLayout addableColumns() const;

    void setShown(int position, bool shown);
    void setCaption(int position, const QString& caption);
    void setWidth(int position, int width);  // at least kMinWidth
    // Moves the column one place up (-1) or down (+1); false at either end.
    bool move(int position, int step);
    // Appends the table column of that name, shown; false when it is not one of the
    // table's columns or is in the band already.
    bool addTableColumn(const QString& field);
    // Takes a table column out; program columns can only be hidden.
    bool remove(int position);
    // The program's columns again; the caller forgets the saved layout.
    void resetToProgram();
    // True when the band was reset and left as the program declares it.
    bool isReset() const { return m_reset && m_columns == m_program; }

    static constexpr int kMinWidth = 10;

private:
    bool valid(int position) const { return position >= 0 && position < m_columns.size(); }

    CReportBandLayout m_program;
    CReportBandLayout m_columns;
    CReportBandLayout m_tableColumns;
    bool m_reset = false;
};
