/*
 * Describes the cashiers' collection report as data: a statement with its ranges, a page of three
 * bands, and the rule for clicks on it. The statement sorts by date and cashier, the view groups
 * by the same two fields, and the bills fill the third band. Column numbers from the header tie
 * the captions, the row descriptors and the drill-down together, so a change to one of them has to
 * be made in all.
 */
#include "reports/cashier/core/cashier_daily_collection.h"

namespace {

// The bill band's columns: caption key, width and alignment.
FrameBand billBand()
{
    // The captions stand in the order of CashierCollectionColumn, 0 to 10, since the row
    // descriptors place their values by those numbers.
    return {{{QStringLiteral("CASHIER_MACHINE_NO"), 300},
             {QStringLiteral("ShiftCode"), 200},
             {QStringLiteral("DOCNO"), 250},
             {QStringLiteral("AMOUT_BY_BILL"), 250, 2},
             {QStringLiteral("RECEIPT_CASH"), 250, 2},
             {QStringLiteral("SMALL_CHANGE"), 250, 2},
             {QStringLiteral("TOTAL_AMOUNT"), 250, 2},
             {QStringLiteral("CREDIT_AMOUNT"), 250, 2},
             {QStringLiteral("CHARGE_AMOUNT"), 250, 2},
             {QStringLiteral("COUPON_AMOUNT"), 250, 2},
             {QStringLiteral("SUM_MONEY"), 250, 2}},
            40};
}

// An amount column of the bill band: the sum of the named amounts, each added to the
// subtotals, page summaries and grand total.
DetailColumn amount(int column, const QString& field, const QStringList& added = {})
{
    return {field, column, true, true, added};
}

}  // namespace

ReportRangeQuery CashierByDateRangeQuery()
{
    ReportRangeQuery query;
    query.baseSelect = QLatin1String(kCashierByDateSelect);
    // The order is that of CashierByDateRange. A range may filter on a column the select list
    // leaves out, as SaleCode and DepartCode do.
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
        {RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
        {RangeKind::Code, "ShiftCode", "FROM_SHIFT", "TO_SHIFT"},
        {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE"},
        {RangeKind::Code, "MachineCode", "FROM_MACHINE_CODE", "TO_MACHINE_CODE", {}, "%s   %s  %s   %s"},
        {RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE"},
    };
    // Date and cashier lead because the view groups by them in that order; the shift only sorts
    // the bills within a cashier's day.
    query.tail = QStringLiteral(" ORDER BY DocDate,CashierCode,ShiftCode ");
    return query;
}

ReportViewFrame CashierByDateViewFrame()
{
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = QStringLiteral("PosRepCashierByDate");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REPORT_CASHIER_BYDATE")};
    frame.bands = {{{{QStringLiteral("DOCDATE"), 300}}, 0},
                   {{{QStringLiteral("CASHIER_CODE"), 300}, {QStringLiteral("CASHIER_NAME"), 350}}, 20},
                   billBand()};
    frame.userDefineTable = QStringLiteral("KXARInvoice");
    frame.loadsUserLayout = false;

    GroupedReport& rows = frame.rows;
    GroupLevel date{QStringLiteral("DocDate"), false};
    date.headerLinks = QStringLiteral("0");
    // No subtotal for the date: the sums close at the cashier level, once per cashier and day.
    date.subtotal = false;
    const GroupLevel cashier{QStringLiteral("CashierCode"),
                             true,
                             {QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name")}};
    rows.groups = {date, cashier};
    const QString cash = QStringLiteral("SumCashAmount");
    const QString change = QStringLiteral("ChangeAmount");
    const QString credit = QStringLiteral("SumCreditAmount");
    const QString charge = QStringLiteral("ChargeAmount");
    const QString coupon = QStringLiteral("CoupongAmount");
    // SumCashAmount is the cash kept, so the cash received adds the change back. With 500 kept, 20
    // change, 300 on card, 9 charge and a coupon of 50, the row shows 520 received, 309 for the
    // card and 859 in total; the change is not part of the total.
    rows.details = {
        {QStringLiteral("MachineNo"), kColMachineNo},
        {QStringLiteral("ShiftCode"), kColShiftCode},
        {QStringLiteral("DocNo"), kColDocNo},
        amount(kColBillAmount, QStringLiteral("NetDebtAmount")),
        amount(kColCashReceived, cash, {change}),
        amount(kColChange, change),
        amount(kColCashKept, cash),  // received less the change
        amount(kColCredit, credit, {charge}),
        amount(kColCharge, charge),
        amount(kColCoupon, coupon),
        amount(kColMoneyTotal, cash, {credit, charge, coupon}),
    };
    // The position of kColDocNo written as text; the drill-down accepts clicks on that same
    // column.
    rows.detailLinks = QStringLiteral("2");
    rows.textColumn = kColDocNo;
    rows.innerTextColumn = kColShiftCode;
    return frame;
}

std::optional<CDrillDownRecord> CashierCollectionDrillDown(int column, int level, const QString& text)
{
    // Level 2, column 2 and the text " A17 " give the bill A17; blank text names no bill and asks
    // nothing.
    if (level != kCollectionBillLevel || column != kColDocNo || text.trimmed().isEmpty())
        return std::nullopt;
    return CDrillDownRecord{QStringLiteral("DocNo"), text.trimmed()};
}
