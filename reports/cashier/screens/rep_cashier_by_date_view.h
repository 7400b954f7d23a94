#pragma once
// The cashiers' daily collection on the screen (menu command 10057): asks for its ranges
// when it opens and on F5, shows the bills by date and cashier with their subtotals, page
// summaries and grand total, and the report's conditions at the end. A click on a bill
// number shows that bill on the sale screen. It never takes a user's layout.

#include "framework/forms/view_registry.h"
#include "reports/screens/rep_grouped_view.h"

class CRepCashierByDateView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepCashierByDateView(const ViewHost& host = {}, QWidget* parent = nullptr);

    void OnCallTrans(int column, int level, const QString& text) override;

private:
    ViewHost m_host;
};
