/*
 * Describes the bill-time reports as data: one table row per report key feeds the statement, the
 * screen layout and the parameter dialog. BillTimeDialogFrame includes the query from
 * BillTimeRangeQuery, and BillTimeViewFrame lays out the rows which that query returns. The parts
 * are joined by position and column name, so ranges, edits, captions and detail columns must be
 * changed together. The item report is the main exception, with a shorter line layout and its name
 * lookup filled in later.
 */
#include "reports/sales/core/bill_time_reports.h"

#include <array>

#include "reports/core/group_key_order.h"

namespace {

// The trailing blank and the open WHERE clause let further conditions and the ORDER BY be added
// straight after it.
constexpr char kBillTimeSelect[] =
    "SELECT * FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0 ";
constexpr char kBillTimeMenuGroup[] = "41500";

NameLookup billTimeLookup(const char* table, const char* field)
{
    return {QLatin1String(table), QStringLiteral("Code"), QLatin1String(field)};
}

// The rows must stand in the order of the BillTimeKey values, because BillTimeMemberOf uses the
// key as an index. Each orderBy starts with a comma since it follows the key column in the ORDER
// BY; the item report leaves ItemCode out there because it is already the key. Its empty name
// lookup is replaced in BillTimeViewFrame.
const std::array<BillTimeMember, 7> kBillTimeMembers = {{
    {BillTimeKey::Ar,
     "41560",
     "REPORTTIME_BYBRAND",
     "ArCode",
     billTimeLookup("KXAr", "Name1"),
     {"AR_CODE", 300},
     {"AR_NAME", 400},
     ",DocNo,DocDate,ItemCode",
     "POSRepTRMTimeByAr.jpg",
     true},
    {BillTimeKey::Brand,
     "41530",
     "REPORTTIME_BYBRAND",
     "BrandCode",
     billTimeLookup("KXItemBrand", "Name"),
     {"BRAND_CODE", 300},
     {"ITEM_BRAND", 400},
     ",DocNo,DocDate,ItemCode",
     "POSRepTRMTimeByBrand.jpg",
     false},
    {BillTimeKey::Cashier,
     "41550",
     "REPORTTIME_BYCASHIER",
     "CashierCode",
     billTimeLookup("KXSale", "Name"),
     {"CASHIER_CODE", 350},
     {"CASHIER_NAME", 400},
     ",DocNo,DocDate,ItemCode",
     "POSRepTRMTimeByCashier.jpg",
     true},
    {BillTimeKey::Depeart,
     "41570",
     "REPORTTIME_BYDEPART",
     "DepartCode",
     billTimeLookup("KXDepartment", "Name"),
     {"DEPARTCODE", 300},
     {"DEPART_NAME", 400},
     ",DocNo,DocDate,ItemCode",
     "POSRepTRMTimeByDepeart.jpg",
     true},
    // The item-group dialog shows the brand report's example.
    {BillTimeKey::Group,
     "41520",
     "REPORTTIME_BYBRAND",
     "GroupCode",
     billTimeLookup("KXItemGroup", "Name"),
     {"GROUPCODE", 300},
     {"GROUPCODE_NAME", 400},
     ",DocNo,DocDate,ItemCode",
     "POSRepTRMTimeByBrand.jpg",
     true},
    {BillTimeKey::Item,
     "41510",
     "REPORTTIME_BYITEM",
     "ItemCode",
     {},
     {"ITEM_CODE", 300},
     {"ITEMNAME", 400},
     ",DocNo,DocDate",
     "POSRepTRMTimeByItem.jpg",
     true},
    {BillTimeKey::Sale,
     "41540",
     "REPORTTIME_BYSALE",
     "SaleCode",
     billTimeLookup("KXSale", "Name"),
     {"SALECODE", 300},
     {"SALE_NAME", 400},
     ",DocNo,DocDate,ItemCode",
     "POSRepTRMTimeBySale.jpg",
     true},
}};

ReportTitle billTimeTitle(const BillTimeMember& member)
{
    return {ReportTitle::Form::MenuIds, QString(), QLatin1String(kBillTimeMenuGroup), QLatin1String(member.titleKey)};
}

// The select statement is the source of the codes offered for this edit.
RangeEdit billTimeCodeTable(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    return edit;
}

DetailColumn lineText(const char* field, int column) { return {QLatin1String(field), column}; }

// Marks the column as a number; it is totalled only when summed is set, which is why quantity and
// price get no total below.
DetailColumn lineNumber(const char* field, int column, bool summed = false)
{
    return {QLatin1String(field), column, true, summed};
}

// The line's tax: the amount less the amount without its VAT.
DetailColumn lineTax(int column)
{
    // A line with Amount 107.00 and NetAmount 100.00 shows 7.00. The column is summed, so the tax
    // is totalled along with the amount.
    DetailColumn tax = lineNumber("Amount", column, true);
    tax.subtractedFields = {QStringLiteral("NetAmount")};
    return tax;
}

}  // namespace

// The key is not checked, so it must be one of the seven in the table.
const BillTimeMember& BillTimeMemberOf(BillTimeKey key) { return kBillTimeMembers[size_t(key)]; }

ReportRangeQuery BillTimeRangeQuery(BillTimeKey key, DbEngine engine)
{
    const BillTimeMember& member = BillTimeMemberOf(key);
    ReportRangeQuery query;
    query.baseSelect = QLatin1String(kBillTimeSelect);
    // One pair of slots takes the caption and value of a single bound, two pairs take both bounds.
    const QString oneBound = QStringLiteral("%s   %s");
    const QString twoBounds = QStringLiteral("%s   %s   %s   %s");
    // All reports offer the same six ranges, so the customer and brand reports have none on their
    // own key. The dialog's edits follow this order.
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "STOPDATE", oneBound, twoBounds},
        {RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM", oneBound, twoBounds},
        {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE", oneBound, twoBounds},
        {RangeKind::Code, "GroupCode", "GROUP_FROM_ITEM", "GROUP_TO_ITEM", oneBound, twoBounds},
        {RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE", oneBound, twoBounds},
        {RangeKind::Code, "CashierCode", "FROMCASHIER", "TOCASHIER", oneBound, twoBounds},
    };
    // Sorting by the report's key first brings the lines of one group together; the engine matters
    // only for how that key is written. The brand report gets the ordered BrandCode followed by
    // ",DocNo,DocDate,ItemCode".
    query.tail = QStringLiteral(" ORDER BY ") + GroupKeyOrder(QLatin1String(member.keyColumn), engine) +
                 QLatin1String(member.orderBy);
    return query;
}

ReportViewFrame BillTimeViewFrame(BillTimeKey key)
{
    const BillTimeMember& member = BillTimeMemberOf(key);
    const bool item = key == BillTimeKey::Item;
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = QLatin1String(member.reportKey);
    frame.title = billTimeTitle(member);
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");
    frame.loadsUserLayout = member.loadsUserLayout;
    const FrameBand group{{member.codeCaption, member.nameCaption}, 0};
    // The item report has nine captions and the others eleven, because the item code and name
    // already stand in its group heading. Detail columns refer to these captions by position,
    // counted from 0, so Amount is 8 in the short layout.
    const FrameBand lines = item ? FrameBand{{{"DOCDATE", 300},
                                              {"TIME", 300},
                                              {"DOCNO", 400},
                                              {"MACHINE_CODE", 400},
                                              {"TAX_AMOUNT", 300},
                                              {"UNIT", 200},
                                              {"QTY", 200, 2},
                                              {"PRICE", 250, 2},
                                              {"AMOUNT", 300, 2}},
                                             20}
                                 : FrameBand{{{"DOCDATE", 200},
                                              {"TIME", 200},
                                              {"DOCNO", 330},
                                              {"ITEM_CODE", 220},
                                              {"ITEMNAME", 530},
                                              {"MACHINE_CODE", 170},
                                              {"TAX_AMOUNT", 200},
                                              {"UNIT", 200},
                                              {"QTY", 200, 2},
                                              {"PRICE", 200, 2},
                                              {"AMOUNT", 200, 2}},
                                             20};
    frame.bands = {group, lines};

    GroupedReport& rows = frame.rows;
    // Groups break on the same column the statement sorts by. The item report has no lookup in the
    // table and takes the item name lookup here.
    rows.groups = {
        GroupLevel{QLatin1String(member.keyColumn), true, member.name.IsEmpty() ? ItemNameLookup() : member.name}};
    if (item) {
        rows.details = {
            lineText("DocDate", 0),   lineText("BillTime", 1),      lineText("DocNo", 2),
            lineText("MachineNo", 3), lineTax(kBillTimeItemColTax), lineText("UnitCode", 5),
            lineNumber("Qty", 6),     lineNumber("Price", 7),       lineNumber("Amount", kBillTimeItemColAmount, true)};
    } else {
        // ItemCode is read twice: once shown as the code, and once through the lookup as the
        // item's name.
        DetailColumn itemName = lineText("ItemCode", kBillTimeColItemName);
        itemName.name = ItemNameLookup();
        rows.details = {lineText("DocDate", kBillTimeColDate),
                        lineText("BillTime", kBillTimeColTime),
                        lineText("DocNo", kBillTimeColDocNo),
                        lineText("ItemCode", kBillTimeColItem),
                        itemName,
                        lineText("MachineNo", kBillTimeColMachine),
                        lineTax(kBillTimeColTax),
                        lineText("UnitCode", kBillTimeColUnit),
                        lineNumber("Qty", kBillTimeColQty),
                        lineNumber("Price", kBillTimeColPrice),
                        lineNumber("Amount", kBillTimeColAmount, true)};
    }
    // The document number is the third caption in both layouts, so one constant serves them both.
    rows.textColumn = kBillTimeColDocNo;
    return frame;
}

ReportDialogFrame BillTimeDialogFrame(BillTimeKey key, DbEngine engine)
{
    const BillTimeMember& member = BillTimeMemberOf(key);
    ReportDialogFrame frame;
    frame.title = billTimeTitle(member);
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = BillTimeRangeQuery(key, engine);
    RangeEdit item{RangeEditKind::Link};
    item.browseConfig = QStringLiteral("ItemTransConfig");
    // One edit per range, in the order of query.ranges: date, item, salesperson, item group,
    // department, cashier. Salespeople and cashiers are both looked up in KXSale. The row order
    // set below changes only where the ranges appear, not which edit belongs to which range.
    frame.edits = {RangeEdit{RangeEditKind::Date},
                   item,
                   billTimeCodeTable("SELECT * FROM KXSale"),
                   billTimeCodeTable("SELECT * FROM KXItemGroup"),
                   billTimeCodeTable("SELECT * FROM KXDepartment"),
                   billTimeCodeTable("SELECT * FROM KXSale")};
    // The group report's form puts its own key second; the others show the department there.
    if (key == BillTimeKey::Group)
        frame.rowOrder = {kBillTimeRangeDate,   kBillTimeRangeGroup, kBillTimeRangeCashier,
                          kBillTimeRangeDepart, kBillTimeRangeSale,  kBillTimeRangeItem};
    else
        frame.rowOrder = {kBillTimeRangeDate, kBillTimeRangeDepart, kBillTimeRangeCashier,
                          kBillTimeRangeSale, kBillTimeRangeItem,   kBillTimeRangeGroup};
    frame.pictureFile = QLatin1String(member.pictureFile);
    return frame;
}
