/*
 * Describes a family of gross profit reports, one table row each, and builds from a row what the
 * shared frame needs: the dialog's frame, the view's frame and the statement with its condition
 * lines. GrossProfitRanges gives the order that ties these together: the query's ranges, the
 * dialog's edits and the typed texts are matched by position in it. A run's texts pass through
 * BuildGrossProfitRanges, which settles the quantity bounds and then hands everything to the
 * shared BuildReportRanges.
 */
#include "reports/profit/core/gross_profit_report.h"

#include "framework/core/app_context.h"
#include "platform/core/amount_text.h"
#include "platform/core/typed_number.h"
#include "reports/core/group_key_order.h"
#include "reports/core/name_lookups.h"
#include "reports/profit/core/gross_profit_walk.h"

namespace {

// clang-format off
const GrossProfitInfo kProfitInfos[] = {
    {"CRepProfitBrandCodeView", "CRepProfitBrandCodeDlg", "KLRepProfitBrandCodeView", "41750",
     "KLRepProfitBrandCodeDlg.jpg", "BrandCode", "KXItemBrand", "NOT_BRAND", "BRAND_CODE", "NAME_DESCRIPTION",
     "FROM_BRAND", "TO_BRAND", false, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitCustGroupView", "CRepProfitCustGroupDlg", "KLRepProfitCustGroupView", "41790",
     "KLRepProfitBrandCodeDlg.jpg", "CustGroupCode", "KXARGroup", "NOT_CUSTGROUP", "AR_GROUP_CODE", "CUSTGROUP_NAME",
     "FROM_CUSTGROUP", "TO_CUSTGROUP", false, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitDepartCodeView", "CRepProfitDepartCodeDlg", "KLRepProfitDepartCodeView", "41770",
     "KLRepProfitBrandCodeDlg.jpg", "DepartCode", "KXDepartment", "NOT_DEPART", "DEPART_CODE", "DEPART_NAME",
     "FROM_DEPART", "TO_DEPART", true, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitDocDateView", "CRepProfitDocDateDlg", "KLRepProfitDocDateView", "41710",
     "KLRepProfitDocDateDlg.jpg", "DocDate", "", "", "DOCDATE", "",
     "", "", false, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitGroupView", "CRepProfitGroupDlg", "KLRepProfitGroupView", "41740",
     "KLRepProfitGroupDlg.jpg", "GroupCode", "KXItemGroup", "NOT_GROUP", "GROUPCODE_ITEM", "ITEMGROUP_NAME",
     "FROM_GROUP", "TO_GROUP", true, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitItemView", "CRepProfitItemDlg", "KLRepProfitItemView", "41720",
     "KLRepProfitItemDlg.jpg", "", "", "", "", "",
     "", "", false, "ItemCode, UnitCode, Price, DocDate, DocNo, LineNumber"},
    {"CRepProfitProjectCodeView", "CRepProfitProjectCodeDlg", "KLRepProfitProjectCodeView", "REPORT_PROFIT_PROJECT",
     "KLRepProfitGroupDlg.jpg", "ProjectCode", "KXProject", "NOT_PROJECT", "PROJECT_CODE", "PROJECT_NAME",
     "FROM_PROJECT", "PROJECT_TO", true, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitSaleAreaView", "CRepProfitSaleAreaDlg", "KLRepProfitSaleAreaView", "REPORT_PROFIT_SALEAREA",
     "KLRepProfitSaleAreaDlg.jpg", "SaleAreaCode", "KXSaleArea", "NOT_SALEAREA", "SALEAREA_CODE", "SALEAREA_NAME",
     "FROM_SALEAREA", "TO_SALEAREA", true, "DocDate, DocNo, ItemCode, LineNumber"},
    {"CRepProfitSaleCodeView", "CRepProfitSaleCodeDlg", "REPORTPROFIT_SALECODE", "41730",
     "KLRepProfitSaleCodeDlg.jpg", "SaleCode", "KXSale", "NOT_SALE", "Sale_Code", "SALE_NAME",
     "FROM_SALE", "TO_SALE", true, "DocDate, DocNo, ItemCode, LineNumber"},
};
// clang-format on

// The family's name, then the member's: "Gross Profit - By Date".
ReportTitle titleOf(const GrossProfitInfo& info)
{
    // The form reads both ids as text keys, so members titled by a word key such as
    // "REPORT_PROFIT_PROJECT" work beside those with a number.
    return {ReportTitle::Form::MenuIdKeys, {}, QStringLiteral("41700"), QLatin1String(info.titleKey)};
}

// The condition line formats with the parts one or two spaces apart.
QString oneBound(const QString& gap) { return QStringLiteral("%s") + gap + QStringLiteral("%s"); }
QString twoBounds(const QString& gap)
{
    // The one gap goes between all four parts: a single blank gives "%s %s %s %s".
    return QStringLiteral("%s") + gap + QStringLiteral("%s") + gap + QStringLiteral("%s") + gap + QStringLiteral("%s");
}

ReportRange rangeOf(GrossProfitMember member, GrossProfitRange range)
{
    // The formats are given outright, so the default spacing of the range's kind is not used for
    // this family.
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    const QString one = QStringLiteral(" ");
    switch (range) {
    case GrossProfitRange::Key: {
        // Just the key range's spacing varies by member: the department report parts its texts by
        // two blanks, the brand report by one.
        const QString gap = info.twoSpaces ? QStringLiteral("  ") : one;
        return {RangeKind::Code, info.keyColumn, info.fromKey, info.toKey, oneBound(gap), twoBounds(gap)};
    }
    case GrossProfitRange::Date:
        return {RangeKind::Date, "DocDate", "FROM_DATE", "STOPDATE", oneBound(one), twoBounds(one)};
    case GrossProfitRange::Item:
        return {RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM", oneBound(one), twoBounds(one)};
    case GrossProfitRange::DocNo:
        return {RangeKind::Code, "DocNo", "FROM_DOCNO", "TO_DOCNO", oneBound(one), twoBounds(one)};
    case GrossProfitRange::Quantity:
        break;
    }
    // Quantity is answered after the switch, so that every path returns a range. Both its formats
    // end in a blank.
    return {RangeKind::Quantity,
            "Qty",
            "FROM_SUM",
            "TO_SUM",
            QStringLiteral("%s   %s "),
            QStringLiteral("%s   %s   %s   %s ")};
}

// A quantity counts only above 0; its bound is written as "%lf" writes it.
QString quantityText(const QString& typed)
{
    // The text made here replaces the typed one, so it is both read again for binding and printed
    // in the condition line: "5" prints as "5.000000". A text that reads as 0 or less becomes
    // empty, which the shared builder takes as not filled.
    const double value = ReadTypedNumber(typed).value;
    return value > 0 ? CLocaleText("%lf", value) : QString();
}

// The item and document-number edits list their tables in these columns.
QString linkColumns(const QStringList& keysAndFields)
{
    QStringList columns;
    // Takes the list three at a time, caption key, field and width, and leaves out an incomplete
    // last group. The item edit's six texts give "caption,Code,100^caption,Name1,400", with each
    // caption in the user's language.
    for (qsizetype i = 0; i + 2 < keysAndFields.size(); i += 3)
        columns << App().GetText(keysAndFields[i]) + u',' + keysAndFields[i + 1] + u',' + keysAndFields[i + 2];
    return columns.join(u'^');
}

RangeEdit editOf(GrossProfitMember member, GrossProfitRange range, int quantityDecimals)
{
    // Starts as a Link edit whose chosen column is "Code"; the cases change what differs.
    RangeEdit edit;
    switch (range) {
    case GrossProfitRange::Key:
        edit.kind = RangeEditKind::CodeTable;
        // Needs a member with a name table. The date and item members have an empty one, and
        // GrossProfitRanges gives them no Key range.
        edit.codeTableSql = QStringLiteral("SELECT * FROM ") + QLatin1String(GrossProfitInfoOf(member).nameTable);
        break;
    case GrossProfitRange::Date:
        edit.kind = RangeEditKind::Date;
        break;
    case GrossProfitRange::Item:
        edit.browseConfig = QStringLiteral("ItemTransConfig");
        edit.linkTable = QStringLiteral("KXItem");
        edit.linkColumns = linkColumns({"ITEMCODE", "Code", "100", "ITEMNAME", "Name1", "400"});
        break;
    case GrossProfitRange::DocNo:
        edit.linkTable = QStringLiteral("KXARInvoice");
        // The row picked here is an invoice, so its DocNo goes into the edit in place of the
        // default "Code".
        edit.chosenColumn = QStringLiteral("DocNo");
        edit.linkColumns =
            linkColumns({"DOCNO", "DocNo", "100", "DOCDATE", "DocDate", "100", "DESCRIPTION", "MyDescription", "400"});
        break;
    case GrossProfitRange::Quantity:
        edit.kind = RangeEditKind::Number;
        edit.decimals = quantityDecimals;
        break;
    }
    return edit;
}

}  // namespace

// The member's number is its index in the table, with no check of bounds: the rows must stand in
// the order of GrossProfitMember, and a new member needs its row at the same place. The reference
// stays valid, as the table is constant and lives as long as the program.
const GrossProfitInfo& GrossProfitInfoOf(GrossProfitMember member) { return kProfitInfos[int(member)]; }

bool HasKeyRange(GrossProfitMember member)
{
    // Must agree with GrossProfitRanges, which lists Key for the same members.
    return member != GrossProfitMember::DocDate && member != GrossProfitMember::Item;
}

QList<GrossProfitRange> GrossProfitRanges(GrossProfitMember member)
{
    using R = GrossProfitRange;
    // The item and date members group by a column that is a common range already, so that range
    // moves to the front and no Key range is added. Changing an order here moves the query's
    // ranges and the dialog's edits with it, but texts already gathered in the old order would
    // land on the wrong ranges.
    if (member == GrossProfitMember::Item)
        return {R::Item, R::Date, R::DocNo, R::Quantity};
    if (member == GrossProfitMember::DocDate)
        return {R::Date, R::Item, R::DocNo, R::Quantity};
    return {R::Key, R::Date, R::Item, R::DocNo, R::Quantity};
}

ReportRangeQuery GrossProfitRangeQuery(GrossProfitMember member, DbEngine engine)
{
    ReportRangeQuery query;
    // The join stays at its default, And, so each piece opens with " AND " and the base SELECT
    // must hold a WHERE clause.
    query.baseSelect = QLatin1String(kGrossProfitSelect);
    for (GrossProfitRange range : GrossProfitRanges(member))
        query.ranges << rangeOf(member, range);
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    // A name table marks a member grouped by a code. Its key must lead the order so that the rows
    // of one group come together; the date member needs no extra key, as its own order starts with
    // DocDate, and the item member's starts with ItemCode.
    const bool codeKey = *info.nameTable != '\0';
    // For the date member the tail is " ORDER BY DocDate, DocNo, ItemCode, LineNumber".
    query.tail = QStringLiteral(" ORDER BY ") +
                 (codeKey ? GroupKeyOrder(QLatin1String(info.keyColumn), engine) + QStringLiteral(", ") : QString()) +
                 QLatin1String(info.orderBy);
    return query;
}

BuiltReportRanges BuildGrossProfitRanges(GrossProfitMember member, const QList<RangeTexts>& texts,
                                         const RangeContext& context)
{
    const QList<GrossProfitRange> ranges = GrossProfitRanges(member);
    // The quantity texts are rewritten in a copy; the caller's list keeps what was typed.
    QList<RangeTexts> used = texts;
    const qsizetype quantity = ranges.indexOf(GrossProfitRange::Quantity);
    // With fewer texts than ranges there may be no quantity entry to rewrite; the shared builder
    // takes a missing one as empty.
    if (quantity < used.size()) {
        const QString from = quantityText(used[quantity].from);
        // The to bound counts only beside a from bound above 0. From "5" to "0" leaves "Qty = ?"
        // with 5, while from "0" to "9" drops the whole range.
        used[quantity] = {from, from.isEmpty() ? QString() : quantityText(used[quantity].to)};
    }
    BuiltReportRanges built = BuildReportRanges(GrossProfitRangeQuery(member, context.engine), used, context);
    // The query has no fixed lines, so the list is empty exactly when no range was filled. One
    // line then stands for the whole list, with a blank before its text.
    if (built.lines.isEmpty()) {
        const QString whole = QStringLiteral("FROM_LIST_TOTAL");
        built.lines << u' ' + (context.text ? context.text(whole) : whole);
    }
    return built;
}

ReportDialogFrame GrossProfitDialogFrame(GrossProfitMember member, int quantityDecimals, DbEngine engine)
{
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    ReportDialogFrame frame;
    frame.title = titleOf(info);
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    // The query and the edits below both follow GrossProfitRanges(member), so edit i belongs to
    // range i. The engine has to be that of the connection the statement runs on, as the sort
    // order is written for it.
    frame.query = GrossProfitRangeQuery(member, engine);
    for (GrossProfitRange range : GrossProfitRanges(member))
        frame.edits << editOf(member, range, quantityDecimals);
    frame.pictureFile = QLatin1String(info.pictureFile);
    return frame;
}

GrossProfitSettings GrossProfitSettingsOfApp()
{
    const CCompanyConfig& config = App().companyConfig;
    // The values fill the settings by position, so their order here must follow the fields of
    // GrossProfitSettings. The last is true for a CurrencySymbol of 1 alone.
    return {config.QtyPoint, config.PricePoint, config.AmountPoint, config.CurrencySymbol == 1};
}

ReportViewFrame GrossProfitViewFrame(GrossProfitMember member, const GrossProfitSettings& settings)
{
    // The bands, the name look-ups and the columns read are all asked for with the same member, so
    // a column added to a member's rows may need a change in each of them.
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    ReportViewFrame frame;
    frame.reportKey = QLatin1String(info.reportKey);
    frame.title = titleOf(info);
    frame.userDefineTable = QStringLiteral("KXARInvoiceSub");
    frame.conditionHeadingKey = QStringLiteral("DISPLAYCONDITION");
    frame.asksOnFirstShow = true;
    frame.bands = GrossProfitBands(member);
    frame.preloadedNames = GrossProfitLookups(member, settings);
    frame.makeWalk = [member, settings](CReportRowSink& sink, CNameLookups& names, ReportKeyText text,
                                        int) -> std::unique_ptr<CReportWalk> {
        return std::make_unique<CGrossProfitWalk>(member, settings, sink, names, text);
    };
    frame.readColumns = GrossProfitReadColumns(member);
    return frame;
}
