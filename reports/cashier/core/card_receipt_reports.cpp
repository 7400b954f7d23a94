/*
 * Builds the statement, the parameter dialog, the page layout and the click targets of the
 * card-payment lists from one table of report descriptions. Each builder looks its report up by
 * key and takes from it the group expression, captions and titles, so the variants share one body
 * of code. The column positions, the range order and the row levels are agreed between the
 * functions: a column moved in the view must move in its row descriptors, its links and the
 * drill-down as well.
 */
#include "reports/cashier/core/card_receipt_reports.h"

#include "framework/core/command_ids.h"
#include "reports/core/bill_links.h"
#include "reports/core/family_member.h"
#include "reports/core/group_key_order.h"

namespace {

constexpr char kCardFamilyKey[] = "48100";
// The card row's department, else the bill's (the till writes none on its card rows).
constexpr char kCardDepartment[] = "COALESCE(NULLIF(c.DEPARTCODE, ''), i.DEPARTCODE)";

// Where the bill and tax-invoice numbers stand.
constexpr int kCardBillColumn = 4;
// These two positions serve the row descriptors, the link list and the drill-down, so a click is
// tested against the column that was really filled.
constexpr int kCardTaxInvoiceColumn = 5;

FrameBand cardHeader(const char* codeKey, const char* nameKey)
{
    return {{{QLatin1String(codeKey), 300}, {QLatin1String(nameKey), 1200}}, 0};
}

NameLookup cardNames(const char* table)
{
    return {QLatin1String(table), QStringLiteral("Code"), QStringLiteral("Name")};
}

QList<CardReceiptReport> makeCardReports()
{
    using K = CardReceiptKey;
    // The date list leaves its group expression, group field, header band and name lookup empty;
    // the empty expression is what keeps a group key out of its ORDER BY. In the other entries the
    // expression is what the statement sorts by, and the field is the name under which the same
    // value comes back in the rowset.
    return {
        {K::Date, kCmdRepCardReceiptsByDate, "48150", "RepCreditReceByDate", "RepCreditReceByDate.jpg", "", "", {}, {}},
        {K::Shift, kCmdRepCardReceiptsByShift, "48110", "RepCreditReceByShift", "RepCreditReceByShift.jpg",
         "i.ShiftCode", "SHIFTCODE", cardHeader("RCPT_SHIFT_CODE", "RCPT_SHIFT_NAME"), cardNames("TRmShift")},
        {K::Department, kCmdRepCardReceiptsByDepartment, "48140", "RepCreditReceByDept", "RepCreditReceByDept.jpg",
         kCardDepartment, kCardDepartmentColumn, cardHeader("RCPT_DEPT_CODE", "RCPT_DEPT_NAME"),
         cardNames("KXDEPARTMENT")},
        {K::Cashier, kCmdRepCardReceiptsByCashier, "48120", "RepCreditReceByCashier", "RepCreditReceByCashier.jpg",
         "i.CashierCode", "CASHIERCODE", cardHeader("RCPT_CASHIER_CODE", "RCPT_CASHIER_NAME"), cardNames("KXSale")},
        {K::CardType, kCmdRepCardReceiptsByCardType, "48130", "RepCreditReceByType", "RepCreditReceByType.jpg",
         "c.CreditType", "CREDITTYPE", cardHeader("RCPT_CARD_CODE", "RCPT_CARD_TYPE"), cardNames("TRMCreditType")},
    };
}

// The date list has the detail band alone, so its payments stand at level 0; a group header takes
// level 0 in the others and moves them to level 1. This must agree with the bands set in
// CardReceiptViewFrame.
int cardDetailLevel(CardReceiptKey key) { return key == CardReceiptKey::Date ? 0 : 1; }

}  // namespace

const QList<CardReceiptReport>& CardReceiptReports()
{
    // Built once, on the first call, and kept until the program ends, so references to its entries
    // stay valid.
    static const QList<CardReceiptReport> reports = makeCardReports();
    return reports;
}

const CardReceiptReport& CardReceiptReportOf(CardReceiptKey key) { return FamilyMemberOf(CardReceiptReports(), key); }

ReportRangeQuery CardReceiptRangeQuery(CardReceiptKey key, DbEngine engine)
{
    const CardReceiptReport& report = CardReceiptReportOf(key);
    ReportRangeQuery query;
    // The department needs an alias of its own because c.* already brings the card row's
    // DEPARTCODE. A card row with '' there on a bill of department D2 gives D2: NULLIF turns the
    // empty text into NULL and COALESCE goes on to the bill.
    query.baseSelect = QStringLiteral(
                           "SELECT c.*, i.DocDate, i.ShiftCode, i.CashierCode, i.CreditBaseAmount, i.TaxNo, %1 AS %2"
                           " FROM KXCreditCard c, KXArInvoice i"
                           " WHERE i.IsCancel = 0 AND c.DocNo = i.DocNo AND i.PosStatus <> 0 ")
                           .arg(QLatin1String(kCardDepartment), QLatin1String(kCardDepartmentColumn));
    query.join = RangeJoin::ParenthesizedAnd;
    // The order is that of CardReceiptRange, whose values the dialog uses as positions. The
    // department range repeats the whole expression, since a WHERE clause cannot use a select
    // alias.
    query.ranges = {
        {RangeKind::Date, "c.ReceiveDate", "FROM_DATE", "TODATE", QStringLiteral("%s   %s")},
        {RangeKind::Code, "i.CashierCode", "FROM_CASHIERNO", "TO_CASHIERNO"},
        {RangeKind::Code, QLatin1String(kCardDepartment), "FROM_DEPT", "TO_DEPT"},
        {RangeKind::Code, "i.ShiftCode", "FROM_SHIFTNO", "TO_SHIFTNO"},
        {RangeKind::Code, "c.CreditType", "FROM_CREDITTYPE", "TO_CREDITTYPE"},
    };
    // The group key sorts ahead of the date, which keeps the rows of one group together. By shift
    // the order is the shift key, ReceiveDate, CreditCardNo, RowOrder; for the date list the
    // prefix is empty and ReceiveDate leads.
    const QString order = report.groupExpression.isEmpty()
                              ? QString()
                              : GroupKeyOrder(report.groupExpression, engine) + QStringLiteral(", ");
    query.tail = QStringLiteral(" ORDER BY %1c.ReceiveDate, c.CreditCardNo, c.RowOrder ").arg(order);
    return query;
}

ReportDialogFrame CardReceiptDialogFrame(CardReceiptKey key, DbEngine engine)
{
    const CardReceiptReport& report = CardReceiptReportOf(key);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIdKeys, {}, QLatin1String(kCardFamilyKey), report.itemKey};
    frame.baseTable = QStringLiteral("KXCreditCard");
    frame.query = CardReceiptRangeQuery(key, engine);
    const auto table = [](const char* select) {
        RangeEdit edit{RangeEditKind::CodeTable};
        edit.codeTableSql = QLatin1String(select);
        return edit;
    };
    // One edit for each range, in the same order as the query's ranges: date, cashier, department,
    // shift, card type. A swap here would offer the codes of one table for the range of another.
    frame.edits = {RangeEdit{RangeEditKind::Date}, table("SELECT * FROM KXSale"), table("SELECT * FROM KXDepartment"),
                   table("SELECT * FROM TRmShift"), table("SELECT * FROM TRMCreditType")};
    // Only the order of the rows in the dialog: date, card type, department, shift, cashier. The
    // entries name ranges by position, so rows can be rearranged here without touching the
    // statement.
    frame.rowOrder = {kCardReceiptDateRange, kCardReceiptTypeRange, kCardReceiptDepartmentRange, kCardReceiptShiftRange,
                      kCardReceiptCashierRange};
    frame.pictureFile = report.pictureFile;
    return frame;
}

ReportViewFrame CardReceiptViewFrame(CardReceiptKey key)
{
    const CardReceiptReport& report = CardReceiptReportOf(key);
    ReportViewFrame frame;
    frame.reportKey = report.layoutKey;
    frame.title = {ReportTitle::Form::MenuIdKeys, {}, QLatin1String(kCardFamilyKey), report.itemKey};
    frame.userDefineTable = QStringLiteral("KXArInvoice");
    frame.asksOnFirstShow = true;

    const bool grouped = key != CardReceiptKey::Date;
    FrameBand details{{{"RCPT_DATE", 200},
                       {"RCPT_CARD_NO", 250},
                       {"RCPT_CARD_TYPE", 250},
                       {"RCPT_CONFIRM_NO", 250},
                       {"RCPT_ABB_NO", 300},
                       {"RCPT_TAX_NO", 300},
                       {"RCPT_CARD_AMOUNT", 250, 2},
                       {"RCPT_CHARGE", 250, 2},
                       {"RCPT_CARD_TOTAL", 250, 2}},
                      grouped ? 10 : 0};
    GroupedReport& rows = frame.rows;
    rows.style = ReportStyle::Newer;
    DetailColumn type{QStringLiteral("CreditType"), 2};
    type.name = cardNames("TRMCreditType");
    // The stored amount includes the charge, so column 6 takes it off again. A payment stored as
    // 1030 with a charge of 30 shows 1000, 30 and 1030 in columns 6, 7 and 8.
    DetailColumn amount{QStringLiteral("Amount"), 6, true, true};
    amount.subtractedFields = {QStringLiteral("ChargeAmount")};
    rows.details = {{QStringLiteral("ReceiveDate"), 0},
                    {QStringLiteral("CreditCardNo"), 1},
                    type,
                    {QStringLiteral("ConfirmNo"), 3},
                    {QStringLiteral("DocNo"), kCardBillColumn},
                    {QStringLiteral("TaxNo"), kCardTaxInvoiceColumn},
                    amount,
                    {QStringLiteral("ChargeAmount"), 7, true, true},
                    {QStringLiteral("Amount"), 8, true, true}};
    // Grouped by cashier, the header already names the cashier, so the column is left out.
    // Elsewhere the caption and the row descriptor are added together, both as column 9 behind
    // columns 0 to 8.
    if (key != CardReceiptKey::Cashier) {
        details.columns << FrameColumn{QStringLiteral("RCPT_CASHIER"), 300};
        DetailColumn cashier{QStringLiteral("CashierCode"), 9};
        cashier.name = cardNames("KXSale");
        rows.details << cashier;
    }
    // The header band has to come before the details, as cardDetailLevel counts on payments at
    // level 1. Without a group there is no group subtotal, so the date list asks for a closing one
    // instead.
    if (grouped) {
        frame.bands = {report.headerBand, details};
        rows.groups = {GroupLevel{report.groupField, true, report.groupName}};
    } else {
        frame.bands = {details};
        rows.closingSubtotal = true;
    }
    // Gives "4,5", the bill and tax-invoice columns.
    rows.detailLinks = QStringLiteral("%1,%2").arg(kCardBillColumn).arg(kCardTaxInvoiceColumn);
    if (!grouped)
        rows.subtotalLinks = rows.detailLinks;
    return frame;
}

std::optional<ReportDrillDown> CardReceiptDrillDown(CardReceiptKey key, int column, int level, const QString& text)
{
    return BillLinkDrillDown({cardDetailLevel(key), kCardBillColumn, kCardTaxInvoiceColumn}, column, level, text);
}
