#pragma once
// The view every sale-line report is: the shared grouped view driven by its row of the
// member table, asking for its ranges when it first shows, and sending a click that leads
// somewhere to the main window as that form's command.

#include <optional>

#include "framework/forms/view_registry.h"
#include "reports/sales/core/sale_line_reports.h"
#include "reports/screens/rep_grouped_view.h"
#include "reports/screens/send_report_drill_down.h"

class CRepSaleLineView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepSaleLineView(SaleLineKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent = nullptr);

    SaleLineKey Key() const { return m_key; }
    void OnCallTrans(int column, int level, const QString& text) override;

private:
    SaleLineKey m_key;
    ViewHost m_host;
};
