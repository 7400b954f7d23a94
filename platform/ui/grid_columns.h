#pragma once
// The columns of a grid share the width it gets: what the columns leave free, less the
// scroll bar and a margin, goes to each column alike (a narrower grid takes it back).

#include <QColor>

class CKInputListWnd;

// The colour of every other line of the master grids.
inline const QColor kMasterGridLineColor(230, 242, 242);

// Spreads the room of a grid gridWidth pixels wide over its columns.
void SpreadGridColumns(CKInputListWnd& grid, int gridWidth);
