/*
 * Describes the coupon receipt reports, which share one statement, one dialog and one set of
 * detail columns and differ in what they group by. A table holds the fixed facts of each report,
 * and the functions look up their entry by key and derive the ranges, sort order, bands and links
 * from it. Several of these orders depend on each other: the sort order must keep the rows of a
 * group together, and the link columns must follow the order of the detail cells.
 */
#include "reports/cashier/core/coupon_receipt_reports.h"

#include "framework/core/command_ids.h"
#include "reports/core/bill_links.h"
#include "reports/core/family_member.h"
#include "reports/core/group_key_order.h"

namespace {

constexpr char kCouponFamilyKey[] = "48200";

// A header without a name key has the code column only, as the by-type report needs: its types get
// their texts from a key list, not from a table of names.
FrameBand couponHeader(const char* codeKey, const char* nameKey = nullptr)
{
    FrameBand band{{{QLatin1String(codeKey), 300}}, 0};
    if (nameKey != nullptr)
        band.columns << FrameColumn{QLatin1String(nameKey), 1200};
    return band;
}

NameLookup couponNames(const char* table)
{
    return {QLatin1String(table), QStringLiteral("Code"), QStringLiteral("Name")};
}

// The empty group column of the by-date report is what marks it as ungrouped; the sort order and
// the bands below test for it. The other group columns are written with their table, because the
// statement uses them in ORDER BY.
QList<CouponReceiptReport> makeCouponReports()
{
    using K = CouponReceiptKey;
    return {
        {K::Date, kCmdRepCouponReceiptsByDate, "48250", "RepCouponReceByDate", "RepCouponReceByDate.jpg", "", {}, {}},
        {K::Shift, kCmdRepCouponReceiptsByShift, "48210", "RepCouponReceByShift", "RepCouponReceByShift.jpg",
         "KXARINVOICE.SHIFTCODE", couponHeader("RCPT_SHIFT_CODE", "RCPT_SHIFT_NAME"), couponNames("TRmShift")},
        {K::Department, kCmdRepCouponReceiptsByDepartment, "48240", "RepCouponReceByDept", "RepCouponReceByDept.jpg",
         "KXARINVOICE.DEPARTCODE", couponHeader("RCPT_DEPT_CODE", "RCPT_DEPT_NAME"), couponNames("KXDEPARTMENT")},
        {K::Cashier, kCmdRepCouponReceiptsByCashier, "48220", "RepCouponReceByCashier", "RepCouponReceByCashier.jpg",
         "KXARINVOICE.CASHIERCODE", couponHeader("RCPT_CASHIER_CODE", "RCPT_NAME"), couponNames("KXSale")},
        {K::CouponType,
         kCmdRepCouponReceiptsByCouponType,
         "48230",
         "RepCouponReceByType",
         "RepCouponReceByType.jpg",
         "KXCOUPONRECEIVE.COUPONTYPE",
         couponHeader("RCPT_COUPON_TYPE"),
         {}},
    };
}

// The column's name as the rowset gives it (the statement's column without its table).
QString couponField(const QString& column) { return column.mid(column.indexOf(u'.') + 1); }

// The by-type report has no type column of its own: its header shows the type.
bool byCouponType(CouponReceiptKey key) { return key == CouponReceiptKey::CouponType; }

// The detail band's columns and where the rows' cells go.
struct CouponCell {
    // The key of the column's heading, looked up as a text.
    const char* captionKey;
    int width;
    // The column's name in the rowset, without a table; the view frame also picks the cell's
    // special handling by it.
    const char* field;
};

// A cell's position in this list becomes its column number, so a cell added or moved before the
// bill number also changes what couponLinks has to return.
QList<CouponCell> couponCellsOf(CouponReceiptKey key)
{
    QList<CouponCell> cells = {{"RCPT_DATE", 250, "DOCDATE"},
                               {"RCPT_COUPON_NAME", 400, "COUPONCODE"},
                               {"RCPT_FROM_COUPON_NO", 250, "COUPONNO"},
                               {"RCPT_TO_COUPON_NO", 250, "TOCOUPONNO"}};
    // Placed before the bill number, so leaving it out moves the bill and tax-invoice columns one
    // to the left.
    if (!byCouponType(key))
        cells << CouponCell{"RCPT_COUPON_TYPE", 300, "COUPONTYPE"};
    cells << CouponCell{"RCPT_ABB_NO", 300, "DOCNO"} << CouponCell{"RCPT_TAX_NO", 300, "TAXNO"}
          << CouponCell{"RCPT_COUPON_VALUE", 300, "COUPONVAL"};
    // The by-cashier report shows the cashier in its group header already. The cell stands last,
    // so leaving it out moves no other column.
    if (key != CouponReceiptKey::Cashier)
        cells << CouponCell{"RCPT_CASHIER", 300, "CASHIERCODE"};
    return cells;
}

// The by-date report has the detail band alone, at level 0; in the others the group header takes
// level 0 and the details follow at 1.
int couponDetailLevel(CouponReceiptKey key) { return key == CouponReceiptKey::Date ? 0 : 1; }

// Where the bill and tax-invoice numbers stand.
BillLinkColumns couponLinks(CouponReceiptKey key)
{
    // Counted from 0, four cells (date, coupon name, first and last number) come first, so the
    // bill number is column 4 by type. Elsewhere the type cell comes between and makes it 5. The
    // tax-invoice number is the next column in both cases.
    const int bill = byCouponType(key) ? 4 : 5;
    return {couponDetailLevel(key), bill, bill + 1};
}

}  // namespace

const QList<CouponReceiptReport>& CouponReceiptReports()
{
    // Built on the first call and kept to the end of the program, so references to its entries
    // stay valid.
    static const QList<CouponReceiptReport> reports = makeCouponReports();
    return reports;
}

const CouponReceiptReport& CouponReceiptReportOf(CouponReceiptKey key)
{
    return FamilyMemberOf(CouponReceiptReports(), key);
}

// The order matters: the first text belongs to type 0, the return coupon. The same list serves the
// dialog's type edit, the type cells and the headers of the by-type report, so the three agree.
QStringList CouponTypeTextKeys()
{
    return {QStringLiteral("RCPT_COUPON_TYPE_RETURN"), QStringLiteral("RCPT_COUPON_TYPE_GENERAL"),
            QStringLiteral("RCPT_COUPON_TYPE_OTHER")};
}

ReportRangeQuery CouponReceiptRangeQuery(CouponReceiptKey key, DbEngine engine)
{
    const CouponReceiptReport& report = CouponReceiptReportOf(key);
    ReportRangeQuery query;
    // The inner join leaves out receipts whose bill is not in KXARINVOICE. There is no WHERE in
    // this text, so the first range used has to open it.
    query.baseSelect = QStringLiteral(
        "SELECT KXCOUPONRECEIVE.*, KXARINVOICE.TAXNO, KXARINVOICE.CASHIERCODE, KXARINVOICE.SHIFTCODE,"
        " KXARINVOICE.DEPARTCODE, KXARINVOICE.DOCDATE FROM KXCOUPONRECEIVE INNER JOIN KXARINVOICE"
        " ON KXCOUPONRECEIVE.DOCNO = KXARINVOICE.DOCNO ");
    query.join = RangeJoin::ParenthesizedWhere;
    const QString oneBound = QStringLiteral("%s   %s");
    // The dialog's edits are matched to these ranges by position, so a change of order here needs
    // the same change there.
    query.ranges = {
        {RangeKind::Date, "KXARINVOICE.DocDate", "FROM_DATE", "TODATE", oneBound},
        {RangeKind::Code, "KXARINVOICE.CashierCode", "FROM_CASHIERNO", "TO_CASHIERNO"},
        {RangeKind::Code, "KXARINVOICE.DEPARTCODE", "FROM_DEPT", "TO_DEPT"},
        {RangeKind::Code, "KXARINVOICE.ShiftCode", "FROM_SHIFTNO", "TO_SHIFTNO"},
        {RangeKind::Integer, "KXCOUPONRECEIVE.COUPONTYPE", "FROM_CREDITTYPE", "TO_CREDITTYPE"},
    };
    // Stays empty for the by-date report, whose order then begins with the document date. For the
    // others the group's column must come first, or a group would be broken up wherever the date
    // changes.
    QString order;
    if (byCouponType(key))
        // A whole number has no empty text: the missing types come first on both engines.
        order = QStringLiteral("KXCOUPONRECEIVE.COUPONTYPE IS NOT NULL, KXCOUPONRECEIVE.COUPONTYPE, ");
    else if (!report.groupColumn.isEmpty())
        order = GroupKeyOrder(report.groupColumn, engine) + QStringLiteral(", ");
    // Within a group the rows go by date, then coupon number; RowOrder settles the order of
    // receipts equal in both.
    query.tail = QStringLiteral(" ORDER BY %1KXARINVOICE.DOCDATE, KXCOUPONRECEIVE.COUPONNO, KXCOUPONRECEIVE.RowOrder ")
                     .arg(order);
    return query;
}

ReportDialogFrame CouponReceiptDialogFrame(CouponReceiptKey key, DbEngine engine)
{
    const CouponReceiptReport& report = CouponReceiptReportOf(key);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIdKeys, {}, QLatin1String(kCouponFamilyKey), report.itemKey};
    frame.baseTable = QStringLiteral("KXCOUPONRECEIVE");
    // The dialog takes the same ranges as the statement, so what it asks for and what is filtered
    // cannot drift apart.
    frame.query = CouponReceiptRangeQuery(key, engine);
    RangeEdit types{RangeEditKind::TextList};
    types.listTextKeys = CouponTypeTextKeys();
    const auto table = [](const char* select) {
        RangeEdit edit{RangeEditKind::CodeTable};
        edit.codeTableSql = QLatin1String(select);
        return edit;
    };
    // One edit for each range, in the order of the ranges: date, cashier, department, shift,
    // coupon type.
    frame.edits = {RangeEdit{RangeEditKind::Date}, table("SELECT * FROM KXSale"), table("SELECT * FROM KXDepartment"),
                   table("SELECT * FROM TRmShift"), types};
    // The order of the rows on the dialog only: the type comes second here although its range is
    // the last.
    frame.rowOrder = {kCouponReceiptDateRange, kCouponReceiptTypeRange, kCouponReceiptDepartmentRange,
                      kCouponReceiptShiftRange, kCouponReceiptCashierRange};
    frame.pictureFile = report.pictureFile;
    frame.showsOptions = false;
    return frame;
}

ReportViewFrame CouponReceiptViewFrame(CouponReceiptKey key)
{
    const CouponReceiptReport& report = CouponReceiptReportOf(key);
    ReportViewFrame frame;
    frame.reportKey = report.layoutKey;
    frame.title = {ReportTitle::Form::MenuIdKeys, {}, QLatin1String(kCouponFamilyKey), report.itemKey};
    frame.userDefineTable = QStringLiteral("KXArInvoice");
    frame.asksOnFirstShow = true;

    FrameBand details{{}, 40};
    GroupedReport& rows = frame.rows;
    rows.style = ReportStyle::Newer;
    for (const CouponCell& cell : couponCellsOf(key)) {
        const QString field = QLatin1String(cell.field);
        // The coupon value is the one amount among the cells; the flag sets it apart in both the
        // band and the detail column.
        const bool value = field == QLatin1String("COUPONVAL");
        details.columns << FrameColumn{QLatin1String(cell.captionKey), cell.width, value ? 2 : 0};
        // The cell was just appended, so size - 1 is its own column: the first cell gets 0.
        DetailColumn column{field, int(details.columns.size()) - 1, value, value};
        if (field == QLatin1String("COUPONCODE"))
            column.name = couponNames("KXCOUPON");
        else if (field == QLatin1String("CASHIERCODE"))
            column.name = couponNames("KXSale");
        else if (field == QLatin1String("COUPONTYPE"))
            column.codeTextKeys = CouponTypeTextKeys();
        rows.details << column;
    }
    // Without a group there is no header band and no group to total, so a closing subtotal is
    // asked for instead.
    if (report.groupColumn.isEmpty()) {
        frame.bands = {details};
        rows.closingSubtotal = true;
    } else {
        // The header comes first, which puts the details at level 1, as couponDetailLevel says.
        frame.bands = {report.headerBand, details};
        // The rowset knows the column without its table: "KXARINVOICE.SHIFTCODE" is looked up as
        // "SHIFTCODE".
        GroupLevel group{couponField(report.groupColumn), !byCouponType(key), report.groupName};
        // The group's key is a type number here, so its text comes from the key list; groupName is
        // empty for this report.
        if (byCouponType(key))
            group.keyTextKeys = CouponTypeTextKeys();
        rows.groups = {group};
    }
    // Gives "4,5" for the by-type report and "5,6" for the others.
    const BillLinkColumns links = couponLinks(key);
    rows.detailLinks = QStringLiteral("%1,%2").arg(links.billColumn).arg(links.taxInvoiceColumn);
    rows.subtotalLinks = rows.detailLinks;
    return frame;
}

// Uses the same columns and level as the view frame's links, so a click is judged by the places
// where the numbers really stand.
std::optional<ReportDrillDown> CouponReceiptDrillDown(CouponReceiptKey key, int column, int level, const QString& text)
{
    return BillLinkDrillDown(couponLinks(key), column, level, text);
}
