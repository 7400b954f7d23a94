#pragma once
// The members' bills with their point counters on the screen (menu command 10069):
// portrait, a member header, the member's bills and a subtotal per member; no page
// summary, no grand total, no drill-down.

#include "reports/screens/rep_grouped_view.h"

class CRepMemberPointView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepMemberPointView(QWidget* parent = nullptr);
};
