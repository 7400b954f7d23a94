/*
 * Shares the free width of a grid out over its columns in equal whole-pixel steps, counted from
 * the widths asked for, not those shown.
 */
#include "grid_columns.h"

#include <QApplication>
#include <QStyle>

#include "platform/ui/input_list_wnd.h"

namespace {

// Room the columns leave at the grid's right edge besides the scroll bar.
constexpr int kGridMargin = 52;

}  // namespace

void SpreadGridColumns(CKInputListWnd& grid, int gridWidth)
{
    const int columns = grid.GetColumnCount();
    if (columns == 0)
        return;
    int used = 0;
    for (int column = 0; column < columns; ++column)
        used += grid.ColumnWidth(column);
    const int spare = gridWidth - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - kGridMargin - used;
    // The division drops the remainder: 131 spare pixels over 3 columns give 43 each and leave 2.
    // A negative spare narrows the columns.
    const int share = spare / columns;
    if (share == 0)
        return;
    for (int column = 0; column < columns; ++column)
        grid.SetColumnWidth(column, qMax(1, grid.ColumnWidth(column) + share));
}
