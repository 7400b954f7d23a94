#pragma once
// The goods received on the screen: asks for its ranges when it opens and on F5, lists
// the transfer documents with their lines, subtotals, page summaries and closing total.
// Registered like every report view, though no menu item or command opens it. Clicks
// open nothing.

#include "reports/screens/rep_grouped_view.h"

class CRepStkInView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepStkInView(QWidget* parent = nullptr);
};
