#pragma once
// The parameter dialogs of the closed-shift reports, one layout for the three and for the
// open-shift dialog: cashier, date, shift number with the shifts' look-up, shift code and
// machine, the options and the example picture.

#include "reports/screens/rep_range_dialog.h"

// Closed shifts by their money.
class CRepCloseWorkDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCloseWorkDlg(QWidget* parent = nullptr);
};

// Closed shifts by their sales.
class CRepCloseWorkForSaleDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCloseWorkForSaleDlg(QWidget* parent = nullptr);
};

// Closed shifts by their work counts.
class CRepCloseWorkForJobDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCloseWorkForJobDlg(QWidget* parent = nullptr);
};
