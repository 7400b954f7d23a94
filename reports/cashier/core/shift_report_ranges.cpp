/*
 * Builds the five ranges shared by the shift and price-change reports, once as conditions for the
 * statement and once as edits for the dialog. The two lists are matched by position, in the order
 * of ShiftReportRange, so a range added or moved in one must be changed in the other and in the
 * enum.
 */
#include "reports/cashier/core/shift_report_ranges.h"

ReportRangeQuery ShiftReportRangeQuery(const QString& baseSelect, const QString& table, const QString& tail)
{
    // "TRMCashierShift" gives "TRMCashierShift.DocDate"; an empty table gives plain "DocDate",
    // without a stray dot.
    const QString prefix = table.isEmpty() ? QString() : table + u'.';
    ReportRangeQuery query;
    query.baseSelect = baseSelect;
    query.ranges = {
        {RangeKind::Date, prefix + QStringLiteral("DocDate"), QStringLiteral("FROM_DATE"), QStringLiteral("TO_DATE")},
        {RangeKind::Code, prefix + QStringLiteral("ShiftCode"), QStringLiteral("FROM_SHIFT"),
         QStringLiteral("TO_SHIFT")},
        {RangeKind::Code, prefix + QStringLiteral("MACHINECODE"), QStringLiteral("FROM_MACHINE_CODE"),
         QStringLiteral("TO_MACHINE_CODE")},
        {RangeKind::Code, prefix + QStringLiteral("DocNo"), QStringLiteral("FROM_DOCNO"), QStringLiteral("TO_DOCNO")},
        {RangeKind::Cashier, prefix + QStringLiteral("CashierCode"), QStringLiteral("FROM_CASHIER"),
         QStringLiteral("TO_CASHIER")},
    };
    query.tail = tail;
    return query;
}

ReportDialogFrame ShiftReportDialogFrame(const ReportTitle& title, const QString& baseTable, ReportRangeQuery query,
                                         const char* docNoBrowseConfig, const char* pictureFile)
{
    ReportDialogFrame frame;
    frame.title = title;
    frame.baseTable = baseTable;
    frame.query = std::move(query);
    // Made ahead of the list because it needs a column set as well. The list takes a copy, so
    // later changes to docNo would not reach the frame.
    RangeEdit docNo = LinkRangeEdit(docNoBrowseConfig);
    docNo.chosenColumn = QStringLiteral("DocNo");
    // In the order of the statement's ranges.
    frame.edits = {
        RangeEdit{RangeEditKind::Date},
        CodeTableRangeEdit("SELECT * FROM TRmShift"),
        CodeTableRangeEdit("SELECT * FROM TRmMachine", "MACHINE_CODE$Machine code,MachineCode,200^MACHINE_NO$Machine no.,MachineNo,100"),
        docNo,
        CodeTableRangeEdit("SELECT * FROM KXSale"),
    };
    // Positions in the edits, here 4, 0, 3, 1, 2. The display order can change here without
    // touching the order of the statement.
    frame.rowOrder = {kShiftRangeCashier, kShiftRangeDate, kShiftRangeDocNo, kShiftRangeShift, kShiftRangeMachine};
    frame.pictureFile = QLatin1String(pictureFile);
    return frame;
}
