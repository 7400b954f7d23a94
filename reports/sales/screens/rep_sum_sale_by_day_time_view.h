#pragma once
// The sales by hour of the day per cashier and day (menu command 10100).

#include "reports/sales/screens/hour_slot_view.h"

class CRepSumSaleByDayTimeview : public CHourSlotView {
    Q_OBJECT
public:
    explicit CRepSumSaleByDayTimeview(QWidget* parent = nullptr);
};
