#pragma once
// The price comparison on the screen (command 32931): asks for its ranges and price level
// when it opens and on F5, shows each item with its bands' till and back-office prices.
// Clicks open nothing.

#include "reports/screens/rep_grouped_view.h"

class CRepComparePriceView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepComparePriceView(QWidget* parent = nullptr);
};
