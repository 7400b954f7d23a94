/*
 * Builds the three tax-invoice views from one frame function, a matching dialog and a click
 * handler bound to the report. A click reaches the handler through CRepTaxReportView, which passes
 * the answer on to the host given here.
 */
#include "reports/profit/screens/rep_tax_invoice_view.h"

#include "framework/core/app_context.h"
#include "reports/profit/screens/rep_tax_invoice_dlg.h"

namespace {

// The report is captured by value because the handler lives as long as the view. The message text
// is fetched at the click and not when the view is built.
CRepTaxReportView::DrillDown taxDrillDownOf(TaxInvoiceReport report)
{
    return [report](int column, int level, const QString& text) {
        return TaxInvoiceDrillDown(report, column, level, text, App().GetText(QStringLiteral("MESS_POS_1")));
    };
}

}  // namespace

CRepTaxInvoiceView::CRepTaxInvoiceView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          TaxInvoiceViewFrame(TaxInvoiceReport::Full), [] { return std::make_unique<CRepTaxInvoiceDlg>(); }, host,
          taxDrillDownOf(TaxInvoiceReport::Full), parent)
{
}

CRepTaxSubInvoiceView::CRepTaxSubInvoiceView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          TaxInvoiceViewFrame(TaxInvoiceReport::Abbreviated), [] { return std::make_unique<CRepTaxSubInvoiceDlg>(); },
          host, taxDrillDownOf(TaxInvoiceReport::Abbreviated), parent)
{
}

// The same report value must go to the frame and the drill-down, and the dialog must be the
// cancelled one, whose look-up lists cancelled bills.
CRepTaxSubInvoiceCancelView::CRepTaxSubInvoiceCancelView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          TaxInvoiceViewFrame(TaxInvoiceReport::CancelledAbbreviated),
          [] { return std::make_unique<CRepTaxSubInvoiceCancelDlg>(); }, host,
          taxDrillDownOf(TaxInvoiceReport::CancelledAbbreviated), parent)
{
}
