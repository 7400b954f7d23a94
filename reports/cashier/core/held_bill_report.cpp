/*
 * Describes the held bills report as data: a range query over TRMHoldingBill and a single-band
 * page with its detail columns. No group levels and no walk are set here, so the rows rest
 * entirely on the grouped-report description in the view frame.
 */
#include "reports/cashier/core/held_bill_report.h"

ReportRangeQuery HoldBillRangeQuery()
{
    ReportRangeQuery query;
    query.baseSelect = QStringLiteral("SELECT * FROM TRMHoldingBill  ");
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
        {RangeKind::Date, "ExpireDate", "FROM_EXPIRDATE", "TO_EXPIRDATE"},
        {RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
        {RangeKind::Code, "ShiftCode", "FROM_SHIFT", "TO_SHIFT"},
        {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE"},
        {RangeKind::Code, "MachineCode", "FROM_MACHINE_CODE", "TO_MACHINE_CODE", {}, "%s   %s  %s   %s"},
    };
    query.tail = QStringLiteral(" ORDER BY DocDate, DocNo,CashierCode");
    // The base statement has no WHERE clause, so the first range in use must open it; joining with
    // AND would break the statement.
    query.join = RangeJoin::Where;
    return query;
}

ReportViewFrame HoldBillViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("RepHoldBill");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("41800")};
    frame.orientation = 1;
    frame.bands = {{{{QStringLiteral("DOCDATE"), 250},
                     {QStringLiteral("DOCNO"), 300},
                     {QStringLiteral("ARNAME"), 800},
                     {QStringLiteral("NETAMOUNT"), 300, 2}},
                    0}};
    frame.userDefineTable = QStringLiteral("TRMHoldingBill");
    frame.loadsUserLayout = false;
    frame.asksOnFirstShow = true;

    GroupedReport& rows = frame.rows;
    // The field holds the customer's code, while the column shows a name: the lookup set on the
    // next line makes the translation. The column number must match the ARNAME position in the
    // band.
    DetailColumn customer{QStringLiteral("ArCode"), kHoldColArName};
    customer.name = ArNameLookup();
    rows.details = {
        {QStringLiteral("DocDate"), kHoldColDate},
        {QStringLiteral("DocNo"), kHoldColDocNo},
        customer,
        {QStringLiteral("NetDebtAmount"), kHoldColAmount, true, true},
    };
    rows.textColumn = kHoldColArName;
    return frame;
}
