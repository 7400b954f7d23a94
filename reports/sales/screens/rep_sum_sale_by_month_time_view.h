#pragma once
// The sales by hour of the day per cashier and month (menu command 32944).

#include "reports/sales/screens/hour_slot_view.h"

class CRepSumSaleByMonthTimeView : public CHourSlotView {
    Q_OBJECT
public:
    explicit CRepSumSaleByMonthTimeView(QWidget* parent = nullptr);
};
