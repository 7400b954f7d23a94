#include "reports/sales/core/item_sales_summary.h"

#include "framework/core/command_ids.h"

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
    ItemSalesSummaryKey key;
    int command;
    const char* titleItemId;  // under menu group "41300"
    const char* reportKey;
    const char* keyColumn;  // "" for the item report
    bool keyIsCode;
    const char* codeCaption;  // the group band; "" none
    const char* nameCaption;  // "" one column
    NameLookup (*name)();     // the header's name, by the company's settings; nullptr: none
    bool taxAsText;           // the tax column laid out as text
    const char* picture;
    KeyRange keyRange;
    bool departmentRangeLast;       // the salesperson dialog: its last range is the department
    bool quantitiesBeforeKeyRange;  // the item dialog: dates, quantities, departments, ...
    bool warnsOfBillDiscount;
};

RangeEdit codeTable(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    return edit;
}

RangeEdit browsed(const char* config)
{
    RangeEdit edit{RangeEditKind::Link};
    edit.browseConfig = QLatin1String(config);
    return edit;
}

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
NameLookup staffName() { return codeName("KXSale"); }
NameLookup departmentName() { return codeName("KXDepartment"); }
NameLookup itemGroupName() { return codeName("KXItemGroup"); }

const QList<Member>& members()
{
    static const QList<Member> table = {
        {ItemSalesSummaryKey::Customer,
         kCmdRepSalesSummaryByCustomer,
         "41370",
         "PosRepSubBy_Ar",
         "ArCode",
         true,
         "AR_CODE",
         "AR_NAME",
         ArNameLookup,
         false,
         "InvoiceSubSumByAr.jpg",
         {RangeKind::Code, "ArCode", "FROM_AR_CODE", "TO_AR_CODE", browsed("MasterFrmArCodeConfig")},
         false,
         false,
         true},
        {ItemSalesSummaryKey::CustomerType,
         kCmdRepSalesSummaryByCustomerType,
         "41380",
         "PosRepSubBy_ArType",
         "CustTypeCode",
         true,
         "ARTYPE_CODE",
         "ARTYPE_NAME",
         custTypeName,
         false,
         "InvoiceSubSumByArType.jpg",
         {RangeKind::Code, "CustTypeCode", "FROM_ARTYPE_CODE", "TO_ARTYPE_CODE", codeTable("SELECT * FROM KXCustType")},
         false,
         false,
         true},
        {ItemSalesSummaryKey::Brand,
         kCmdRepSalesSummaryByBrand,
         "41360",
         "PosRepSubBy_Brand",
         "BrandCode",
         true,
         "BRAND_CODE",
         "BRAND_NAME",
         brandName,
         false,
         "InvoiceSubSumByBrand.jpg",
         {RangeKind::Code, "BrandCode", "FROM_BRAND_CODE", "TO_BRAND_CODE", codeTable("SELECT * FROM KXItemBrand")},
         false,
         false,
         true},
        {ItemSalesSummaryKey::Cashier, kCmdRepSalesSummaryByCashier, "41310", "PosRepSubBy_Cashier", "CashierCode",
         true, "CASHIER_CODE", "CASHIER_NAME", staffName, true, "InvoiceSubSumByCashier.jpg", departments(), false,
         false, true},
        {ItemSalesSummaryKey::Date, kCmdRepSalesSummaryByDate, "41330", "PosRepSubBy_Date", "DocDate", false, "DOCDATE",
         "", nullptr, false, "InvoiceSubSumByDate.jpg", departments(), false, false, true},
        {ItemSalesSummaryKey::Department, kCmdRepSalesSummaryByDepartment, "41390", "PosRepSubBy_Depart", "DepartCode",
         true, "DEPARTCODE", "DEPART_NAME", departmentName, false, "InvoiceSubSumByDepart.jpg", departments(), false,
         false, true},
        {ItemSalesSummaryKey::ItemGroup,
         kCmdRepSalesSummaryByItemGroup,
         "41350",
         "PosRepSubBy_Group",
         "GroupCode",
         true,
         "GROUPCODE",
         "GROUPCODE_NAME",
         itemGroupName,
         true,
         "InvoiceSubSumByGroup.jpg",
         {RangeKind::Code, "GroupCode", "FROM_GROUP_CODE", "TO_GROUP_CODE", codeTable("SELECT * FROM KXItemGroup")},
         false,
         false,
         true},
        {ItemSalesSummaryKey::Item, kCmdRepSalesSummaryByItem, "41340", "PosRepSubBy_Item", "", true, "", "", nullptr,
         false, "InvoiceSubSumByItem.jpg", departments(), false, true, true},
        {ItemSalesSummaryKey::Salesperson,
         kCmdRepSalesSummaryBySalesman,
         "41320",
         "PosRepSubBy_Sale",
         "SaleCode",
         true,
         "SALECODE",
         "SALE_NAME",
         staffName,
         false,
         "InvoiceSubSumBySale.jpg",
         {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE", codeTable("SELECT * FROM KXSale")},
         true,
         false,
         false},
    };
    return table;
}

const Member& memberOf(ItemSalesSummaryKey key)
{
    for (const Member& member : members()) {
        if (member.key == key)
            return member;
    }
    return members().first();
}

// The key as the rows group and order it: NULL and '' alike, letters without regard to
// case (the same on both engines, whatever collation the column has).
QString groupedKey(const Member& member)
{
    const QString column = QLatin1String(member.keyColumn);
    return member.keyIsCode ? QStringLiteral("UPPER(COALESCE(%1, ''))").arg(column) : column;
}

// A stored spelling of the key as the row's key column.
QString selectedKey(const Member& member)
{
    const QString column = QLatin1String(member.keyColumn);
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
                                                  browsed("ItemTransConfig")};
    const std::pair<ReportRange, RangeEdit> amounts{{RangeKind::Amount, "Amount", "FROM_AMOUNT", "TO_AMOUNT"},
                                                    {RangeEditKind::Number}};
    const std::pair<ReportRange, RangeEdit> cashiers{{RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
                                                     codeTable("SELECT * FROM KXSale")};
    const std::pair<ReportRange, RangeEdit> own{rangeOf(member.keyRange), member.keyRange.edit};
    if (member.quantitiesBeforeKeyRange)
        return {dates, quantities, own, items, amounts, cashiers};
    if (member.departmentRangeLast) {
        const KeyRange department = departments();
        return {dates, own, quantities, items, amounts, {rangeOf(department), department.edit}};
    }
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

int ItemSalesSummaryCommand(ItemSalesSummaryKey key) { return memberOf(key).command; }

ReportRangeQuery ItemSalesSummaryRangeQuery(ItemSalesSummaryKey key)
{
    const Member& member = memberOf(key);
    const bool grouped = *member.keyColumn != '\0';
    ReportRangeQuery query;
    query.baseSelect = QStringLiteral(
                           "SELECT %1ItemCode, UnitCode, SUM(Qty) AS Sum_Qty, SUM(Amount) AS Sum_Amount,"
                           " SUM(DiscountAmount) AS Sum_DisCount, SUM(NetAmount) AS Sum_NetAmount,"
                           " COALESCE(SUM(Amount), 0) - COALESCE(SUM(NetAmount), 0) AS Sum_Tax"
                           " FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0 ")
                           .arg(grouped ? selectedKey(member) + QStringLiteral(", ") : QString());
    for (const auto& range : rangesOf(member))
        query.ranges << range.first;
    const QString order =
        (grouped ? groupedKey(member) + QStringLiteral(", ") : QString()) + QStringLiteral("ItemCode, UnitCode");
    query.tail = QStringLiteral(" GROUP BY %1 ORDER BY %1 ").arg(order);
    if (member.warnsOfBillDiscount)
        query.fixedLineKeys << QStringLiteral("MSG_WARING_BILLDISCOUNT");
    return query;
}

ReportViewFrame ItemSalesSummaryViewFrame(ItemSalesSummaryKey key)
{
    const Member& member = memberOf(key);
    ReportViewFrame frame;
    frame.reportKey = QLatin1String(member.reportKey);
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41300"), QLatin1String(member.titleItemId)};
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");

    GroupedReport& rows = frame.rows;
    if (*member.codeCaption != '\0') {
        FrameBand group;
        group.columns << FrameColumn{QLatin1String(member.codeCaption), *member.nameCaption != '\0' ? 400 : 500};
        if (*member.nameCaption != '\0')
            group.columns << FrameColumn{QLatin1String(member.nameCaption), 400};
        frame.bands << group;
        rows.groups << GroupLevel{QLatin1String(member.keyColumn), member.keyIsCode,
                                  member.name != nullptr ? member.name() : NameLookup{}};
    } else {
        rows.closingSubtotal = true;
    }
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
    rows.details = {
        {itemCode, kSumColItemCode},
        {itemCode, kSumColItemName, false, false, {}, ItemNameLookup()},
        {QStringLiteral("Sum_Tax"), kSumColTax, true, true},
        {QStringLiteral("UnitCode"), kSumColUnit},
        {QStringLiteral("Sum_Qty"), kSumColQty, true, true},
        {QStringLiteral("Sum_DisCount"), kSumColDiscount, true, true},
        {QStringLiteral("Sum_Amount"), kSumColAmount, true, true},
    };
    rows.numbersAsText = true;
    return frame;
}

ReportDialogFrame ItemSalesSummaryDialogFrame(ItemSalesSummaryKey key)
{
    const Member& member = memberOf(key);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41300"), QLatin1String(member.titleItemId)};
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = ItemSalesSummaryRangeQuery(key);
    for (const auto& range : rangesOf(member))
        frame.edits << range.second;
    frame.pictureFile = QLatin1String(member.picture);
    return frame;
}
