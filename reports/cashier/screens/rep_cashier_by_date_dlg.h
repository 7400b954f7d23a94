#pragma once
// The parameter dialog of the cashiers' daily collection: a from and a to edit per range
// (dates, then drop-downs of the cashiers, shifts, salespeople, machines and departments),
// the report options and the example picture. Start builds the statement
// (cashier_daily_collection.h) and its condition lines from what the edits hold.

#include "reports/screens/rep_range_dialog.h"

// The example picture, in the report folder.
inline constexpr char kCashierByDatePictureFile[] = "POSRepCashier_ByDate.jpg";

class CRepCashierByDateDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCashierByDateDlg(QWidget* parent = nullptr);
};
