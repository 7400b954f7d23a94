#pragma once
// No column of a grid or list is narrower than its header's caption or than the texts it
// shows, so neither reads "…": the one rule of every table of the program. A column may
// be wider; a table wider than its window scrolls.

class QAbstractItemView;
class QHeaderView;

// The narrowest the column may be: the width its caption asks, and that of the widest text
// it shows.
int ColumnFloor(QAbstractItemView& view, QHeaderView& header, int column);
// Widens each column to its floor now; a wider column stays as it is.
void FitColumns(QAbstractItemView& view, QHeaderView& header);
// Keeps the columns fitted from now on: as rows come, change or go, as captions or the
// font change, and when the view is shown.
void KeepColumnsFitted(QAbstractItemView& view, QHeaderView& header);
// A dialog's table shows its columns whole rather than scrolling sideways: fits them, then
// widens the view's window by what its viewport hides (and room for the row scroll bar),
// no wider than the screen, where the table scrolls; the window is kept on the screen.
void GrowToShowColumns(QAbstractItemView& view, QHeaderView& header);
// A table whose window takes its size from its layout asks room for its columns whole: fits
// them, then asks a width of their total, its frame and the row scroll bar, no wider than the
// screen, where the table scrolls. The layouts around it take the width at once, also where
// the table is on a hidden page.
void AskRoomForColumns(QAbstractItemView& view, QHeaderView& header);
