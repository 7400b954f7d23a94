/*
 * Describes the sales ranking reports: the table of their texts and keys, the statement that sums
 * and sorts the sale lines, and the frames of dialog and view. The statement groups by key, item
 * and unit and puts the largest sum first within each key. SalesRankingRanges sets the order that
 * the query's ranges and the dialog's edits share, and the dialog's row order points into it. The
 * view reads its fields by the names the statement gives them, so the two must change together.
 */
#include "reports/profit/core/sales_ranking_report.h"

#include "reports/core/group_key_order.h"
#include "reports/core/name_lookups.h"

namespace {

// clang-format off
const SalesRankingInfo kRankingInfos[] = {
    {"CRepSortArView", "CRepSortArDlg", "PosRepSortBy_Ar", "41460", "ItemRepSortAr.jpg",
     "ArCode", "AR_CODE", "AR_NAME", 500, "FROM_AR_CODE", "TO_AR_CODE"},
    {"CRepSortBrandView", "CRepSortBrandDlg", "PosRepSortBy_Brand", "41430", "ItemRepSortBrand.jpg",
     "BrandCode", "BRAND_CODE", "BRAND_NAME", 500, "FROM_ITEM_BRAND", "TO_ITEM_BRAND"},
    {"CRepSortCashierView", "CRepSortCashierDlg", "PosRepSortBy_Cashier", "41450", "ItemRepSortBrand.jpg",
     "CashierCode", "CASHIER_CODE", "CASHIER_NAME", 600, "FROM_ITEM_BRAND", "TO_ITEM_BRAND"},
    {"CRepSortDepartView", "CRepSortDepartDlg", "PosRepSortBy_Depart", "41470", "ItemRepSortDepart.jpg",
     "DepartCode", "DEPARTCODE", "DEPART_NAME", 600, "FROM_DEPART_CODE", "TO_DEPART_CODE"},
    {"CRepSortGroupView", "CRepSortGroupDlg", "PosRepSortBy_GroupItem", "41420", "ItemRepSortGroupItem.jpg",
     "GroupCode", "GROUPCODE", "GROUPCODE_NAME", 600, "GROUP_FROM_ITEM", "GROUP_TO_ITEM"},
    {"CRepSortItemView", "CRepSortItemDlg", "PosRepSortBy_Item", "41410", "ItemRepSortItem.jpg",
     "", "", "", 0, "", ""},
    {"CRepSortSaleView", "CRepSortSaleDlg", "PosRepSortBy_Sale", "41440", "ItemRepSortSale.jpg",
     "SaleCode", "SALECODE", "SALE_NAME", 600, "FROM_SALE_CODE", "TO_SALE_CODE"},
};
// clang-format on

// The key's names: the customers by the company's name setting, the rest from their code
// tables; the cashier is a code of the salespeople.
NameLookup keyName(SalesRankingMember member)
{
    const auto table = [](const char* name) {
        return NameLookup{QLatin1String(name), QStringLiteral("Code"), QStringLiteral("Name")};
    };
    switch (member) {
    case SalesRankingMember::Ar:
        return ArNameLookup();
    case SalesRankingMember::Brand:
        return table("KXItemBrand");
    case SalesRankingMember::Cashier:
    case SalesRankingMember::Sale:
        return table("KXSale");
    case SalesRankingMember::Depart:
        return table("KXDepartment");
    case SalesRankingMember::Group:
        return table("KXItemGroup");
    // An item report has no key and gets the empty lookup below. The switch has no default, so a
    // compiler can warn when a new member is not handled here.
    case SalesRankingMember::Item:
        break;
    }
    return {};
}

// The key range's edit: a look-up of the customers, or a drop-down of the key's codes.
RangeEdit keyEdit(SalesRankingMember member)
{
    if (member == SalesRankingMember::Ar) {
        RangeEdit edit{RangeEditKind::Link};
        edit.browseConfig = QStringLiteral("MasterFrmArCodeConfig");
        return edit;
    }
    // The cashier report narrows its cashiers' sales by brand.
    const SalesRankingMember table = member == SalesRankingMember::Cashier ? SalesRankingMember::Brand : member;
    // Brand then stands in for the cashier, so the drop-down reads KXItemBrand and not KXSale. The
    // item report must not get here, as its lookup has no table name to select from;
    // SalesRankingRanges gives it no key range.
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QStringLiteral("SELECT * FROM ") + keyName(table).table;
    return edit;
}

QString keyRangeColumn(SalesRankingMember member)
{
    // The cashier report groups by CashierCode but its key range compares BrandCode, which is why
    // its row in the table carries the brand's range texts. The cashiers themselves are narrowed
    // by the separate Cashier range.
    return member == SalesRankingMember::Cashier ? QStringLiteral("BrandCode")
                                                 : QLatin1String(SalesRankingInfoOf(member).keyColumn);
}

}  // namespace

// The member's number is the index, with no bounds check, so the rows of kRankingInfos must stand
// in the order of the enum and a new member needs its row at the same place.
const SalesRankingInfo& SalesRankingInfoOf(SalesRankingMember member) { return kRankingInfos[int(member)]; }

// The position in this list ties a range of the query to its edit in the dialog, so both are built
// by looping over it. The item report leaves out Key because its key column is empty.
QList<RankingRange> SalesRankingRanges(SalesRankingMember member)
{
    if (member == SalesRankingMember::Item)
        return {RankingRange::Date, RankingRange::Item, RankingRange::Cashier};
    return {RankingRange::Date, RankingRange::Key, RankingRange::Item, RankingRange::Cashier};
}

// The option changes only the sort, and the engine only how the key term is written. Without a
// key, both the key term and its comma drop out, and the items form a single ranking.
ReportRangeQuery SalesRankingRangeQuery(SalesRankingMember member, RankingOption option, DbEngine engine)
{
    const SalesRankingInfo& info = SalesRankingInfoOf(member);
    const QString key = QLatin1String(info.keyColumn);
    // NULL and '' are one empty key, ranked as one list and first, on both engines.
    const QString keyTerm = key.isEmpty() ? QString() : GroupKeyOrder(key, engine);
    const QString keyList = key.isEmpty() ? QString() : keyTerm + QStringLiteral(", ");
    ReportRangeQuery query;
    // The term is selected under the key column's own name, so the view's group level can find it
    // by info.keyColumn. The same term is used to group and to sort; otherwise NULL and '' would
    // fall into separate lists.
    query.baseSelect = QStringLiteral("SELECT ") +
                       (key.isEmpty() ? QString() : keyTerm + QStringLiteral(" AS ") + key + QStringLiteral(", ")) +
                       QStringLiteral(
                           "ItemCode, UnitCode, SUM(Amount) AS Sum_Amount, SUM(Qty) AS Sum_Qty,"
                           " SUM(NetAmount) AS Sum_NetAmount FROM KXARInvoiceSub"
                           " WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0 ");
    for (RankingRange range : SalesRankingRanges(member)) {
        switch (range) {
        case RankingRange::Date:
            query.ranges << ReportRange{RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"};
            break;
        case RankingRange::Key:
            query.ranges << ReportRange{RangeKind::Code, keyRangeColumn(member), info.fromKey, info.toKey};
            break;
        case RankingRange::Item:
            query.ranges << ReportRange{RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM"};
            break;
        case RankingRange::Cashier:
            query.ranges << ReportRange{RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"};
            break;
        }
    }
    // Any option other than Quantity ranks by amount, and RankingOptionLine words it by the same
    // test.
    const QString sum = option == RankingOption::Quantity ? QStringLiteral("SUM(Qty)") : QStringLiteral("SUM(Amount)");
    // The key sorts before the sum, so each key has a ranking of its own. Item and unit settle
    // ties: two items that both sold 12 pieces come in the order of their codes, the same way each
    // time.
    query.tail = QStringLiteral(" GROUP BY ") + keyList + QStringLiteral("ItemCode, UnitCode ORDER BY ") + keyList +
                 sum + QStringLiteral(" DESC, ItemCode, UnitCode ");
    return query;
}

QString RankingOptionLine(RankingOption option, const ReportKeyText& text)
{
    const QString by = option == RankingOption::Quantity ? QStringLiteral("QTY") : QStringLiteral("AMOUNT");
    return text(QStringLiteral("SET_TOP")) + QStringLiteral("   ") + text(by);
}

ReportDialogFrame SalesRankingDialogFrame(SalesRankingMember member, DbEngine engine)
{
    const SalesRankingInfo& info = SalesRankingInfoOf(member);
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41400"), QLatin1String(info.titleKey)};
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    // Amount serves here for either option, since the ranges are the same for both and only the
    // sort differs.
    frame.query = SalesRankingRangeQuery(member, RankingOption::Amount, engine);
    // One edit is added for each range, in the same order as the query's ranges, so the edit at a
    // position belongs to the range at that position.
    for (RankingRange range : SalesRankingRanges(member)) {
        switch (range) {
        case RankingRange::Date:
            frame.edits << RangeEdit{RangeEditKind::Date};
            break;
        case RankingRange::Key:
            frame.edits << keyEdit(member);
            break;
        case RankingRange::Item: {
            RangeEdit edit{RangeEditKind::Link};
            edit.browseConfig = QStringLiteral("ItemTransConfig");
            frame.edits << edit;
            break;
        }
        case RankingRange::Cashier:
            frame.edits << DefaultRangeEdit(RangeKind::Cashier);
            break;
        }
    }
    // As the forms show them: the report's own key first (the item report's items, the
    // cashier report's cashiers), then the dates, then the cashiers or brands and the items.
    using R = RankingRange;
    // Each list must hold exactly the ranges that SalesRankingRanges gives the member, because
    // indexOf would answer -1 for one it lacks.
    const QList<RankingRange> shown = member == SalesRankingMember::Item ? QList<R>{R::Item, R::Date, R::Cashier}
                                      : member == SalesRankingMember::Cashier
                                          ? QList<R>{R::Cashier, R::Date, R::Key, R::Item}
                                          : QList<R>{R::Key, R::Date, R::Cashier, R::Item};
    const QList<RankingRange> ranges = SalesRankingRanges(member);
    // Turns the shown order into positions among the ranges. For the brand report, Date, Key,
    // Item, Cashier are 0 to 3, so the rows become 1, 0, 3, 2; for the cashier report they become
    // 3, 0, 1, 2, and for the item report 1, 0, 2.
    for (RankingRange range : shown)
        frame.rowOrder << int(ranges.indexOf(range));
    frame.pictureFile = QLatin1String(info.pictureFile);
    return frame;
}

ReportViewFrame SalesRankingViewFrame(SalesRankingMember member)
{
    const SalesRankingInfo& info = SalesRankingInfoOf(member);
    ReportViewFrame frame;
    frame.reportKey = QLatin1String(info.reportKey);
    frame.title = {ReportTitle::Form::MenuIds, {}, QStringLiteral("41400"), QLatin1String(info.titleKey)};
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");
    frame.asksOnFirstShow = true;
    const bool grouped = member != SalesRankingMember::Item;
    // The group band must be added before the line band, as it is the first of the two; the item
    // report has the line band alone.
    if (grouped) {
        frame.bands << FrameBand{
            {{QLatin1String(info.codeCaption), 300}, {QLatin1String(info.nameCaption), info.nameWidth}}, 0};
    }
    // Column 0 is a narrow one without a caption, so the details below are numbered from 1 (item
    // code) to 6 (amount).
    frame.bands << FrameBand{{{QString(), 30},
                              {QStringLiteral("ITEM_CODE"), 400},
                              {QStringLiteral("ITEMNAME"), 500},
                              {QStringLiteral("UINTCODE"), 300},
                              {QStringLiteral("QTY"), 300, 2},
                              {QStringLiteral("TAX_AMOUNT"), 350, 2},
                              {QStringLiteral("AMOUNT"), 400, 2}},
                             0};

    GroupedReport& rows = frame.rows;
    if (grouped)
        rows.groups = {GroupLevel{QLatin1String(info.keyColumn), true, keyName(member)}};
    const QString item = QStringLiteral("ItemCode");
    // This is the alias the statement gives to SUM(Amount), as Sum_Qty and Sum_NetAmount are for
    // their sums; renaming one there means renaming it here.
    const QString amount = QStringLiteral("Sum_Amount");
    DetailColumn itemName{item, 2};
    itemName.name = ItemNameLookup();
    DetailColumn unitName{QStringLiteral("UnitCode"), 3};
    unitName.name = {QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name")};
    // The tax is not selected but worked out as the summed amount less the summed net amount:
    // 107.00 less 100.00 shows 7.00. It starts from the same field as the amount column, which
    // shows it whole.
    DetailColumn tax{amount, 5, true, true};
    tax.subtractedFields = {QStringLiteral("Sum_NetAmount")};
    rows.details = {
        {item, 1}, itemName, unitName, {QStringLiteral("Sum_Qty"), 4, true, true}, tax, {amount, 6, true, true}};
    rows.detailLinks = grouped ? QStringLiteral("1") : QStringLiteral("0");
    rows.textColumn = 2;
    rows.numbersAsText = true;
    return frame;
}
