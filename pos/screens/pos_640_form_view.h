#pragma once
// The sale screen for small displays: the same till on the small form, which leaves out
// the date, the clock, the salesperson, the bill number, the totals by tax kind and the
// function buttons.

#include "pos/screens/pos_frm1.h"

class C640PosFormView : public CPOSFrm1 {
    Q_OBJECT
public:
    explicit C640PosFormView(QWidget* parent = nullptr);
};
