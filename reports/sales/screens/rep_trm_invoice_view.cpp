/*
 * Runs the bills report over two rowsets: the base's rowset of bills and, when asked for, a second
 * one of their lines. ShowParameterDialog settles whether lines are wanted, OpenReportData opens
 * both rowsets and loads the names, and RunProcess walks them into the view and then frees it all.
 */
#include "reports/sales/screens/rep_trm_invoice_view.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/preview/kx_rep_process_dlg.h"
#include "reports/sales/screens/rep_trm_invoice_dlg.h"
#include "reports/screens/report_view_sink.h"

CRepTRMInvoiceView::CRepTRMInvoiceView(const ViewHost& host, QWidget* parent)
    : CRepGroupedView(
          BillsWithLinesViewFrame(false), [] { return std::make_unique<CRepTRMInvoiceDlg>(); }, parent),
      m_host(host),
      m_lines(&App().MainDataSource)
{
}

CRepTRMInvoiceView::~CRepTRMInvoiceView()
{
    // The walk goes before the rowset it may read from is closed.
    m_walk.reset();
    if (m_lines.IsOpen())
        m_lines.Close();
}

int CRepTRMInvoiceView::ShowParameterDialog()
{
    // Made here instead of through the base's maker, because the check box has to be read once the
    // dialog is accepted. A cancelled dialog leaves the earlier choice and bands untouched.
    CRepTRMInvoiceDlg dialog;
    if (!RunParameterDialog(dialog))
        return 0;
    m_showLines = dialog.ShowLines();
    // The bands depend on the choice, so they are set again after each accepted dialog.
    SetFrameBands(BillsWithLinesViewFrame(m_showLines).bands);
    return 1;
}

int CRepTRMInvoiceView::OpenReportData()
{
    if (m_lines.IsOpen())
        m_lines.Close();
    // The names are read before the walks hold the connection.
    m_names = std::make_unique<CNameLookups>(App().MainDataSource);
    m_names->Preload(BillsCashierNames());
    if (m_showLines)
        m_names->Preload(ItemNameLookup());
    // Also 0 when there are no bills, so the lines are not queried for an empty report.
    if (!CRepGroupedView::OpenReportData())
        return 0;
    if (!m_showLines)
        return 1;
    // Derived from the bills' own statement, so both rowsets follow the same ranges.
    const CReportStatement lines = BillLinesStatement(ReportStatement());
    if (!m_lines.OpenForward(lines.sql, lines.values)) {
        ShowMessage(App().MainDataSource.lastError());
        return 0;
    }
    return 1;
}

void CRepTRMInvoiceView::RunProcess(CKXRepProcessDlg* progress)
{
    if (progress != nullptr)
        progress->SetProcessRange(0, Rowset().GetRecordCount());
    CReportWaitCursor wait;
    m_sink = std::make_unique<CReportViewSink>(*this, progress);
    if (!m_names)
        m_names = std::make_unique<CNameLookups>(App().MainDataSource);
    m_walk = std::make_unique<CBillsWithLinesWalk>(*m_sink, *m_names, AppKeyText(), Frame().rows.decimals);
    m_walk->Run(Rowset(), m_showLines ? &m_lines : nullptr);
    m_billCount = m_walk->BillCount();
    // The walk was built on the names and the sink, so it is released before them.
    m_walk.reset();
    m_names.reset();
    m_sink.reset();
    if (m_lines.IsOpen())
        m_lines.Close();
    AddConditionRows(ConditionLines());
}

void CRepTRMInvoiceView::OnAddPageSummery()
{
    // There is a walk only while RunProcess runs; at other times no summary is added.
    if (m_walk)
        m_walk->AddPageSummary();
}

void CRepTRMInvoiceView::OnCallTrans(int column, int level, const QString& text)
{
    SendReportDrillDown(m_host, BillsWithLinesDrillDown(column, level, text));
}
