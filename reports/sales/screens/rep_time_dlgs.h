#pragma once
// The parameter dialogs of the reports of sale lines with their bill time, one per report:
// the frame's range dialog on the member's title, picture and ranges (bill_time_reports.h).

#include "reports/screens/rep_range_dialog.h"

// Sale lines by customer.
class CRepTimeByArDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeByArDlg(QWidget* parent = nullptr);
};

// Sale lines by item brand.
class CRepTimeByBrandDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeByBrandDlg(QWidget* parent = nullptr);
};

// Sale lines by cashier.
class CRepTimeByCashierDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeByCashierDlg(QWidget* parent = nullptr);
};

// Sale lines by department.
class CRepTimeByDepeartDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeByDepeartDlg(QWidget* parent = nullptr);
};

// Sale lines by item group.
class CRepTimeByGroupDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeByGroupDlg(QWidget* parent = nullptr);
};

// Sale lines by item.
class CRepTimeByItemDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeByItemDlg(QWidget* parent = nullptr);
};

// Sale lines by salesperson.
class CRepTimeBySaleDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTimeBySaleDlg(QWidget* parent = nullptr);
};
