#include "reports/profit/core/vat_split_report.h"

#include "reports/profit/core/vat_split_walk.h"

namespace {

using Kind = VatSplitDialogKind;
using M = VatSplitMember;

const VatSplitMemberInfo kVatMembers[] = {
    {M::Date,
     "DocDate",
     "",
     {},
     {"DOCDATE", 400},
     {},
     "403161",
     "RepTotalSumByDateView",
     "RepTotalSumByDateDlg.jpg",
     Kind::Staff},
    {M::Department,
     "DepartCode",
     "NO_SPEC_DEPART",
     {"KXDepartment", "Code", "Name"},
     {"DEPART_CODE", 400},
     {"DEPART_NAME", 400},
     "403162",
     "RepTotalSumByDepartView",
     "RepTotalSumByDateDlg.jpg",
     Kind::Staff},
    {M::Cashier,
     "CashierCode",
     "NO_SPEC_CASHIER",
     {"KXSale", "Code", "Name"},
     {"CASHIER_CODE", 400},
     {"CASHIER_NAME", 400},
     "403163",
     "RepTotalSumCashierView",
     "RepTotalSumByDateDlg.jpg",
     Kind::Staff},
    {M::Salesperson,
     "SaleCode",
     "NO_SPEC_SALE",
     {"KXSale", "Code", "Name"},
     {"SALECODE", 400},
     {"SALE_NAME", 400},
     "403164",
     "RepTotalSumSaleView",
     "RepTotalSumByDateDlg.jpg",
     Kind::Staff},
    {M::CustomerGroup,
     "CustGroupCode",
     "NOT_CUSTGROUP",
     {"KXArGroup", "Code", "Name"},
     {"AR_GROUP_CODE", 400},
     {"CUSTGROUP_NAME", 400},
     "403165",
     "RepTotalSumByGroupView",
     "InvoiceSubSumByArType.jpg",
     Kind::Customer},
    {M::CustomerType,
     "CustTypeCode",
     "NO_SPEC_ARTYPE",
     {"KXCustType", "Code", "Name"},
     {"ARTYPE_CODE", 400},
     {"ARTYPE_NAME", 400},
     "403166",
     "RepTotalSumByArTypeView",
     "InvoiceSubSumByArType.jpg",
     Kind::Customer},
    {M::Brand,
     "BrandCode",
     "NO_SPEC_BRAND",
     {"KXItemBrand", "Code", "Name"},
     {"BRANDCODE", 250},
     {"BRANDNAME", 650},
     "403168",
     "RepTotalSumByBrandView",
     "InvoiceSubSumByItem.jpg",
     Kind::Item},
    {M::ItemGroup,
     "GroupCode",
     "NO_SPEC_GROUP",
     {"KXItemGroup", "Code", "Name"},
     {"GROUPCODE", 400},
     {"GROUPCODE_NAME", 400},
     "403169",
     "RepTotalSumByItemGroupView",
     "InvoiceSubSumByItem.jpg",
     Kind::Item},
};

ReportRange vatRange(RangeKind kind, const char* column, const char* fromKey, const char* toKey, const char* one,
                     const char* two)
{
    return {kind,
            QLatin1String(column),
            QLatin1String(fromKey),
            QLatin1String(toKey),
            QLatin1String(one),
            QLatin1String(two)};
}

constexpr char kVatWide1[] = "%s   %s";
constexpr char kVatWide2[] = "%s   %s   %s   %s";
constexpr char kVatNarrow1[] = "%s  %s";
constexpr char kVatNarrow2[] = "%s  %s   %s  %s";

RangeEdit vatCodeTable(const char* table)
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QStringLiteral("SELECT * FROM ") + QLatin1String(table);
    return edit;
}

// The total of the kept lines of each bill with a discount in l, its lines outside the
// dialog's ranges included: the whole the walk shares the bill's discount by. Each engine
// gets the form in which it reaches a bill's lines through the bill number's index:
// SQLite plans the list of l's bills so, where PostgreSQL reads and hashes every line of
// the year; PostgreSQL looks each bill's lines up when asked bill by bill, where SQLite
// reads that table whole for every row of l (it makes no index of it beside a LEFT JOIN).
QString billLineTotals(DbEngine engine)
{
    const QString kept = QStringLiteral("s.TransState = 0 AND s.IsCancel = 0 AND s.POSStatus > 0");
    if (engine == DbEngine::PostgreSQL)
        return QStringLiteral(
                   "(SELECT d.DocNo, (SELECT SUM(s.Amount) FROM KXARInvoiceSub s WHERE s.DocNo = d.DocNo AND %1)"
                   " AS LineTotal FROM (SELECT DISTINCT DocNo FROM l WHERE DocNo IS NOT NULL) d)")
            .arg(kept);
    return QStringLiteral(
               "(SELECT s.DocNo, SUM(s.Amount) AS LineTotal FROM KXARInvoiceSub s WHERE %1"
               " AND s.DocNo IN (SELECT DocNo FROM l) GROUP BY s.DocNo)")
        .arg(kept);
}

}  // namespace

const VatSplitMemberInfo& VatSplitMemberOf(VatSplitMember member)
{
    for (const VatSplitMemberInfo& info : kVatMembers) {
        if (info.member == member)
            return info;
    }
    return kVatMembers[0];
}

int VatSplitLabelColumn(VatSplitMember member) { return member == VatSplitMember::Date ? 0 : 1; }

int VatSplitFirstAmountColumn(VatSplitMember member) { return member == VatSplitMember::Date ? 1 : 2; }

QList<ReportRange> VatSplitRanges(VatSplitDialogKind kind, VatSplitMember member)
{
    const ReportRange date = vatRange(RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE", "%s   %s ", kVatWide2);
    switch (kind) {
    case Kind::Customer: {
        const bool byGroup = member == VatSplitMember::CustomerGroup;
        return {date, vatRange(RangeKind::Code, "CustTypeCode", "FROM_CUSTYPE", "TO_CUSTYPE", kVatWide1, kVatWide2),
                vatRange(RangeKind::Code, "CustGroupCode", byGroup ? "FROM_CUSTGROUP" : "FROM_CUSGROUP",
                         byGroup ? "TO_CUSTGROUP" : "TO_CUSGROUP", kVatNarrow1, kVatNarrow2)};
    }
    case Kind::Item:
        return {date, vatRange(RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM", kVatWide1, kVatWide2),
                vatRange(RangeKind::Code, "BrandCode", "FROM_ITEM_BRAND", "TO_ITEM_BRAND", kVatNarrow1, kVatNarrow2),
                vatRange(RangeKind::Code, "GroupCode", "GROUP_FROM_ITEM", "GROUP_TO_ITEM", kVatNarrow1, kVatNarrow2)};
    case Kind::Staff:
        break;
    }
    return {date, vatRange(RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE", kVatWide1, kVatWide2),
            vatRange(RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE", kVatWide1, kVatWide2),
            vatRange(RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER", kVatNarrow1, kVatNarrow2)};
}

QList<RangeEdit> VatSplitRangeEdits(VatSplitDialogKind kind)
{
    switch (kind) {
    case Kind::Customer:
        return {RangeEdit{RangeEditKind::Date}, vatCodeTable("KXCustType"), vatCodeTable("KXArGroup")};
    case Kind::Item: {
        RangeEdit item{RangeEditKind::Link};
        item.browseConfig = QStringLiteral("ItemTransConfig");
        return {RangeEdit{RangeEditKind::Date}, item, vatCodeTable("KXItemBrand"), vatCodeTable("KXItemGroup")};
    }
    case Kind::Staff:
        break;
    }
    return {RangeEdit{RangeEditKind::Date}, vatCodeTable("KXDepartment"), vatCodeTable("KXSale"),
            vatCodeTable("KXSale")};
}

ReportRangeQuery VatSplitRangeQuery(VatSplitMember member, DbEngine engine)
{
    const VatSplitMemberInfo& info = VatSplitMemberOf(member);
    const QString key = QLatin1String(info.keyColumn);
    ReportRangeQuery query;
    // Only a bill with a discount needs its rows one by one, for the walk to share the
    // discount among them; the lines of every other bill are summed by key and tax kind here,
    // their bill left empty, so the walk reads a row per key and kind for them.
    query.baseSelect = QStringLiteral(
                           "WITH l AS (SELECT %1 AS KeyCode, ExceptTax,"
                           " CASE WHEN DocNo IN (SELECT DocNo FROM KXArInvoice WHERE DiscountAmount <> 0)"
                           " THEN DocNo END AS DocNo, SUM(Amount) AS SumAmount,"
                           " SUM(NetAmount) AS SumNetAmount FROM KXARInvoiceSub  WHERE  (TransState=0)  AND"
                           " (IsCancel=0) AND (POSStatus>0) ")
                           .arg(key);
    // Each bill's discount and the total of all its lines come with its rows, so that the
    // walk shares the discount among them without a query per row.
    query.tail = QStringLiteral(
                     // The third column: the bill with a discount, or none.
                     " GROUP BY %1, ExceptTax, 3)"
                     " SELECT l.KeyCode, l.ExceptTax, l.DocNo, l.SumAmount, l.SumNetAmount,"
                     " h.DiscountAmount AS BillDiscount, t.LineTotal"
                     " FROM l LEFT JOIN KXArInvoice h ON h.DocNo = l.DocNo"
                     // Joined on the bill's own key, whose statistics the server knows: on
                     // l's, a column it has none of, PostgreSQL took each row of l to meet
                     // about a thousand of t's, costed the statement as a vast one and spent
                     // seconds compiling it (JIT) before it ran.
                     " LEFT JOIN %2 t ON t.DocNo = h.DocNo"
                     // A key left NULL and one left empty are one key: NULL first on both
                     // engines, so the two stand together before the other keys.
                     " ORDER BY CASE WHEN l.KeyCode IS NULL THEN 0 ELSE 1 END, l.KeyCode, l.ExceptTax, l.DocNo ")
                     .arg(key, billLineTotals(engine));
    query.ranges = VatSplitRanges(info.dialog, member);
    return query;
}

ReportTitle VatSplitTitle(const QString& memberKey)
{
    return {ReportTitle::Form::MenuIdKeys, {}, QStringLiteral("403160"), memberKey};
}

ReportViewFrame VatSplitViewFrame(VatSplitMember member)
{
    const VatSplitMemberInfo& info = VatSplitMemberOf(member);
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = QLatin1String(info.reportKey);
    frame.title = VatSplitTitle(QLatin1String(info.titleKey));
    FrameBand band;
    band.columns << info.codeColumn;
    if (!info.nameColumn.captionKey.isEmpty())
        band.columns << info.nameColumn;
    band.columns << FrameColumn{QStringLiteral("SUM_TAX_GOODS"), 310, 2} << FrameColumn{"TAX_AMOUNT", 250, 2}
                 << FrameColumn{"SUM_ITEM_EXCEPT_TAX_AMOUNT", 310, 2} << FrameColumn{"ZEROTAX", 310, 2}
                 << FrameColumn{"DISCOUNT_AMOUNT", 250, 2} << FrameColumn{"TOTAL_SALE", 300, 2};
    frame.bands = {band};
    frame.userDefineTable = QStringLiteral("KXARInvoice");
    if (!info.name.IsEmpty())
        frame.preloadedNames = {info.name};
    frame.makeWalk = [member](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals) {
        return std::make_unique<CVatSplitWalk>(member, sink, names, std::move(text), decimals);
    };
    return frame;
}

ReportDialogFrame VatSplitDialogFrame(VatSplitMember member, DbEngine engine)
{
    const VatSplitMemberInfo& info = VatSplitMemberOf(member);
    ReportDialogFrame frame;
    frame.title = VatSplitTitle(QLatin1String(info.titleKey));
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = VatSplitRangeQuery(member, engine);
    frame.edits = VatSplitRangeEdits(info.dialog);
    frame.pictureFile = QLatin1String(info.pictureFile);
    return frame;
}
