/*
 * Builds the statements, dialogs and views of the closed-shift reports and the open-shift report.
 * The closed kinds share one statement and differ in title, layout, picture, widths and amount
 * columns, which memberOf and amountColumns choose. The open report has its own statement, which
 * adds bill sums under aliases that its view then names as fields. Both views come from
 * shiftViewFrame, which lays the common columns first and appends the amounts. The functions hold
 * no state, so a field named in a view has to match a column of its statement by spelling alone.
 */
#include "reports/cashier/core/shift_report.h"

#include "framework/core/command_ids.h"
#include "reports/cashier/core/shift_report_ranges.h"

namespace {

// Also the qualifier put before the range columns, so both statements must keep this table under
// its own name, without an alias.
constexpr char kShiftTable[] = "TRMCashierShift";
constexpr char kShiftOrder[] = " ORDER BY TRMCashierShift.DocDate, TRMCashierShift.DocNo ";

// Ends inside a WHERE clause, so that the range conditions can follow it before the order is
// appended.
constexpr char kClosedShiftSelect[] = "SELECT * FROM TRMCashierShift Where SHIFTSTATUS = 1 ";

// The bills of the open shifts: those carrying a shift's number, then those carrying none
// matched by the shift's cashier, shift, machine number and date (an empty code matching
// an empty code, NULL or ''); summed per shift. Each open shift finds its bills through
// the bills' indexes (SQLite keeps the shifts outside the cross join).
constexpr char kOpenShiftSelect[] =
    "SELECT TRMCashierShift.DocDate, TRMCashierShift.DocNo, TRMCashierShift.ShiftCode, TRMCashierShift.MachineCode,"
    " TRMCashierShift.CashierCode, TRMCashierShift.BeginAmount, BillSums.BillCash, BillSums.BillChange,"
    " BillSums.BillCredit, BillSums.BillCoupon"
    " FROM TRMCashierShift LEFT JOIN ("
    "SELECT ShiftNo, SUM(SumCashAmount) AS BillCash, SUM(ChangeAmount) AS BillChange,"
    " SUM(SumCreditAmount) AS BillCredit, SUM(CoupongAmount) AS BillCoupon FROM ("
    "SELECT o.DocNo AS ShiftNo, b.SumCashAmount, b.ChangeAmount, b.SumCreditAmount, b.CoupongAmount"
    " FROM TRMCashierShift o CROSS JOIN KXArInvoice b"
    " WHERE o.ShiftStatus = 0 AND b.WorkNo = o.DocNo AND b.IsCancel <> 1 AND b.PosStatus <> 0"
    " UNION ALL "
    "SELECT o.DocNo, b.SumCashAmount, b.ChangeAmount, b.SumCreditAmount, b.CoupongAmount"
    " FROM TRMCashierShift o CROSS JOIN KXArInvoice b"
    " WHERE o.ShiftStatus = 0 AND b.CashierCode = o.CashierCode AND b.DocDate = o.DocDate"
    " AND (b.ShiftCode = o.ShiftCode OR (COALESCE(b.ShiftCode, '') = '' AND COALESCE(o.ShiftCode, '') = ''))"
    " AND (b.MachineNo = o.MachineNo OR (COALESCE(b.MachineNo, '') = '' AND COALESCE(o.MachineNo, '') = ''))"
    " AND (b.WorkNo IS NULL OR b.WorkNo = '') AND b.IsCancel <> 1 AND b.PosStatus <> 0"
    ") ShiftBills GROUP BY ShiftNo) BillSums ON BillSums.ShiftNo = TRMCashierShift.DocNo"
    " Where TRMCashierShift.SHIFTSTATUS = 0 ";

struct ShiftCloseMember {
    const char* titleKey;
    const char* layoutKey;
    const char* pictureFile;
    QList<int> widths;  // of the first six columns
};

// Work leaves the switch and takes the return at the end, which gives the function a result on
// every path. amountColumns is built the same way, so a new kind needs a case in both or it shows
// as Work.
ShiftCloseMember memberOf(ShiftCloseKind kind)
{
    switch (kind) {
    case ShiftCloseKind::Money:
        return {"REPORT_SHIFT_CLOSE_MONEY",
                "PosRepTRMCashierShift_Close_Money",
                "POSRepTRMCashierShift_Close_Money.jpg",
                {180, 200, 100, 230, 230, 300}};
    case ShiftCloseKind::Sales:
        return {"REPORT_SHIFT_CLOSE_SALE",
                "PosRepTRMCashierShift_Close_Sale",
                "POSRepTRMCashierShift_Close_Sale.jpg",
                {180, 200, 100, 230, 230, 300}};
    case ShiftCloseKind::Work:
        break;
    }
    return {"REPORT_SHIFT_CLOSE_JOB",
            "PosRepTRMCashierShift_Close_Job",
            "POSRepTRMCashierShift_Close_Job.jpg",
            {200, 200, 100, 250, 250, 400}};
}

ReportTitle titleOf(const char* key) { return {ReportTitle::Form::Key, QLatin1String(key)}; }

// An amount column: caption, width and the stored figures added into it.
struct AmountColumn {
    const char* captionKey;
    int width;
    // Must hold at least one field: shiftViewFrame takes the first as the column's own field and
    // adds the rest to it.
    QStringList fields;
};

QList<AmountColumn> amountColumns(ShiftCloseKind kind)
{
    const auto f = [](const char* field) { return QLatin1String(field); };
    switch (kind) {
    case ShiftCloseKind::Money:
        // Two columns are computed from stored figures. With BeginAmount 1000, CashAmount 5000 and
        // ChangeAmount 200, the cash in the till is 5000 + 1000 = 6000 and the cash received is
        // 5000 + 200 = 5200.
        return {{"CHANGE_MONEY", 200, {f("BeginAmount")}},
                {"CASH_IN_POS_AMOUNT", 200, {f("CashAmount"), f("BeginAmount")}},
                {"RECEIPT_CASH", 200, {f("CashAmount"), f("ChangeAmount")}},
                {"CHANGE_AMOUNT", 200, {f("ChangeAmount")}},
                {"CREDIT_AMOUNT", 200, {f("CreditAmount")}},
                {"CHARGE_AMOUNT", 0, {f("CreditCharge")}},  // shown only by a user's layout
                {"DRAFT_AMOUNT", 200, {f("DraftAmount")}}};
    case ShiftCloseKind::Sales:
        return {{"SUM_ITEM_AMOUNT", 250, {f("SumOfItemAmount")}},
                {"TAX_AMOUNT", 250, {f("SumOfTaxAmount")}},
                {"SUM_ITEM_EXCEPT_TAX_AMOUNT", 250, {f("ExceptTaxAmount")}},
                {"SUM_ITEM_ZERO_TAX_AMOUNT", 250, {f("ZeroTaxAmount")}},
                {"DISCOUNT_AMOUNT", 250, {f("DisAmount")}},
                {"NETAMOUNT_NET", 250, {f("NetAmount")}}};
    case ShiftCloseKind::Work:
        break;
    }
    return {{"SALE_COUNT", 300, {f("SaleCount")}},
            {"DIS_COUNT", 300, {f("DisCount")}},
            {"CASHPAY_COUNT", 300, {f("CashPayCount")}},
            {"OTHERPAY_COUNT", 300, {f("OtherPayCount")}}};
}

// The page, band and rows of a shift report: the six columns every row starts with, then
// the amount columns, each summed per page and report.
ReportViewFrame shiftViewFrame(const char* titleKey, const char* layoutKey, const QList<int>& widths,
                               const QList<AmountColumn>& amounts)
{
    ReportViewFrame frame;
    frame.reportKey = QLatin1String(layoutKey);
    frame.title = titleOf(titleKey);
    frame.userDefineTable = QLatin1String(kShiftTable);
    frame.asksOnFirstShow = true;
    FrameBand band;
    // Follows the order of ShiftReportColumn and needs one caption for each column before
    // kShiftColFirstAmount. The loop below indexes it without a check, so raising that constant
    // without adding a caption would read past the end.
    const char* captions[] = {"DOCDATE", "DOCNO", "ShiftCode", "MACHINE_CODE", "CASHIER_CODE", "CASHIER_NAME"};
    // QList::value returns 0 past the end of the list, so a width list that is too short gives
    // zero-width columns instead of failing.
    for (int column = 0; column < kShiftColFirstAmount; ++column)
        band.columns << FrameColumn{QLatin1String(captions[column]), widths.value(column)};
    // A reference into frame, so what is set through it is part of the frame returned.
    GroupedReport& rows = frame.rows;
    rows.details = {
        {QStringLiteral("DocDate"), kShiftColDate},        {QStringLiteral("DocNo"), kShiftColDocNo},
        {QStringLiteral("ShiftCode"), kShiftColShift},     {QStringLiteral("MachineCode"), kShiftColMachine},
        {QStringLiteral("CashierCode"), kShiftColCashier}, {QStringLiteral("CashierCode"), kShiftColCashierName}};
    // CashierCode is listed twice, once as the code and once to be shown as a name. The look-up is
    // set on the last entry, so this must come after the fixed columns and before any amount is
    // appended.
    rows.details.last().name = {QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name")};
    // Captions and details are appended in the same pass, which keeps their positions equal. The
    // money view's seven amounts take columns 6 to 12.
    int column = kShiftColFirstAmount;
    for (const AmountColumn& amount : amounts) {
        band.columns << FrameColumn{QLatin1String(amount.captionKey), amount.width, 2};
        // mid(1) is the list of further fields to add: empty for a single field, and BeginAmount
        // for the pair CashAmount, BeginAmount.
        rows.details << DetailColumn{amount.fields.first(), column++, true, true, amount.fields.mid(1)};
    }
    // The band is copied into the frame here, so columns added to it later would not show.
    frame.bands = {band};
    rows.detailLinks = QStringLiteral("1");
    rows.textColumn = kShiftColCashierName;
    return frame;
}

}  // namespace

ReportRangeQuery ShiftCloseRangeQuery()
{
    // Takes no kind because the statement selects all columns of the shift table, and the kinds
    // differ just in which of them they show.
    return ShiftReportRangeQuery(QLatin1String(kClosedShiftSelect), QLatin1String(kShiftTable),
                                 QLatin1String(kShiftOrder));
}

ReportDialogFrame ShiftCloseDialogFrame(ShiftCloseKind kind)
{
    // The kind changes the title and the picture; the ranges, the statement and the document
    // look-up stay the same.
    const ShiftCloseMember member = memberOf(kind);
    return ShiftReportDialogFrame(titleOf(member.titleKey), QLatin1String(kShiftTable), ShiftCloseRangeQuery(),
                                  "TransFrmCashierShiftConfig", member.pictureFile);
}

ReportViewFrame ShiftCloseViewFrame(ShiftCloseKind kind)
{
    const ShiftCloseMember member = memberOf(kind);
    ReportViewFrame frame = shiftViewFrame(member.titleKey, member.layoutKey, member.widths, amountColumns(kind));
    // Counts are stored as integers and read as the amounts' texts.
    frame.rows.numbersAsText = kind == ShiftCloseKind::Work;
    return frame;
}

ReportRangeQuery OpenShiftRangeQuery()
{
    // The ranges follow the outer WHERE and test the shift's own columns. They therefore choose
    // which shifts are listed and do not cut the bills summed for a listed shift. The LEFT JOIN
    // keeps a shift that has no bills.
    return ShiftReportRangeQuery(QLatin1String(kOpenShiftSelect), QLatin1String(kShiftTable),
                                 QLatin1String(kShiftOrder));
}

ReportDialogFrame OpenShiftDialogFrame()
{
    return ShiftReportDialogFrame(titleOf("REPORT_SHIFT_OPEN"), QLatin1String(kShiftTable), OpenShiftRangeQuery(),
                                  "TransFrmCashierShiftConfig", "POSRepTRMCashierShift_Open.jpg");
}

ReportViewFrame OpenShiftViewFrame()
{
    // Wraps one name in a list, as AmountColumn expects. The Bill names below are the aliases
    // given in kOpenShiftSelect, so renaming one there means renaming it here; BeginAmount comes
    // from the shift itself.
    const auto f = [](const char* field) { return QStringList{QLatin1String(field)}; };
    ReportViewFrame frame =
        shiftViewFrame("REPORT_SHIFT_OPEN", "PosRepTRMCashierShift_Open", {200, 200, 150, 250, 250, 350},
                       {{"CHANGE_MONEY", 250, f("BeginAmount")},
                        {"RECEIPT_CASH", 250, f("BillCash")},
                        {"SHIFT_OPEN_CHANGE_GIVEN", 250, f("BillChange")},
                        {"CREDIT_AMOUNT", 250, f("BillCredit")},
                        {"COUPON_AMOUNT", 250, f("BillCoupon")}});
    // A shift without bills has no sums: their empty texts read as zero.
    frame.rows.numbersAsText = true;
    return frame;
}

std::optional<ReportDrillDown> OpenShiftDrillDown(int column, int level, const QString& text)
{
    // The view has a single band, so level 0 is its row level. Column 1 with " S01 " opens the
    // form on "S01"; any other column, or a blank cell, gives no target.
    if (level != 0 || column != kShiftColDocNo || text.trimmed().isEmpty())
        return std::nullopt;
    return ReportDrillDown{kCmdCashierShiftOpenClose, {QStringLiteral("DocNo"), text.trimmed()}};
}
