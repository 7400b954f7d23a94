#pragma once
// The parameter dialogs of the price changes by cashier: the shared shift ranges (cashier,
// date, bill number with the bills' look-up, shift, machine), the options and the example
// picture. Start builds the report's statement (price_change_reports.h).

#include "reports/screens/rep_range_dialog.h"

// Price changes by item.
class CRepChashierPriceByItemDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepChashierPriceByItemDlg(QWidget* parent = nullptr);
};

// Price changes by cashier.
class CRepChashierPriceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepChashierPriceDlg(QWidget* parent = nullptr);
};
