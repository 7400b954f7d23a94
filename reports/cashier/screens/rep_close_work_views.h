#pragma once
// The closed-shift reports on the screen (menu commands 10059, 10060 and 10058): one row
// per closed shift with its stored money, sales or work counts, page totals and the grand
// total. The shift number is a link column, but a click opens nothing.

#include "reports/screens/rep_grouped_view.h"

// Closed shifts by their money.
class CRepCloseWorkView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepCloseWorkView(QWidget* parent = nullptr);
};

// Closed shifts by their sales.
class CRepCloseWorkForSaleView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepCloseWorkForSaleView(QWidget* parent = nullptr);
};

// Closed shifts by their work counts.
class CRepCloseWorkForJobView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepCloseWorkForJobView(QWidget* parent = nullptr);
};
