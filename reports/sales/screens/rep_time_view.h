#pragma once
// The shared view of the seven reports of sale lines with their bill time: the frame's
// grouped view on the member's descriptor (bill_time_reports.h). It asks for its ranges
// when it opens and on F5; a click on the report does nothing.

#include "reports/sales/core/bill_time_reports.h"
#include "reports/screens/rep_grouped_view.h"

class CRepTimeView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepTimeView(BillTimeKey key, DialogMaker makeDialog, QWidget* parent = nullptr);
};
