#include "reports/profit/screens/rep_tax_invoice_view.h"

#include "framework/core/app_context.h"
#include "reports/profit/screens/rep_tax_invoice_dlg.h"

namespace {

CRepTaxReportView::DrillDown drillDownOf(TaxInvoiceReport report)
{
    return [report](int column, int level, const QString& text) {
        return TaxInvoiceDrillDown(report, column, level, text, App().GetText(QStringLiteral("MESS_POS_1")));
    };
}

}  // namespace

CRepTaxInvoiceView::CRepTaxInvoiceView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          TaxInvoiceViewFrame(TaxInvoiceReport::Full), [] { return std::make_unique<CRepTaxInvoiceDlg>(); }, host,
          drillDownOf(TaxInvoiceReport::Full), parent)
{
}

CRepTaxSubInvoiceView::CRepTaxSubInvoiceView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          TaxInvoiceViewFrame(TaxInvoiceReport::Abbreviated), [] { return std::make_unique<CRepTaxSubInvoiceDlg>(); },
          host, drillDownOf(TaxInvoiceReport::Abbreviated), parent)
{
}

CRepTaxSubInvoiceCancelView::CRepTaxSubInvoiceCancelView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          TaxInvoiceViewFrame(TaxInvoiceReport::CancelledAbbreviated),
          [] { return std::make_unique<CRepTaxSubInvoiceCancelDlg>(); }, host,
          drillDownOf(TaxInvoiceReport::CancelledAbbreviated), parent)
{
}
