/*
 * Describes a family of item sales reports by one table of members and builds each report's query,
 * page and dialog from its entry. The statement sums the sale lines per group key, item and unit;
 * the view reads the result by column name, and the dialog supplies the edits for the ranges.
 * Query and dialog take their ranges from the same function, so a range and its edit share one
 * position. The display order of the dialog is a list of those positions, so moving a range means
 * checking that list as well.
 */
#include "reports/sales/core/item_sales_summary.h"
#include "reports/core/family_member.h"
#include "reports/core/group_key_order.h"

namespace {

// The second range of a member's dialog, its key's own (or the department for members
// whose key the dialog does not range over).
struct KeyRange {
    RangeKind kind = RangeKind::Code;
    const char* column = "";
    const char* fromKey = "";
    const char* toKey = "";
    RangeEdit edit;
};

// What tells one member from another.
struct Member {
    ItemSalesSummaryKey key = ItemSalesSummaryKey::Item;
    const char* titleItemId = "";  // under menu group "41300"
    const char* reportKey = "";
    const char* picture = "";
    const char* keyColumn = "";  // "" for the item report
    // False for the date report, whose key is then selected, grouped and ordered as the plain
    // column instead of going through GroupKeyOrder.
    bool keyIsCode = true;
    const char* codeCaption = "";    // the group band; "" none
    const char* nameCaption = "";    // "" one column
    // Kept as a function because the table is built once, while the lookup is asked for each time
    // a view frame is built.
    NameLookup (*name)() = nullptr;  // the header's name, by the company's settings; nullptr: none
    bool taxAsText = false;          // the tax column laid out as text
    KeyRange keyRange;
    // The department then takes the last position, which the cashier range has in the other
    // members.
    bool departmentRangeLast = false;       // the salesperson dialog: its last range is the department
    bool quantitiesBeforeKeyRange = false;  // the item dialog: dates, quantities, departments, ...
    // Adds a fixed warning line to the query; the salesperson report is the one that turns it off.
    bool warnsOfBillDiscount = true;
    // The ranges as the dialog shows them, top to bottom, by their place in the statement;
    // empty: in the statement's order.
    QList<int> rowOrder;
};

// The key's own range first, then dates, cashiers, items, quantities and amounts.
const QList<int> kKeyFirstRows = {1, 0, 5, 3, 2, 4};

// For a range whose codes are picked from a table; the select is handed to the edit as it stands.
RangeEdit codeTable(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    return edit;
}

// Serves as the key range of the cashier, date, department and item reports, and as the last range
// of the salesperson report.
KeyRange departments()
{
    return {RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE",
            codeTable("SELECT * FROM KXDepartment")};
}

NameLookup codeName(const char* table)
{
    return {QLatin1String(table), QStringLiteral("Code"), QStringLiteral("Name")};
}
NameLookup custTypeName() { return codeName("KXCustType"); }
NameLookup brandName() { return codeName("KXItemBrand"); }
// Cashiers and salespersons are both named from KXSale, so two members share this lookup.
NameLookup staffName() { return codeName("KXSale"); }
NameLookup departmentName() { return codeName("KXDepartment"); }
NameLookup itemGroupName() { return codeName("KXItemGroup"); }

// Built on the first call and then kept, so references to its members stay valid. The entries'
// order is also the order ItemSalesSummaryKeys returns. A new member needs its key column and code
// caption both set or both left empty, because the query groups by the one and the view by the
// other.
const QList<Member>& members()
{
    static const QList<Member> table = {
        {.key = ItemSalesSummaryKey::Customer,
         .titleItemId = "41370",
         .reportKey = "PosRepSubBy_Ar",
         .picture = "InvoiceSubSumByAr.jpg",
         .keyColumn = "ArCode",
         .codeCaption = "AR_CODE",
         .nameCaption = "AR_NAME",
         .name = ArNameLookup,
         .keyRange = {RangeKind::Code, "ArCode", "FROM_AR_CODE", "TO_AR_CODE", LinkRangeEdit("MasterFrmArCodeConfig")}},
        {.key = ItemSalesSummaryKey::CustomerType,
         .titleItemId = "41380",
         .reportKey = "PosRepSubBy_ArType",
         .picture = "InvoiceSubSumByArType.jpg",
         .keyColumn = "CustTypeCode",
         .codeCaption = "ARTYPE_CODE",
         .nameCaption = "ARTYPE_NAME",
         .name = custTypeName,
         .keyRange = {RangeKind::Code, "CustTypeCode", "FROM_ARTYPE_CODE", "TO_ARTYPE_CODE",
                      codeTable("SELECT * FROM KXCustType")}},
        {.key = ItemSalesSummaryKey::Brand,
         .titleItemId = "41360",
         .reportKey = "PosRepSubBy_Brand",
         .picture = "InvoiceSubSumByBrand.jpg",
         .keyColumn = "BrandCode",
         .codeCaption = "BRAND_CODE",
         .nameCaption = "BRAND_NAME",
         .name = brandName,
         .keyRange = {RangeKind::Code, "BrandCode", "FROM_BRAND_CODE", "TO_BRAND_CODE",
                      codeTable("SELECT * FROM KXItemBrand")},
         .rowOrder = kKeyFirstRows},
        {.key = ItemSalesSummaryKey::Cashier,
         .titleItemId = "41310",
         .reportKey = "PosRepSubBy_Cashier",
         .picture = "InvoiceSubSumByCashier.jpg",
         .keyColumn = "CashierCode",
         .codeCaption = "CASHIER_CODE",
         .nameCaption = "CASHIER_NAME",
         .name = staffName,
         .taxAsText = true,
         .keyRange = departments(),
         .rowOrder = {5, 0, 1, 3, 2, 4}},
        {.key = ItemSalesSummaryKey::Date,
         .titleItemId = "41330",
         .reportKey = "PosRepSubBy_Date",
         .picture = "InvoiceSubSumByDate.jpg",
         .keyColumn = "DocDate",
         .keyIsCode = false,
         .codeCaption = "DOCDATE",
         .keyRange = departments(),
         .rowOrder = {0, 1, 5, 3, 2, 4}},
        {.key = ItemSalesSummaryKey::Department,
         .titleItemId = "41390",
         .reportKey = "PosRepSubBy_Depart",
         .picture = "InvoiceSubSumByDepart.jpg",
         .keyColumn = "DepartCode",
         .codeCaption = "DEPARTCODE",
         .nameCaption = "DEPART_NAME",
         .name = departmentName,
         .keyRange = departments(),
         .rowOrder = kKeyFirstRows},
        {.key = ItemSalesSummaryKey::ItemGroup,
         .titleItemId = "41350",
         .reportKey = "PosRepSubBy_Group",
         .picture = "InvoiceSubSumByGroup.jpg",
         .keyColumn = "GroupCode",
         .codeCaption = "GROUPCODE",
         .nameCaption = "GROUPCODE_NAME",
         .name = itemGroupName,
         .taxAsText = true,
         .keyRange = {RangeKind::Code, "GroupCode", "FROM_GROUP_CODE", "TO_GROUP_CODE",
                      codeTable("SELECT * FROM KXItemGroup")},
         .rowOrder = kKeyFirstRows},
        {.key = ItemSalesSummaryKey::Item,
         .titleItemId = "41340",
         .reportKey = "PosRepSubBy_Item",
         .picture = "InvoiceSubSumByItem.jpg",
         .keyRange = departments(),
         .quantitiesBeforeKeyRange = true,
         .rowOrder = {3, 0, 5, 2, 1, 4}},
        {.key = ItemSalesSummaryKey::Salesperson,
         .titleItemId = "41320",
         .reportKey = "PosRepSubBy_Sale",
         .picture = "InvoiceSubSumBySale.jpg",
         .keyColumn = "SaleCode",
         .codeCaption = "SALECODE",
         .nameCaption = "SALE_NAME",
         .name = staffName,
         .keyRange = {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE", codeTable("SELECT * FROM KXSale")},
         .departmentRangeLast = true,
         .warnsOfBillDiscount = false,
         .rowOrder = kKeyFirstRows},
    };
    return table;
}

const Member& memberOf(ItemSalesSummaryKey key) { return FamilyMemberOf(members(), key); }

// The key as the rows group and order it: NULL and '' alike, codes without regard to case.
QString groupedKey(const Member& member, DbEngine engine)
{
    const QString column = QLatin1String(member.keyColumn);
    // A date has neither spellings nor empty text to bring together, so its column is used as it
    // is.
    return member.keyIsCode ? GroupKeyOrder(column, engine) : column;
}

// A stored spelling of the key as the row's key column.
QString selectedKey(const Member& member)
{
    const QString column = QLatin1String(member.keyColumn);
    // The rows are grouped by the expression of groupedKey, not by the bare column, so a code has
    // to be picked with an aggregate. If "a1" and "A1" fall into one group, MIN returns one of the
    // two. The alias keeps the column's own name, by which the view's group level finds it. The
    // date column is itself grouped and can be selected directly.
    return member.keyIsCode ? QStringLiteral("MIN(%1) AS %1").arg(column) : column;
}

ReportRange rangeOf(const KeyRange& range)
{
    return {range.kind, QLatin1String(range.column), QLatin1String(range.fromKey), QLatin1String(range.toKey)};
}

// The dialog's ranges in the order the statement takes them, each with its edit.
QList<std::pair<ReportRange, RangeEdit>> rangesOf(const Member& member)
{
    const std::pair<ReportRange, RangeEdit> dates{{RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
                                                  {RangeEditKind::Date}};
    const std::pair<ReportRange, RangeEdit> quantities{{RangeKind::Quantity, "Qty", "FROM_QTY", "TO_QTY"},
                                                       {RangeEditKind::Number}};
    const std::pair<ReportRange, RangeEdit> items{{RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM"},
                                                  LinkRangeEdit("ItemTransConfig")};
    const std::pair<ReportRange, RangeEdit> amounts{{RangeKind::Amount, "Amount", "FROM_AMOUNT", "TO_AMOUNT"},
                                                    {RangeEditKind::Number}};
    const std::pair<ReportRange, RangeEdit> cashiers{{RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
                                                     codeTable("SELECT * FROM KXSale")};
    // The range that differs from member to member; the other five are the same wherever they are
    // used.
    const std::pair<ReportRange, RangeEdit> own{rangeOf(member.keyRange), member.keyRange.edit};
    // Item report: positions 0 to 5 are dates, quantities, departments, items, amounts and
    // cashiers. Its row order 3, 0, 5, 2, 1, 4 therefore shows items, dates, cashiers,
    // departments, quantities and amounts.
    if (member.quantitiesBeforeKeyRange)
        return {dates, quantities, own, items, amounts, cashiers};
    // Salesperson report: position 5 is the department, so the shared key-first order 1, 0, 5, 3,
    // 2, 4 shows salespersons, dates, departments, items, quantities and amounts.
    if (member.departmentRangeLast) {
        const KeyRange department = departments();
        return {dates, own, quantities, items, amounts, {rangeOf(department), department.edit}};
    }
    // Here position 1 is the member's own range and position 5 the cashiers. The cashier report
    // has departments at 1, so its row order starts with 5 to bring the cashiers to the top.
    return {dates, own, quantities, items, amounts, cashiers};
}

}  // namespace

QList<ItemSalesSummaryKey> ItemSalesSummaryKeys()
{
    QList<ItemSalesSummaryKey> keys;
    for (const Member& member : members())
        keys << member.key;
    return keys;
}

// The statement is put together from a select that ends inside its WHERE clause, the ranges that
// narrow it, and a tail that groups and orders.
ReportRangeQuery ItemSalesSummaryRangeQuery(ItemSalesSummaryKey key, DbEngine engine)
{
    const Member& member = memberOf(key);
    // The item report has no key column, so the key is left out of the select, the grouping and
    // the order alike.
    const bool grouped = *member.keyColumn != '\0';
    ReportRangeQuery query;
    // The tax is the amount less the net amount: sums of 107.00 and 100.00 give 7.00. Each sum has
    // its own COALESCE, because SUM gives NULL when all its values are NULL and the difference
    // would then be NULL as well.
    query.baseSelect = QStringLiteral(
                           "SELECT %1ItemCode, UnitCode, SUM(Qty) AS Sum_Qty, SUM(Amount) AS Sum_Amount,"
                           " SUM(DiscountAmount) AS Sum_DisCount, SUM(NetAmount) AS Sum_NetAmount,"
                           " COALESCE(SUM(Amount), 0) - COALESCE(SUM(NetAmount), 0) AS Sum_Tax"
                           " FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0 ")
                           .arg(grouped ? selectedKey(member) + QStringLiteral(", ") : QString());
    for (const auto& range : rangesOf(member))
        query.ranges << range.first;
    // The key leads so that the rows of one group come together. The unit is part of the grouping,
    // so an item sold in two units gives two rows and their quantities are not mixed.
    const QString order = (grouped ? groupedKey(member, engine) + QStringLiteral(", ") : QString()) +
                          QStringLiteral("ItemCode, UnitCode");
    // Both markers take the same text, which keeps the grouping and the order from drifting apart.
    query.tail = QStringLiteral(" GROUP BY %1 ORDER BY %1 ").arg(order);
    if (member.warnsOfBillDiscount)
        query.fixedLineKeys << QStringLiteral("MSG_WARING_BILLDISCOUNT");
    return query;
}

// The bands lay out the columns and the rows tell which result column fills each; the two parts
// have to be changed together.
ReportViewFrame ItemSalesSummaryViewFrame(ItemSalesSummaryKey key)
{
    const Member& member = memberOf(key);
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = QLatin1String(member.reportKey);
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41300"), QLatin1String(member.titleItemId)};
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");

    GroupedReport& rows = frame.rows;
    // A code caption means a group band and a group level, so it must go with a key column in the
    // member table.
    if (*member.codeCaption != '\0') {
        FrameBand group;
        // A code with no name beside it, as in the date report, gets 500 instead of 400.
        group.columns << FrameColumn{QLatin1String(member.codeCaption), *member.nameCaption != '\0' ? 400 : 500};
        if (*member.nameCaption != '\0')
            group.columns << FrameColumn{QLatin1String(member.nameCaption), 400};
        frame.bands << group;
        // The level reads the key by its column name, which the select keeps as an alias. Without
        // a name function an empty lookup is passed.
        rows.groups << GroupLevel{QLatin1String(member.keyColumn), member.keyIsCode,
                                  member.name != nullptr ? member.name() : NameLookup{}};
    } else {
        // With no group level in the item report, the subtotal is asked for separately.
        rows.closingSubtotal = true;
    }
    // The details below address these columns by their kSumCol numbers, so adding or moving one
    // here means adjusting those too. The first column has no caption and no detail fills it.
    frame.bands << FrameBand{{{QString(), 30},
                              {QStringLiteral("ITEM_CODE"), 450},
                              {QStringLiteral("ITEMNAME"), 400},
                              {QStringLiteral("TAX_AMOUNT"), 300, member.taxAsText ? 0 : 2},
                              {QStringLiteral("UNIT"), 200},
                              {QStringLiteral("QTY"), 300, 2},
                              {QStringLiteral("DISCOUNT"), 300, 2},
                              {QStringLiteral("AMOUNT"), 300, 2}},
                             0};
    const QString itemCode = QStringLiteral("ItemCode");
    // The field names must match the columns and aliases of the select. ItemCode is used twice,
    // once as the code and once through the lookup that gives the item's name.
    rows.details = {
        {itemCode, kSumColItemCode},
        {itemCode, kSumColItemName, false, false, {}, {}, ItemNameLookup()},
        {QStringLiteral("Sum_Tax"), kSumColTax, true, true},
        {QStringLiteral("UnitCode"), kSumColUnit},
        {QStringLiteral("Sum_Qty"), kSumColQty, true, true},
        {QStringLiteral("Sum_DisCount"), kSumColDiscount, true, true},
        {QStringLiteral("Sum_Amount"), kSumColAmount, true, true},
    };
    rows.numbersAsText = true;
    return frame;
}

// Carries the same title as the view, and its query comes from the same function callers can use
// directly, so both have the same ranges.
ReportDialogFrame ItemSalesSummaryDialogFrame(ItemSalesSummaryKey key, DbEngine engine)
{
    const Member& member = memberOf(key);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41300"), QLatin1String(member.titleItemId)};
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = ItemSalesSummaryRangeQuery(key, engine);
    // Edits are added in the order of the query's ranges, so the edit at one position belongs to
    // the range at that position.
    for (const auto& range : rangesOf(member))
        frame.edits << range.second;
    // Changes only the order on the screen; ranges and edits keep their statement positions. The
    // customer and customer type reports leave it empty and show the statement's order.
    frame.rowOrder = member.rowOrder;
    frame.pictureFile = QLatin1String(member.picture);
    return frame;
}
