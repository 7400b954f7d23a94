#pragma once
// The held bills on the screen (command 10067): asks for its ranges when it opens and on
// F5, lists the held bills with their page summaries and closing total, portrait, always
// in the program's own layout. Clicks open nothing.

#include "reports/screens/rep_grouped_view.h"

class CRepHoldBillView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepHoldBillView(QWidget* parent = nullptr);
};
