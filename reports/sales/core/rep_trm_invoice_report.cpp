/*
 * Lists the front-store bills with their payment split and, if asked, their lines, from two
 * statements read side by side. BillLinesStatement wraps the finished bills' statement as a
 * subquery, so the lines belong to the same bills and arrive in the same order. Run takes one bill
 * at a time, starts a header when the shift changes, and lets AddLines use up the second rowset
 * while its bill number matches. Every bill goes into three tallies, for the shift run, the page
 * and the report, which close at different moments.
 */
#include "reports/sales/core/rep_trm_invoice_report.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/stored_value.h"
#include "platform/db/zoledb.h"
#include "reports/core/bill_links.h"

namespace {

constexpr int kWeight = 400;

// The bills' columns, named rather than every column of the bill, so a year of bills is
// read at the pace of the bare statement.
constexpr char kBillsSelect[] =
    "SELECT DocDate, DocNo, CashierCode, ShiftCode, DiscountAmount, SumCashAmount, ChangeAmount, CreditBaseAmount,"
    " ChargeAmount, SumCreditAmount, COUPONGAMOUNT FROM KXARInvoice Where IsCancel = 0 AND POSStatus in(1,2) ";
// BillLinesStatement looks for exactly this text at the end of the bills' statement and cuts it
// off, so it must stay the query's whole tail, spaces included.
constexpr char kBillsOrder[] = " ORDER BY DocDate, DocNo, CashierCode, ShiftCode ";

// Indexes both kBillFields and m_billColumns, so the orders must agree: kCash is 5 and
// kBillFields[5] is SumCashAmount.
enum BillField { kDocDate, kDocNo, kCashier, kShift, kDiscount, kCash, kChange, kCard, kCharge, kCredit, kCoupon };
const char* const kBillFields[] = {"DocDate",        "DocNo",           "CashierCode",  "ShiftCode",
                                   "DiscountAmount", "SumCashAmount",   "ChangeAmount", "CreditBaseAmount",
                                   "ChargeAmount",   "SumCreditAmount", "COUPONGAMOUNT"};

// Places in the select list of BillLinesStatement, counted from zero. AddLines reads by place and
// not by name, so a change to that list must be made here too.
enum LineField { kLineDocNo, kLineItem, kLineUnit, kLineQty, kLinePrice, kLineDiscount, kLineAmount };

// A drop-down of the code table that also looks up the till configuration's list; the
// picked row's column chooses the entry.
RangeEdit tillCode(const char* select, const char* columns, const char* chosen)
{
    return CodeTableLookUpRangeEdit(select, columns, "TransFrmPosConfig", chosen);
}

}  // namespace

ReportRangeQuery BillsWithLinesRangeQuery()
{
    ReportRangeQuery query;
    query.baseSelect = QLatin1String(kBillsSelect);
    // The order is that of BillsWithLinesRange, and the dialog's edits follow it as well; a new
    // range needs its place in all three.
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
        {RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
        {RangeKind::Code, "ShiftCode", "FROM_SHIFT", "TO_SHIFT"},
        {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE"},
        {RangeKind::Code, "MachineNo", "FROM_MACHINE_CODE", "TO_MACHINE_CODE", {}, "%s   %s  %s   %s"},
        {RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE"},
    };
    query.tail = QLatin1String(kBillsOrder);
    return query;
}

ReportDialogFrame BillsWithLinesDialogFrame()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("48000")};
    frame.baseTable = QStringLiteral("KXARInvoice");
    frame.query = BillsWithLinesRangeQuery();
    // Matched to the ranges by position: the first KXSale list serves CashierCode, the second
    // SaleCode.
    frame.edits = {
        RangeEdit{RangeEditKind::Date},
        PickListEdit("SELECT * FROM KXSale"),
        tillCode("SELECT * FROM TRmShift", "", "ShiftCode"),
        PickListEdit("SELECT * FROM KXSale"),
        tillCode("SELECT * FROM TRmMachine", "MACHINE_NO$Machine no.,MachineNo,100^MACHINE_CODE$Machine code,MachineCode,200", "MachineNo"),
        PickListEdit("SELECT * FROM KXDepartment"),
    };
    frame.pictureFile = QLatin1String(kBillsWithLinesPictureFile);
    return frame;
}

ReportViewFrame BillsWithLinesViewFrame(bool showLines)
{
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = QStringLiteral("PosRepTRMInvoice");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("48000")};
    // The unnamed column is number 0, so DOCDATE is 1 as in kBillColDate, and the eight summed
    // amounts fill 4 to 11. AddBill and PutTally write by these numbers.
    frame.bands = {{{{"CASHINER_CODE", 400}, {"SALE_NAME", 500}, {"ShiftCode", 200}}, 0},
                   {{{QString(), 30},
                     {"DOCDATE", 200},
                     {"DOCNO", 250},
                     {"BILL_DISC", 250, 2},
                     {"RECEIPT_CASH", 250, 2},
                     {"SMALL_CHANGE", 250, 2},
                     {"TOTAL_AMOUNT", 250, 2},
                     {"CREDIT_AMOUNT", 250, 2},
                     {"CHARGE_AMOUNT", 250, 2},
                     {"SUM_CHARGE_AMOUNT", 250, 2},
                     {"COUPON_AMOUNT", 250, 2},
                     {"SUM", 300, 2}},
                    0}};
    // Has to be the third band, as kBillsLineLevel is 2. AddLines fills its columns 1 to 7, so Run
    // should be given lines only when the frame was made with showLines.
    if (showLines)
        frame.bands << FrameBand{{{QString(), 100},
                                  {"ITEM_CODE", 300},
                                  {"ITEMNAME", 400},
                                  {"ITEMQTY", 250, 2},
                                  {"UNITNAME", 300, 2},
                                  {"PRICE", 300, 2},
                                  {"DISCOUNTM", 300, 2},
                                  {"AMOUNT", 300, 2}},
                                 0};
    frame.userDefineTable = QStringLiteral("KXARInvoice");
    frame.loadsUserLayout = false;
    return frame;
}

CReportStatement BillLinesStatement(const CReportStatement& bills)
{
    const QString order = QLatin1String(kBillsOrder);
    // Lines can be derived only from a statement with the known start and end; any other gives a
    // statement with empty SQL.
    if (!bills.sql.startsWith(QLatin1String(kBillsSelect)) || !bills.sql.endsWith(order))
        return {};
    CReportStatement lines;
    // The inner ORDER BY is cut off because some engines refuse it in a subquery and it would not
    // order the outer result. The bills' conditions appear once and no parameter is added, so the
    // bound values fit unchanged.
    lines.sql = QStringLiteral(
                    "SELECT s.DocNo, s.ItemCode, s.UnitCode, s.Qty, s.Price, s.DiscountWord, s.Amount"
                    " FROM KXArInvoiceSub s INNER JOIN (%1) b ON b.DocNo = s.DocNo WHERE s.IsCancel = 0"
                    " ORDER BY b.DocDate, b.DocNo, s.ItemCode, s.LineNumber")
                    .arg(bills.sql.chopped(order.size()));
    lines.values = bills.values;
    return lines;
}

NameLookup BillsCashierNames() { return {QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name")}; }

std::optional<ReportDrillDown> BillsWithLinesDrillDown(int column, int level, const QString& text)
{
    return BillLinkDrillDown({kBillsBillLevel, kBillColDocNo}, column, level, text);
}

// Members are set in the order the class declares them: text is moved into m_text before the words
// are fetched through it, and m_decimals is known before ClearTally builds totals with it.
CBillsWithLinesWalk::CBillsWithLinesWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals)
    : m_sink(sink),
      m_names(names),
      m_text(std::move(text)),
      m_decimals(decimals),
      m_cashierName(BillsCashierNames()),
      m_itemName(ItemNameLookup()),
      m_runWord(m_text(QStringLiteral("SUM"))),
      m_listWord(m_text(QStringLiteral("LIST"))),
      m_pageWord(m_text(QStringLiteral("SUM_LIST_PAGE"))),
      m_billLinks(QString::number(kBillColDocNo))
{
    ClearTally(m_run);
    ClearTally(m_page);
    ClearTally(m_report);
}

// AddBill and PutTally index the sums without checking, so a tally has to pass through here before
// its first use.
void CBillsWithLinesWalk::ClearTally(Tally& tally) const
{
    tally.count = 0;
    tally.sums.assign(kBillSummedColumns, ExactTotal(m_decimals));
}

// Both rowsets must already stand on their first row, since a row is used before FetchRow moves
// on. When the sink stops, the closing rows are still added and cover the bills read so far.
void CBillsWithLinesWalk::Run(CZRowset& bills, CZRowset* lines)
{
    ClearTally(m_run);
    ClearTally(m_page);
    ClearTally(m_report);
    // Columns found by name once, not on every bill.
    m_billColumns.clear();
    // Kept counted from one for the field getters; value() counts from zero, so AddBill takes one
    // off for the date.
    for (const char* field : kBillFields)
        m_billColumns.push_back(bills.columnIndex(QLatin1String(field)) + 1);
    if (lines != nullptr)
        m_itemNames = &m_names.Table(m_itemName);
    // Forgets the date of an earlier Run, so the first bill's date text comes from this rowset.
    m_dateRead = false;
    bool first = true;
    QString shift;
    while (m_sink.IsRunning() && bills.IsOpen() && !bills.IsEOF()) {
        const QString billShift = bills.GetFieldValue(m_billColumns[kShift]);
        // The first flag gives a header even when the first shift code is empty and equals the
        // starting value. Only neighbours are compared: shifts 1, 1, 2, 1 make three runs, each
        // headed by the cashier of its first bill.
        if (first || !SameCode(billShift, shift)) {
            CloseRun();
            const QString cashier = bills.GetFieldValue(m_billColumns[kCashier]);
            m_sink.InsertRowData(0, cashier);
            m_sink.InsertRowData(1, m_names.Name(m_cashierName, cashier));
            m_sink.InsertRowData(2, billShift);
            m_sink.AddRow(QString(), kBillsShiftLevel, 0, kWeight);
            shift = billShift;
            first = false;
        }
        AddBill(bills);
        if (lines != nullptr)
            AddLines(bills.GetFieldValue(m_billColumns[kDocNo]), *lines);
        m_sink.StepIt();
        if (!bills.FetchRow())
            break;
    }
    // With no bills the run subtotal and the report total are left out, but a page summary with
    // count 0 is still added.
    CloseRun();
    AddPageSummary();
    if (m_report.count > 0)
        PutTally(m_text(QStringLiteral("SUM_TOTAL")) + u' ' + QString::number(m_report.count) + u' ' + m_listWord,
                 m_report);
}

void CBillsWithLinesWalk::CloseRun()
{
    if (m_run.count == 0)
        return;
    PutTally(m_runWord + u' ' + QString::number(m_run.count) + u' ' + m_listWord, m_run);
    ClearTally(m_run);
}

void CBillsWithLinesWalk::AddBill(const CZRowset& bills)
{
    // Amounts are added as whole units at m_decimals places, so long sums gather no binary
    // rounding error.
    auto units = [&](BillField field) {
        return ExactTotal::UnitsOf(bills.GetFieldValueDouble(m_billColumns[field], m_decimals), m_decimals);
    };
    const qint64 cash = units(kCash);
    const qint64 change = units(kChange);
    const qint64 charge = units(kCharge);
    const qint64 credit = units(kCredit);
    const qint64 coupon = units(kCoupon);
    // In the order of columns 4 to 11. Cash 80, change 20, CreditBaseAmount 50, charge 1, credit
    // 50 and coupon 10 give 100, 20, 80, 50, 1, 51, 10 and 141; CreditBaseAmount has its own
    // column but is not part of the last sum.
    const qint64 summed[kBillSummedColumns] = {cash + change, change,          cash,   units(kCard),
                                               charge,        credit + charge, coupon, cash + coupon + credit + charge};
    // The bills come by date: a date is made into its display text when it changes, not
    // on every bill of its day.
    const QVariant& date = bills.value(m_billColumns[kDocDate] - 1);
    if (!m_dateRead || !zoledb::SameStoredValue(date, m_date)) {
        m_date = date;
        m_dateText = bills.GetFieldValue(m_billColumns[kDocDate]);
        m_dateRead = true;
    }
    m_sink.InsertRowData(kBillColDate, m_dateText);
    m_sink.InsertRowData(kBillColDocNo, bills.GetFieldValue(m_billColumns[kDocNo]));
    m_sink.InsertRowData(kBillColDiscount, AmountUnitsView(units(kDiscount), m_decimals));
    for (int i = 0; i < kBillSummedColumns; ++i)
        m_sink.InsertRowData(kBillColCashReceived + i, AmountUnitsView(summed[i], m_decimals));
    // Counted after it is placed: a bill that finds the page full starts the next page.
    m_sink.AddRow(m_billLinks, kBillsBillLevel, 0, kWeight);
    for (Tally* tally : {&m_run, &m_page, &m_report}) {
        ++tally->count;
        for (int i = 0; i < kBillSummedColumns; ++i)
            tally->sums[size_t(i)].AddUnits(summed[i]);
    }
}

void CBillsWithLinesWalk::AddLines(const QString& docNo, CZRowset& lines)
{
    // Goes on from where the previous bill stopped. A bill without lines matches nothing and
    // leaves the cursor for the next one. A line whose bill is not listed would hold the cursor
    // there and leave later bills without lines, hence the shared selection and order.
    while (lines.IsOpen() && !lines.IsEOF() && SameCode(lines.GetFieldValue(kLineDocNo + 1), docNo)) {
        const CZFieldText item = lines.GetFieldText(kLineItem + 1);
        m_sink.InsertRowData(1, item);
        m_sink.InsertRowData(2, m_itemNames->Name(item));
        m_sink.InsertRowData(3, lines.GetFieldText(kLineQty + 1));
        m_sink.InsertRowData(4, lines.GetFieldText(kLineUnit + 1));
        m_sink.InsertRowData(5, lines.GetFieldText(kLinePrice + 1));
        m_sink.InsertRowData(6, lines.GetFieldText(kLineDiscount + 1));
        m_sink.InsertRowData(7, lines.GetFieldText(kLineAmount + 1));
        m_sink.AddRow(QString(), kBillsLineLevel, 0, kWeight);
        if (!lines.FetchRow())
            break;
    }
}

// Uses the bill band, with the count in the bill number's column, but passes no link columns as
// AddBill does.
void CBillsWithLinesWalk::PutTally(const QString& countText, const Tally& tally)
{
    m_sink.InsertRowData(kBillColDocNo, countText);
    for (int i = 0; i < kBillSummedColumns; ++i)
        m_sink.InsertRowData(kBillColCashReceived + i, AmountUnitsView(tally.sums[size_t(i)].Units(), m_decimals));
    m_sink.AddRow(QString(), kBillsBillLevel, 1, kWeight);
}

// Run also calls this at its end. Only the page tally is cleared, after its row is added; the run
// and report tallies carry on across the page break.
void CBillsWithLinesWalk::AddPageSummary()
{
    m_sink.InsertRowData(kBillColDocNo, m_pageWord + u' ' + QString::number(m_page.count) + u' ');
    for (int i = 0; i < kBillSummedColumns; ++i)
        m_sink.InsertRowData(kBillColCashReceived + i, AmountUnitsView(m_page.sums[size_t(i)].Units(), m_decimals));
    m_sink.AddRow(QString(), kBillsBillLevel, 1, kWeight);
    ClearTally(m_page);
}
