#pragma once
// The gross-profit report views, one class per report (the project and sale-area views
// open from no menu): each asks for its ranges when it opens and on F5, lists the sale
// lines by its key with cost, profit and percentage, and prints its conditions under the
// heading of the family. A click on a bill or item number opens nothing.

#include "framework/forms/view_registry.h"
#include "reports/profit/core/gross_profit_report.h"
#include "reports/screens/rep_grouped_view.h"

class CRepProfitView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepProfitView(GrossProfitMember member, DialogMaker makeDialog, QWidget* parent = nullptr);
};

class CRepProfitBrandCodeView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitBrandCodeView(QWidget* parent = nullptr);
};

class CRepProfitCustGroupView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitCustGroupView(QWidget* parent = nullptr);
};

class CRepProfitDepartCodeView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitDepartCodeView(QWidget* parent = nullptr);
};

class CRepProfitDocDateView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitDocDateView(QWidget* parent = nullptr);
};

class CRepProfitGroupView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitGroupView(QWidget* parent = nullptr);
};

class CRepProfitItemView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitItemView(QWidget* parent = nullptr);
};

class CRepProfitProjectCodeView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitProjectCodeView(QWidget* parent = nullptr);
};

class CRepProfitSaleAreaView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitSaleAreaView(QWidget* parent = nullptr);
};

class CRepProfitSaleCodeView : public CRepProfitView {
    Q_OBJECT
public:
    explicit CRepProfitSaleCodeView(QWidget* parent = nullptr);
};

// Registers the nine views with the main window's view registry.
void RegisterGrossProfitReports(CViewRegistry& views);
