#pragma once
// The return coupons on the screen (command 32943): asks for its ranges and status when
// it opens and on F5, lists the coupons with their value, value used and remaining and
// their status, and a closing count. Clicks open nothing.

#include "reports/screens/rep_grouped_view.h"

class CRepCNCouponView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepCNCouponView(QWidget* parent = nullptr);
};
