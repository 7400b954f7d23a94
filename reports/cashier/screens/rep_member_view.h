#pragma once
// The premium redemption report on the screen (menu command 10068): the redemption lines
// member by member with the points and value they used, a subtotal per member, page
// summaries and a grand total. It always shows its own layout; no drill-down.

#include "reports/screens/rep_grouped_view.h"

class CRepMemberView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepMemberView(QWidget* parent = nullptr);
};
