#pragma once
// The sales-ranking report views, one class per report: each asks for its ranges when it
// opens and on F5 and lists the items in the order the statement ranked them, with a
// header and subtotal per key (none in the item report), page summaries, the grand total
// and the conditions. A click opens nothing.

#include "framework/forms/view_registry.h"
#include "reports/profit/core/sales_ranking_report.h"
#include "reports/screens/rep_grouped_view.h"

class CRepSortView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepSortView(SalesRankingMember member, DialogMaker makeDialog, QWidget* parent = nullptr);
};

class CRepSortArView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortArView(QWidget* parent = nullptr);
};

class CRepSortBrandView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortBrandView(QWidget* parent = nullptr);
};

class CRepSortCashierView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortCashierView(QWidget* parent = nullptr);
};

class CRepSortDepartView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortDepartView(QWidget* parent = nullptr);
};

class CRepSortGroupView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortGroupView(QWidget* parent = nullptr);
};

class CRepSortItemView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortItemView(QWidget* parent = nullptr);
};

class CRepSortSaleView : public CRepSortView {
    Q_OBJECT
public:
    explicit CRepSortSaleView(QWidget* parent = nullptr);
};

// Registers the seven views with the main window's view registry.
void RegisterSalesRankingReports(CViewRegistry& views);
