#pragma once
// The item-sales summaries on the screen, one view per report (menu commands 10091-10099):
// each asks for its ranges when it opens and on F5, then shows its items per key with
// subtotals, page summaries, the grand total and the report's conditions. A click on the
// report opens nothing.

#include "framework/forms/view_registry.h"
#include "reports/sales/core/item_sales_summary.h"
#include "reports/screens/rep_grouped_view.h"

// What the nine views share: the member's descriptor and the ranges asked for as soon as
// the window is up.
class CRepSumView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepSumView(ItemSalesSummaryKey key, DialogMaker makeDialog, QWidget* parent = nullptr);
};

class CRepSumByArView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByArView(QWidget* parent = nullptr);
};

class CRepSumByArTypeView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByArTypeView(QWidget* parent = nullptr);
};

class CRepSumByBrandView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByBrandView(QWidget* parent = nullptr);
};

class CRepSumCashierView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumCashierView(QWidget* parent = nullptr);
};

// Its header shows the date alone.
class CRepSumByDateView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByDateView(QWidget* parent = nullptr);
};

class CRepSumByDepartView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByDepartView(QWidget* parent = nullptr);
};

class CRepSumByGroupView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByGroupView(QWidget* parent = nullptr);
};

// All items without groups, closed by a subtotal over all rows.
class CRepSumByItemView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumByItemView(QWidget* parent = nullptr);
};

class CRepSumSaleView : public CRepSumView {
    Q_OBJECT
public:
    explicit CRepSumSaleView(QWidget* parent = nullptr);
};

// Registers the nine views by class name.
void RegisterItemSalesSummaryReports(CViewRegistry& views);
