#pragma once
// The parameter dialogs of the item-sales summaries, one per report: a from and a to edit
// per range (dates, the report's own key or the departments, quantities and amounts as
// number edits with two decimals, items with their browse list, cashiers or departments),
// the report options and the example picture. Start builds the statement of
// item_sales_summary.h with every typed value bound, and its condition lines.

#include "reports/screens/rep_range_dialog.h"

// By customer; the customer edits browse the customer list.
class CRepSumByArDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByArDlg(QWidget* parent = nullptr);
};

class CRepSumByArTypeDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByArTypeDlg(QWidget* parent = nullptr);
};

class CRepSumByBrandDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByBrandDlg(QWidget* parent = nullptr);
};

class CRepSumCashierDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumCashierDlg(QWidget* parent = nullptr);
};

class CRepSumByDateDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByDateDlg(QWidget* parent = nullptr);
};

class CRepSumByDepartDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByDepartDlg(QWidget* parent = nullptr);
};

class CRepSumByGroupDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByGroupDlg(QWidget* parent = nullptr);
};

// By item: dates, quantities, departments, items, amounts, cashiers.
class CRepSumByItemDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumByItemDlg(QWidget* parent = nullptr);
};

// By salesperson: its last range is the department, and it ends with no warning line.
class CRepSumSaleDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSumSaleDlg(QWidget* parent = nullptr);
};
