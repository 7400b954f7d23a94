#pragma once
// The front-store bills with their lines on the screen (menu command 10110): asks for its
// ranges when it opens and on F5; the bills in runs of one shift with their payment split,
// each bill's lines when the dialog asked for them, and the run, page and report totals.
// A click on a bill number shows that bill on the sale screen.

#include <memory>

#include "framework/forms/view_registry.h"
#include "platform/db/zoledb.h"
#include "reports/sales/core/rep_trm_invoice_report.h"
#include "reports/screens/rep_grouped_view.h"

class CReportViewSink;

class CRepTRMInvoiceView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceView(const ViewHost& host = {}, QWidget* parent = nullptr);
    ~CRepTRMInvoiceView() override;

    int ShowParameterDialog() override;
    int OpenReportData() override;
    void RunProcess(CKXRepProcessDlg* progress) override;
    void OnAddPageSummery() override;
    void OnCallTrans(int column, int level, const QString& text) override;

    bool ShowsLines() const { return m_showLines; }
    int BillCount() const { return m_billCount; }

private:
    ViewHost m_host;
    bool m_showLines = false;
    int m_billCount = 0;
    CZRowset m_lines;
    std::unique_ptr<CNameLookups> m_names;
    std::unique_ptr<CReportViewSink> m_sink;
    std::unique_ptr<CBillsWithLinesWalk> m_walk;
};
