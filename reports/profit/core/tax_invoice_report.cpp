/*
 * Builds whatever sets the three tax-invoice reports apart: the statement, the view's bands, the
 * dialog and the target of a click. TaxInvoiceRangeQuery supplies the dialog frame, whose edits
 * pair by position with the query's ranges, while the view frame makes the walk that writes the
 * rows. Bands, walk and drill-down agree only through the shared level and column numbers, so a
 * column moved in one has to move in the others. No state is kept between calls.
 */
#include "reports/profit/core/tax_invoice_report.h"

#include "framework/core/command_ids.h"
#include "reports/profit/core/tax_invoice_walk.h"

namespace {

constexpr char kTaxDateOneBound[] = "%s   %s ";
constexpr char kTaxDateTwoBounds[] = "%s   %s   %s   %s";

// Both date ranges test DocDate; only their condition keys tell them apart.
ReportRange taxDateRange(const char* fromKey, const char* toKey)
{
    return {RangeKind::Date,      QStringLiteral("DocDate"),       QLatin1String(fromKey),
            QLatin1String(toKey), QLatin1String(kTaxDateOneBound), QLatin1String(kTaxDateTwoBounds)};
}

// The order must match the field tables of the walk, which fills these columns by position from
// kTaxColFirstAmount on. TAX_AMOUNT, for example, is the fourth key, so it stands in column 3 + 3
// = 6 and receives the fourth stored field, TaxAmount.
QList<FrameColumn> taxAmountColumns()
{
    QList<FrameColumn> columns;
    for (const char* key : {"SUMITEM_AMOUNT", "DISCOUNT", "BEFORE_TAX_AMOUNT", "TAX_AMOUNT", "SUM_TAX_AMOUNT",
                            "EXCEPTIONTAX", "ZEROTAX", "TOTAL_SUM_AMOUNT"})
        columns << FrameColumn{QLatin1String(key), 250, 2};
    return columns;
}

// The unnamed first column takes index 0, which puts TAXDATE in column 1 and the number in column
// 2, as TaxInvoiceColumn has them. The abbreviated band ends there because its column 2 already
// holds the bill number.
FrameBand taxInvoiceBand(TaxInvoiceReport report)
{
    switch (report) {
    case TaxInvoiceReport::Full:
        return {{{QString(), 30}, {"TAXDATE", 300}, {"TAXNO", 400}, {"DOCNO", 600}}, 0};
    case TaxInvoiceReport::Abbreviated:
        return {{{QString(), 30}, {"TAXDATE", 300}, {"ABB_NO", 400}}, 0};
    case TaxInvoiceReport::CancelledAbbreviated:
        break;
    }
    return {{{QString(), 30}, {"TAXDATE", 300}, {"ABB_NO", 400}, {"DOCNO", 400}}, 0};
}

}  // namespace

QString TaxInvoiceTitleKey(TaxInvoiceReport report)
{
    switch (report) {
    case TaxInvoiceReport::Full:
        return QStringLiteral("45000");
    case TaxInvoiceReport::Abbreviated:
        return QStringLiteral("46000");
    case TaxInvoiceReport::CancelledAbbreviated:
        break;
    }
    return QStringLiteral("466001");
}

// Each base select ends inside its WHERE clause and each tail opens with ORDER BY, so the range
// conditions belong between the two. DocDate has to lead the order: the walk opens a new day
// whenever the date changes, and unsorted rows would repeat day headers and split their subtotals.
ReportRangeQuery TaxInvoiceRangeQuery(TaxInvoiceReport report)
{
    ReportRangeQuery query;
    switch (report) {
    case TaxInvoiceReport::Full:
        // IsCancel is not tested here, so cancelled full invoices come through too; the walk marks
        // them and leaves out their amounts.
        query.baseSelect = QStringLiteral("SELECT * FROM KXARInvoice  WHERE  PosStatus >= 2 ");
        query.tail = QStringLiteral(" ORDER BY DocDate,roworder,TaxNo,DocNo,ArCode ");
        break;
    case TaxInvoiceReport::Abbreviated:
        query.baseSelect = QStringLiteral("SELECT * FROM KXARInvoice  WHERE  IsCancel <> 1  AND  PosStatus = 1 ");
        query.tail = QStringLiteral(" ORDER BY DocDate,TaxNo,DocNo,ArCode ");
        break;
    case TaxInvoiceReport::CancelledAbbreviated:
        query.baseSelect = QStringLiteral("SELECT * FROM KXARInvoice  WHERE  IsCancel = 1  AND  PosStatus = 1 ");
        query.tail = QStringLiteral(" ORDER BY DocDate,TaxNo,DocNo,ArCode ");
        break;
    }
    // The positions must follow TaxInvoiceRange and the edits in TaxInvoiceDialogFrame.
    query.ranges = {
        taxDateRange("FROM_DATE", "TO_DATE"),
        taxDateRange("FROM_TAXDATE", "TO_TAXDATE"),
        {RangeKind::Code, QStringLiteral("ArCode"), QStringLiteral("FROM_AR_CODE"), QStringLiteral("TO_AR_CODE")},
        {RangeKind::Code, QStringLiteral("DocNo"), QStringLiteral("FROM_DOCNO"), QStringLiteral("TO_DOCNO")},
    };
    return query;
}

ReportViewFrame TaxInvoiceViewFrame(TaxInvoiceReport report)
{
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = report == TaxInvoiceReport::Full ? QStringLiteral("PosRepTax") : QStringLiteral("PosRepTaxSub");
    frame.title = {ReportTitle::Form::Key, TaxInvoiceTitleKey(report)};
    FrameBand customer{{{QString(), 60},
                        {QStringLiteral("AR_CODE"), report == TaxInvoiceReport::CancelledAbbreviated ? 240 : 250},
                        {QStringLiteral("AR_NAME"), 400}},
                       0};
    // With the blank, the code and the name in columns 0 to 2, the appended amounts start at
    // column 3, which is kTaxColFirstAmount.
    customer.columns << taxAmountColumns();
    // A band's position is its level: day 0, invoice 1, customer 2.
    frame.bands = {{{{QStringLiteral("DOCDATE"), 300}}, 0}, taxInvoiceBand(report), customer};
    frame.userDefineTable = QStringLiteral("KXARInvoice");
    // The full report reads the customer's name from the bill itself; the other two look it up by
    // code for each bill.
    if (report != TaxInvoiceReport::Full)
        frame.preloadedNames = {ArNameLookup()};
    // The report is captured by value because the frame calls this after the function has
    // returned.
    frame.makeWalk = [report](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals) {
        return std::make_unique<CTaxInvoiceWalk>(report, sink, names, std::move(text), decimals);
    };
    return frame;
}

std::optional<ReportDrillDown> TaxInvoiceDrillDown(TaxInvoiceReport report, int column, int level, const QString& text,
                                                   const QString& cancelMark)
{
    QString value = text.trimmed();
    // An empty cell names no bill or customer, so it opens nothing.
    if (value.isEmpty())
        return std::nullopt;
    // The abbreviated report shows the bill number in column 2, the other two in column 3.
    const int billColumn = report == TaxInvoiceReport::Abbreviated ? kTaxColNumber : kTaxColDocNo;
    if (level == kTaxInvoiceLevel && column == billColumn) {
        // A cancelled invoice's cell reads the mark, a blank and the number: the bill is the number.
        const QString marked = cancelMark + u' ';
        // The mark has to be the text the walk put before the number. With a mark "X", the cell "X
        // 1001" yields "1001"; a cell without the mark is used as it stands.
        if (!cancelMark.isEmpty() && value.startsWith(marked))
            value = value.mid(marked.size()).trimmed();
        return ReportDrillDown{kCmdFrontStoreSale, {QStringLiteral("DocNo"), value}};
    }
    // The level is tested as well as the column, since column 1 is the customer code in this band
    // but the date in the invoice band. Sum rows share this level, but the walk gives them no
    // code, so the empty test above has already dropped them.
    if (level == kTaxCustomerLevel && column == kTaxColArCode)
        return ReportDrillDown{kCmdCustomersAndMembers, {QStringLiteral("Code"), value}};
    return std::nullopt;
}

ReportDialogFrame TaxInvoiceDialogFrame(TaxInvoiceReport report)
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, TaxInvoiceTitleKey(report)};
    frame.baseTable = QStringLiteral("KXARInvoice");
    frame.query = TaxInvoiceRangeQuery(report);
    RangeEdit customer{RangeEditKind::Link, QStringLiteral("MasterFrmArCodeConfig")};
    RangeEdit document{RangeEditKind::Link};
    if (report == TaxInvoiceReport::Full)
        document.browseConfig = QStringLiteral("TransFrmTaxInvoiceConfig");
    document.chosenColumn = QStringLiteral("DocNo");
    // One edit per range, in the order of the query's ranges: two dates, customer, document
    // number.
    frame.edits = {RangeEdit{RangeEditKind::Date}, RangeEdit{RangeEditKind::Date}, customer, document};
    switch (report) {
    case TaxInvoiceReport::Full:
        frame.pictureFile = QStringLiteral("InvoiceRepTax.jpg");
        break;
    case TaxInvoiceReport::Abbreviated:
        frame.pictureFile = QStringLiteral("InvoiceRepTaxSub.jpg");
        break;
    case TaxInvoiceReport::CancelledAbbreviated:
        frame.pictureFile = QStringLiteral("InvoiceCancelRepTax.jpg");
        break;
    }
    return frame;
}
