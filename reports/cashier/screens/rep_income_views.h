#pragma once
// The cash handed in reports on the screen (menu commands 32909 to 32911): each asks for
// its ranges when it first shows, lists the hand-ins under its key with counted subtotals,
// and opens the cash-in form from a hand-in number and the shift form from a shift number.

#include "framework/forms/view_registry.h"
#include "reports/cashier/core/income_reports.h"
#include "reports/screens/rep_grouped_view.h"

class CRepIncomeView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepIncomeView(IncomeKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent = nullptr);

    void OnCallTrans(int column, int level, const QString& text) override;

private:
    ViewHost m_host;
};

class CRepIncomeByCashierView : public CRepIncomeView {
    Q_OBJECT
public:
    explicit CRepIncomeByCashierView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepIncomeByShiftView : public CRepIncomeView {
    Q_OBJECT
public:
    explicit CRepIncomeByShiftView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepIncomeByDeptView : public CRepIncomeView {
    Q_OBJECT
public:
    explicit CRepIncomeByDeptView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
