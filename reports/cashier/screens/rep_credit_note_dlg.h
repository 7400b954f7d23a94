#pragma once
// The parameter dialog of the goods returns report: date, return number (with the returns'
// browse list), cashier and department ranges, the options and the example picture.

#include "reports/screens/rep_range_dialog.h"

class CRepCreditNoteDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCreditNoteDlg(QWidget* parent = nullptr);
};
