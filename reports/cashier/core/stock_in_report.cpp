/*
 * Describes the goods-received report: one statement joining documents to their lines, the two
 * name look-ups, and a view that makes its own walk instead of using grouped rows. The walk reads
 * the fields by the names selected here and relies on the order set here.
 */
#include "reports/cashier/core/stock_in_report.h"

#include "reports/cashier/core/stock_in_report_walk.h"

ReportRangeQuery StockInRangeQuery()
{
    // The test for cancelled lines belongs to the join, not to the WHERE clause. A document whose
    // lines are all cancelled thus still returns one row and keeps its header in the report.
    ReportRangeQuery query;
    // The line columns stay empty for a document without lines; LineDocNo tells them apart.
    query.baseSelect = QStringLiteral(
        "SELECT KXStkTransfer.DocDate, KXStkTransfer.DocNo, KXStkTransfer.DepartCode,"
        " KXStkTransfSub.DocNo AS LineDocNo, KXStkTransfSub.ItemCode, KXStkTransfSub.UnitCode,"
        " KXStkTransfSub.Qty, KXStkTransfSub.SumOfCost FROM KXStkTransfer"
        " LEFT JOIN KXStkTransfSub ON KXStkTransfSub.DocNo = KXStkTransfer.DocNo AND KXStkTransfSub.IsCancel = 0"
        " WHERE KXStkTransfer.IsCancel = 0 ");
    // The ranges test document columns, so they take or leave whole documents and cannot remove
    // single lines from one.
    query.ranges = {
        {RangeKind::Date, "KXStkTransfer.DocDate", "FROM_DATE", "TO_DATE"},
        {RangeKind::Code, "KXStkTransfer.DocNo", "FROM_DOCNO", "TO_DOCNO"},
        {RangeKind::Code, "KXStkTransfer.DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE"},
    };
    // The walk starts a new document when DocNo changes, so the rows of one document must stay
    // together.
    query.tail = QStringLiteral(
        " ORDER BY KXStkTransfer.DocDate, KXStkTransfer.DocNo, KXStkTransfSub.ItemCode, KXStkTransfSub.UnitCode");
    return query;
}

// Both look-ups are called by the view, to preload names, and by the walk, to ask for them, so the
// two use the same table and columns.
NameLookup StockInDepartmentNames()
{
    return {QStringLiteral("KXDepartment"), QStringLiteral("Code"), QStringLiteral("Name")};
}

NameLookup StockInItemNames()
{
    return {QStringLiteral("TRMBarCodeMaster"), QStringLiteral("ItemCode"), QStringLiteral("ItemName")};
}

ReportViewFrame StockInViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("PosRepTRMStockIn");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REPORT_STOCKIN")};
    // Column positions must agree with StockInDocumentColumn and StockInLineColumn. The unnamed
    // first column of the line band is why item codes start at 1.
    frame.bands = {{{{QStringLiteral("DOCDATE"), 300},
                     {QStringLiteral("DOCNO"), 400},
                     {QStringLiteral("DEPARTCODE"), 400},
                     {QStringLiteral("DEPART_NAME"), 900}},
                    0},
                   {{{QString(), 30},
                     {QStringLiteral("ITEM_CODE"), 400},
                     {QStringLiteral("ITEMNAME"), 900},
                     {QStringLiteral("UINTCODE"), 400},
                     {QStringLiteral("QTY"), 400, 2},
                     {QStringLiteral("SUM_OF_COST"), 400, 2}},
                    0}};
    frame.userDefineTable = QStringLiteral("TRMStockIn");
    frame.asksOnFirstShow = true;
    frame.preloadedNames = {StockInDepartmentNames(), StockInItemNames()};
    // The walk keeps the sink and the names by reference, so both must outlive it.
    frame.makeWalk = [](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals) {
        return std::make_unique<CStockInWalk>(sink, names, std::move(text), decimals);
    };
    return frame;
}
