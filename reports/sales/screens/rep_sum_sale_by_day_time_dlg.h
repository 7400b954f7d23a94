#pragma once
// The conditions of the sales by hour of the day per cashier and day: cashiers,
// dates, and the start and end times.

#include "reports/sales/screens/hour_slot_dialog.h"

class CRepSumSaleByDayTimeDlg : public CHourSlotDialog {
    Q_OBJECT
public:
    explicit CRepSumSaleByDayTimeDlg(QWidget* parent = nullptr);
};
