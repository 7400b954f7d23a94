#pragma once
// The seven reports of sale lines with their bill time, each grouped by one key (menu
// commands 10103 to 10109). The brand report always shows its own layout; the customer and
// item-group reports share the saved layout of the brand report's key.

#include "reports/sales/screens/rep_time_view.h"

class CViewRegistry;

// Sale lines by customer.
class CRepTimeByArView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeByArView(QWidget* parent = nullptr);
};

// Sale lines by item brand.
class CRepTimeByBrandView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeByBrandView(QWidget* parent = nullptr);
};

// Sale lines by cashier.
class CRepTimeByCashierView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeByCashierView(QWidget* parent = nullptr);
};

// Sale lines by department.
class CRepTimeByDepeartView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeByDepeartView(QWidget* parent = nullptr);
};

// Sale lines by item group.
class CRepTimeByGroupView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeByGroupView(QWidget* parent = nullptr);
};

// Sale lines by item.
class CRepTimeByItemView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeByItemView(QWidget* parent = nullptr);
};

// Sale lines by salesperson.
class CRepTimeBySaleView : public CRepTimeView {
    Q_OBJECT
public:
    explicit CRepTimeBySaleView(QWidget* parent = nullptr);
};

// Registers the seven views and the two sales-by-hour views by class name.
void RegisterSalesTimeReports(CViewRegistry& views);
