/*
 * Sets up the goods returns report as data: the range query, the parameter dialog that carries it,
 * the two-band page, and a second statement for the return lines. Ranges, edits and band columns
 * are matched by position with the enums in the header, so a change in one list has to be made in
 * the others. The lines statement wraps the finished returns statement and sorts by the same date
 * and number first, because the walk reads both rowsets side by side.
 */
#include "reports/cashier/core/credit_note_report.h"

namespace {

// The WHERE clause is already open here, so conditions from the ranges have to continue it with
// AND.
constexpr char kReturnsSelect[] = "SELECT *  FROM KXCreditNote Where IsCancel = 0  AND IsPos = 1 ";

RangeEdit returnsCodeTable(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    return edit;
}

}  // namespace

ReportRangeQuery CreditNoteRangeQuery()
{
    ReportRangeQuery query;
    query.baseSelect = QLatin1String(kReturnsSelect);
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
        {RangeKind::Code, "DocNo", "FROM_DOCNO", "TO_DOCNO"},
        {RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
        {RangeKind::Cashier, "DepartCode", "FROM_DEPART", "TO_DEPART"},
    };
    // CreditNoteLinesStatement sorts by these two columns as well; changing only one of them would
    // separate lines from their returns in the walk.
    query.tail = QStringLiteral(" ORDER BY DocDate, DocNo ");
    query.fixedLineKeys = {QStringLiteral("MSG_WARING_BILLDISCOUNT")};
    return query;
}

ReportDialogFrame CreditNoteDialogFrame()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REPORT_CREDITNOTE")};
    frame.baseTable = QStringLiteral("KXCreditNote");
    frame.query = CreditNoteRangeQuery();
    frame.edits = {RangeEdit{RangeEditKind::Date}, LinkRangeEdit("TransFrmCreditNoteConfig"),
                   returnsCodeTable("SELECT * FROM KXSale"), returnsCodeTable("SELECT * FROM KXDepartment")};
    // The index is the range's number, 1, which is the link edit in the list above. Reordering the
    // edits without the enum would set the column on another edit.
    frame.edits[kCreditNoteRangeDocNo].chosenColumn = QStringLiteral("DocNo");
    frame.pictureFile = QLatin1String(kCreditNotePictureFile);
    return frame;
}

ReportViewFrame CreditNoteViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("PosRepTRMCreditNote");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REPORT_CREDITNOTE")};
    // The walk fills cells by column number, so the order here must follow CreditNoteColumn and
    // CreditNoteLineColumn. The unnamed first column of the second band is why the item code sits
    // at 1 and not 0.
    frame.bands = {{{{QStringLiteral("PosDocNo"), 300},
                     {QStringLiteral("DOCNO"), 300},
                     {QStringLiteral("DOCDATE"), 300},
                     {QStringLiteral("DEPARTCODE"), 300},
                     {QStringLiteral("DIFF_AMOUNT"), 270, 2},
                     {QStringLiteral("TAX_AMOUNT"), 200, 2},
                     {QStringLiteral("SUMTAXAMOUNT"), 220, 2},
                     {QStringLiteral("SUM_EXCEPT_TAX"), 220, 2},
                     {QStringLiteral("ZEROTAXAMOUNT"), 220, 2},
                     {QStringLiteral("TOTALAMOUNT"), 300, 2}},
                    0},
                   {{{QString(), 30},
                     {QStringLiteral("ITEM_CODE"), 500},
                     {QStringLiteral("ITEMNAME"), 600},
                     {QStringLiteral("UINTCODE"), 400},
                     {QStringLiteral("QTY"), 300, 2},
                     {QStringLiteral("PRICE"), 200, 2},
                     {QStringLiteral("DISCOUNT"), 210, 2},
                     {QStringLiteral("AMOUNT"), 210, 2},
                     {QStringLiteral("NETAMOUNT_NET"), 250, 2}},
                    0}};
    frame.userDefineTable = QStringLiteral("KXCreditNote");
    frame.preloadedNames = {ItemNameLookup()};
    frame.asksOnFirstShow = true;
    return frame;
}

CReportStatement CreditNoteLinesStatement(const CReportStatement& returns)
{
    // The returns' own statement narrows the lines, so the two lists agree row for row
    // whatever ranges were filled; its values are bound again in the same places.
    CReportStatement lines;
    lines.sql = QStringLiteral(
                    "SELECT n.DocNo AS ReturnNo, l.ItemCode, l.UnitCode, l.DiscQty AS Qty, l.Price,"
                    " l.DisCountAmount, l.Amount, l.NetAmount FROM KXCreditNoteSub l"
                    " INNER JOIN (") +
                returns.sql +
                QStringLiteral(
                    ") n ON n.DocNo = l.DocNo WHERE l.IsCancel = 0 AND l.IsPos = 1"
                    " ORDER BY n.DocDate, n.DocNo, l.LineNumber, l.RowOrder");
    // The text added around the returns statement binds no values of its own, so the list fits
    // unchanged. A new bound condition would need its value inserted at the matching place.
    lines.values = returns.values;
    return lines;
}
