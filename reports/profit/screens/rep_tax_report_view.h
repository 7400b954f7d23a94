#pragma once
// A tax report on the screen: asks for its ranges when it first shows and on F5, walks
// its rows, and answers a click with the form its drill-down names (none for the goods
// summaries).

#include <functional>
#include <optional>

#include "framework/forms/view_registry.h"
#include "reports/profit/core/tax_invoice_report.h"
#include "reports/screens/rep_grouped_view.h"

class CRepTaxReportView : public CRepGroupedView {
    Q_OBJECT
public:
    using DrillDown = std::function<std::optional<ReportDrillDown>(int column, int level, const QString& text)>;

    CRepTaxReportView(ReportViewFrame frame, DialogMaker makeDialog, const ViewHost& host, DrillDown drillDown = {},
                      QWidget* parent = nullptr);

    void OnCallTrans(int column, int level, const QString& text) override;

private:
    ViewHost m_host;
    DrillDown m_drillDown;
};
