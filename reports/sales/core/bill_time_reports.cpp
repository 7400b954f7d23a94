#include "reports/sales/core/bill_time_reports.h"

#include <array>

#include "reports/core/group_key_order.h"

namespace {

constexpr char kBaseSelect[] = "SELECT * FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0 ";
constexpr char kMenuGroup[] = "41500";

NameLookup named(const char* table, const char* field)
{
    return {QLatin1String(table), QStringLiteral("Code"), QLatin1String(field)};
}

const std::array<BillTimeMember, 7> kMembers = {{
    {BillTimeKey::Ar, "41560", "REPORTTIME_BYBRAND", "ArCode", named("KXAr", "Name1"), {"AR_CODE", 300},
     {"AR_NAME", 400}, ",DocNo,DocDate,ItemCode", "POSRepTRMTimeByAr.jpg", true},
    {BillTimeKey::Brand, "41530", "REPORTTIME_BYBRAND", "BrandCode", named("KXItemBrand", "Name"),
     {"BRAND_CODE", 300}, {"ITEM_BRAND", 400}, ",DocNo,DocDate,ItemCode", "POSRepTRMTimeByBrand.jpg", false},
    {BillTimeKey::Cashier, "41550", "REPORTTIME_BYCASHIER", "CashierCode", named("KXSale", "Name"),
     {"CASHIER_CODE", 350}, {"CASHIER_NAME", 400}, ",DocNo,DocDate,ItemCode", "POSRepTRMTimeByCashier.jpg", true},
    {BillTimeKey::Depeart, "41570", "REPORTTIME_BYDEPART", "DepartCode", named("KXDepartment", "Name"),
     {"DEPARTCODE", 300}, {"DEPART_NAME", 400}, ",DocNo,DocDate,ItemCode", "POSRepTRMTimeByDepeart.jpg", true},
    // The item-group dialog shows the brand report's example.
    {BillTimeKey::Group, "41520", "REPORTTIME_BYBRAND", "GroupCode", named("KXItemGroup", "Name"),
     {"GROUPCODE", 300}, {"GROUPCODE_NAME", 400}, ",DocNo,DocDate,ItemCode", "POSRepTRMTimeByBrand.jpg", true},
    {BillTimeKey::Item, "41510", "REPORTTIME_BYITEM", "ItemCode", {}, {"ITEM_CODE", 300}, {"ITEMNAME", 400},
     ",DocNo,DocDate", "POSRepTRMTimeByItem.jpg", true},
    {BillTimeKey::Sale, "41540", "REPORTTIME_BYSALE", "SaleCode", named("KXSale", "Name"), {"SALECODE", 300},
     {"SALE_NAME", 400}, ",DocNo,DocDate,ItemCode", "POSRepTRMTimeBySale.jpg", true},
}};

ReportTitle titleOf(const BillTimeMember& member)
{
    return {ReportTitle::Form::MenuIds, QString(), QLatin1String(kMenuGroup), QLatin1String(member.titleKey)};
}

RangeEdit codeTable(const char* select)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    return edit;
}

DetailColumn text(const char* field, int column) { return {QLatin1String(field), column}; }

DetailColumn number(const char* field, int column, bool summed = false)
{
    return {QLatin1String(field), column, true, summed};
}

// The line's tax: the amount less the amount without its VAT.
DetailColumn tax(int column)
{
    DetailColumn tax = number("Amount", column, true);
    tax.subtractedFields = {QStringLiteral("NetAmount")};
    return tax;
}

}  // namespace

const BillTimeMember& BillTimeMemberOf(BillTimeKey key) { return kMembers[size_t(key)]; }

ReportRangeQuery BillTimeRangeQuery(BillTimeKey key)
{
    const BillTimeMember& member = BillTimeMemberOf(key);
    ReportRangeQuery query;
    query.baseSelect = QLatin1String(kBaseSelect);
    const QString oneBound = QStringLiteral("%s   %s");
    const QString twoBounds = QStringLiteral("%s   %s   %s   %s");
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "STOPDATE", oneBound, twoBounds},
        {RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM", oneBound, twoBounds},
        {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE", oneBound, twoBounds},
        {RangeKind::Code, "GroupCode", "GROUP_FROM_ITEM", "GROUP_TO_ITEM", oneBound, twoBounds},
        {RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE", oneBound, twoBounds},
        {RangeKind::Code, "CashierCode", "FROMCASHIER", "TOCASHIER", oneBound, twoBounds},
    };
    query.tail = QStringLiteral(" ORDER BY ") + GroupKeyOrder(QLatin1String(member.keyColumn)) +
                 QLatin1String(member.orderBy);
    return query;
}

ReportViewFrame BillTimeViewFrame(BillTimeKey key)
{
    const BillTimeMember& member = BillTimeMemberOf(key);
    const bool item = key == BillTimeKey::Item;
    ReportViewFrame frame;
    frame.reportKey = QLatin1String(member.reportKey);
    frame.title = titleOf(member);
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");
    frame.loadsUserLayout = member.loadsUserLayout;
    const FrameBand group{{member.codeCaption, member.nameCaption}, 0};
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
                                              {"DOCNO", 350},
                                              {"ITEM_CODE", 300},
                                              {"ITEMNAME", 350},
                                              {"MACHINE_CODE", 250},
                                              {"TAX_AMOUNT", 200},
                                              {"UNIT", 200},
                                              {"QTY", 200, 2},
                                              {"PRICE", 200, 2},
                                              {"AMOUNT", 200, 2}},
                                             20};
    frame.bands = {group, lines};

    GroupedReport& rows = frame.rows;
    rows.groups = {GroupLevel{QLatin1String(member.keyColumn), true,
                              member.name.IsEmpty() ? ItemNameLookup() : member.name}};
    if (item) {
        rows.details = {text("DocDate", 0), text("BillTime", 1),    text("DocNo", 2),
                        text("MachineNo", 3), tax(kBillTimeItemColTax), text("UnitCode", 5),
                        number("Qty", 6),     number("Price", 7),     number("Amount", kBillTimeItemColAmount, true)};
    } else {
        DetailColumn itemName = text("ItemCode", kBillTimeColItemName);
        itemName.name = ItemNameLookup();
        rows.details = {text("DocDate", kBillTimeColDate),
                        text("BillTime", kBillTimeColTime),
                        text("DocNo", kBillTimeColDocNo),
                        text("ItemCode", kBillTimeColItem),
                        itemName,
                        text("MachineNo", kBillTimeColMachine),
                        tax(kBillTimeColTax),
                        text("UnitCode", kBillTimeColUnit),
                        number("Qty", kBillTimeColQty),
                        number("Price", kBillTimeColPrice),
                        number("Amount", kBillTimeColAmount, true)};
    }
    rows.textColumn = kBillTimeColDocNo;
    return frame;
}

ReportDialogFrame BillTimeDialogFrame(BillTimeKey key)
{
    const BillTimeMember& member = BillTimeMemberOf(key);
    ReportDialogFrame frame;
    frame.title = titleOf(member);
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = BillTimeRangeQuery(key);
    RangeEdit item{RangeEditKind::Link};
    item.browseConfig = QStringLiteral("ItemTransConfig");
    frame.edits = {RangeEdit{RangeEditKind::Date},
                   item,
                   codeTable("SELECT * FROM KXSale"),
                   codeTable("SELECT * FROM KXItemGroup"),
                   codeTable("SELECT * FROM KXDepartment"),
                   codeTable("SELECT * FROM KXSale")};
    frame.pictureFile = QLatin1String(member.pictureFile);
    return frame;
}
