#pragma once
// The price changes by cashier on the screen (menu commands 32899 and 32896): the lines
// re-priced at the till under their item or their cashier, with their subtotals, page
// summaries and grand total. Clicks open nothing.

#include "reports/screens/rep_grouped_view.h"

// Price changes by item.
class CRepChashierPriceByItemView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepChashierPriceByItemView(QWidget* parent = nullptr);
};

// Price changes by cashier.
class CRepChashierPriceView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepChashierPriceView(QWidget* parent = nullptr);
};
