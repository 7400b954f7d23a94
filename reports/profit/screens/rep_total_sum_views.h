/*
 * Declares a thin view class for each summary, so that each can be created by its class name;
 * asking, listing and click handling are inherited from CRepTaxReportView.
 */
#pragma once
// The goods-sales summaries with the VAT split on the screen, one view per key (menu
// commands 32933 to 32938, 32940 and 32941), and the summary by item (32939). None has a
// drill-down.

#include "reports/profit/screens/rep_tax_report_view.h"

class CRepTotalSumByDateView : public CRepTaxReportView {
    Q_OBJECT
public:
    // The default host is a temporary that ends with the call; this is allowed because the base
    // class stores a copy. A view built without a host can still show its report, since no click
    // handler needs one.
    explicit CRepTotalSumByDateView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumByDepartView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumByDepartView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumCashierView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumCashierView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumSaleView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumSaleView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumByGroupView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumByGroupView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumByArTypeView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumByArTypeView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumByBrandView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumByBrandView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTotalSumByItemGroupView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumByItemGroupView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Stands apart from the keyed views: its frame and its dialog come from the by-item functions, not
// from a VatSplitMember value.
class CRepTotalSumByItemView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTotalSumByItemView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
