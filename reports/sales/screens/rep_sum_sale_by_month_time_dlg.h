#pragma once
// The conditions of the sales by hour of the day per cashier and month: cashiers,
// months of any year (a first month required), and the start and end times.

#include "reports/sales/screens/hour_slot_dialog.h"

class CRepSumSaleByMonthTimeDlg : public CHourSlotDialog {
    Q_OBJECT
public:
    explicit CRepSumSaleByMonthTimeDlg(QWidget* parent = nullptr);
};
