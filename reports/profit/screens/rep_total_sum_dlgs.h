#pragma once
// The parameter dialogs of the goods-sales summaries: staff ranges (date, department,
// salesperson, cashier) for the date, department, cashier and salesperson summaries,
// customer ranges (date, customer type, customer group) for the customer group and type,
// item ranges (date, item, brand, item group) for the brand, item group and item.

#include "reports/screens/rep_range_dialog.h"

class CRepTotalSumByDateDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByDateDlg(QWidget* parent = nullptr);
};

class CRepTotalSumByDepartDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByDepartDlg(QWidget* parent = nullptr);
};

class CRepTotalSumCashierDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumCashierDlg(QWidget* parent = nullptr);
};

class CRepTotalSumSaleDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumSaleDlg(QWidget* parent = nullptr);
};

class CRepTotalSumByGroupDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByGroupDlg(QWidget* parent = nullptr);
};

class CRepTotalSumByArTypeDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByArTypeDlg(QWidget* parent = nullptr);
};

class CRepTotalSumByBrandDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByBrandDlg(QWidget* parent = nullptr);
};

class CRepTotalSumByItemGroupDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByItemGroupDlg(QWidget* parent = nullptr);
};

class CRepTotalSumByItemDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTotalSumByItemDlg(QWidget* parent = nullptr);
};
