#pragma once
// The parameter dialogs of the cash handed in reports: one layout for the three (date,
// hand-in number, department, shift and cashier ranges, the options, the example picture),
// each with its member's title, picture and order.

#include "reports/cashier/core/income_reports.h"
#include "reports/screens/rep_range_dialog.h"

class CRepIncomeDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepIncomeDlg(IncomeKey key, QWidget* parent = nullptr);
};

class CRepIncomeByCashierDlg : public CRepIncomeDlg {
    Q_OBJECT
public:
    explicit CRepIncomeByCashierDlg(QWidget* parent = nullptr);
};

class CRepIncomeByShiftDlg : public CRepIncomeDlg {
    Q_OBJECT
public:
    explicit CRepIncomeByShiftDlg(QWidget* parent = nullptr);
};

class CRepIncomeByDeptDlg : public CRepIncomeDlg {
    Q_OBJECT
public:
    explicit CRepIncomeByDeptDlg(QWidget* parent = nullptr);
};
