#pragma once
// The parameter dialog of the held bills: bill dates, expiry dates, then drop-downs of the
// cashiers, shifts, salespeople and machines (the machine's code is what the range
// compares), the report options and the example picture.

#include "reports/screens/rep_range_dialog.h"

// The example picture, in the report folder.
inline constexpr char kHoldBillPictureFile[] = "RepHoldBill.jpg";

class CRepHoldBillDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepHoldBillDlg(QWidget* parent = nullptr);
};
