#pragma once
// The tax-invoice reports: the full tax invoices (bills the back office turned into one and
// bills of a till issuing them), the abbreviated ones and the cancelled abbreviated ones,
// day by day with each bill's stored amounts. Their statements come from the dialog's four
// ranges with every value bound; their own walk (tax_invoice_walk.h) writes the rows.

#include <optional>

#include "framework/core/app_context.h"
#include "reports/core/report_drill_down.h"
#include "reports/core/report_frame.h"

enum class TaxInvoiceReport { Full, Abbreviated, CancelledAbbreviated };

enum TaxInvoiceLevel { kTaxDayLevel = 0, kTaxInvoiceLevel = 1, kTaxCustomerLevel = 2 };
// Columns of the invoice band and of the customer band; the eight amounts stand in 3 to 10.
enum TaxInvoiceColumn {
    kTaxColDate = 1,
    kTaxColNumber = 2,  // the tax-invoice number (full, cancelled), the bill number (abbreviated)
    kTaxColDocNo = 3,
    kTaxColArCode = 1,
    kTaxColArName = 2,
    kTaxColFirstAmount = 3,
    kTaxColTotalAmount = 7,  // "SUM_TAX_AMOUNT": net owed (full) or total amount (abbreviated)
};
inline constexpr int kTaxAmountCount = 8;

// The dialog's ranges, in the order the statement takes them.
enum TaxInvoiceRange { kTaxRangeDate = 0, kTaxRangeTaxDate, kTaxRangeCustomer, kTaxRangeDocNo };

// The bills a report lists, the four ranges (the tax date filters the bill date too) and the
// order of the rows.
ReportRangeQuery TaxInvoiceRangeQuery(TaxInvoiceReport report);
// The report's key, title, page and bands, with its own walk.
ReportViewFrame TaxInvoiceViewFrame(TaxInvoiceReport report);
// The report's dialog: the four ranges, the customer list on the customer edits and, for
// the full report, the list of full tax invoices on the document numbers (the abbreviated
// reports' dialogs list their bills themselves).
ReportDialogFrame TaxInvoiceDialogFrame(TaxInvoiceReport report);
// The title's text key.
QString TaxInvoiceTitleKey(TaxInvoiceReport report);

// A click on a bill number (the invoice band's link column) shows the bill on the sale
// screen, a cancelled invoice's too (its cell carries cancelMark and a blank before the
// number); a click on a customer code shows the customer; every other click asks nothing.
std::optional<ReportDrillDown> TaxInvoiceDrillDown(TaxInvoiceReport report, int column, int level, const QString& text,
                                                   const QString& cancelMark);
