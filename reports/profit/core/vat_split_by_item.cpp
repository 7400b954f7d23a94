/*
 * Produces the VAT report by item: a statement summing the sold lines, the frames for its view and
 * dialog, and the walk that writes one report row per statement row. The walk finds its columns by
 * the statement's aliases and relies on the order by item to reuse the name and tax case. It takes
 * the tax as amount less net amount and adds discount, tax and amount to a page and a grand tally,
 * both held in whole units.
 */
#include "reports/profit/core/vat_split_by_item.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "reports/profit/core/vat_split_report.h"

namespace {

constexpr int kByItemWeight = 400;

// The integer a text's leading figures make; 0 without figures.
int leadingTaxCase(QStringView text)
{
    int value = 0;
    for (QChar c : text.trimmed()) {
        // Reading stops at the first character that is no digit: "12A" goes 1, then 1 * 10 + 2 =
        // 12, and stops at the A, while "A12" gives 0.
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

}  // namespace

// Yields the stored text as it is; TaxCaseText turns it into a case.
NameLookup ItemTaxCaseLookup()
{
    return {QStringLiteral("KXItem"), QStringLiteral("Code"), QStringLiteral("EXCEPTTAX")};
}

NameLookup UnitNameLookup() { return {QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name")}; }

ReportRangeQuery VatSplitByItemRangeQuery()
{
    ReportRangeQuery query;
    // The bill number is part of the grouping, so an item sold in one unit on three bills comes as
    // three rows, and the counts in the sum rows count such rows, not items.
    query.baseSelect = QStringLiteral(
        "SELECT  DocNo,ItemCode, UnitCode, Sum(Qty) AS SumQty, Sum(DiscountAmount) AS SumDiscount,"
        " Sum(Amount) AS SumAmount, Sum(NetAmount) AS SumNetAmount  FROM  KXARInvoiceSub WHERE  TransState = 0"
        "  AND IsCancel = 0 AND POSStatus > 0 ");
    // The tail opens with GROUP BY, so the range conditions must go before it, where they filter
    // the lines before they are summed.
    query.tail = QStringLiteral(" GROUP BY ItemCode ,UnitCode,DocNo ORDER BY ItemCode  ,UnitCode,DocNo ");
    // The dialog frame takes its edits for the same dialog kind, which keeps ranges and edits in
    // step.
    query.ranges = VatSplitRanges(VatSplitDialogKind::Item, VatSplitMember::Brand);
    return query;
}

ReportViewFrame VatSplitByItemViewFrame()
{
    ReportViewFrame frame;
    frame.asksOnFirstShow = true;
    frame.reportKey = QStringLiteral("RepTotalSumByItemView");
    frame.title = VatSplitTitle(QStringLiteral("403167"));
    // There is one band, at level 0, without a blank leading column. The walk fills it by number,
    // so its column constants must follow this order.
    frame.bands = {{{{"ITEM_CODE", 270},
                     {"ITEMNAME", 650},
                     {"TAX_TYPE", 300},
                     {"UINTCODE", 270},
                     {"ITEMQTY", 250, 2},
                     {"DISCOUNT_AMOUNT", 270, 2},
                     {"TAX_AMOUNT", 270, 2},
                     {"SUM_AMOUNT", 270, 2}},
                    0}};
    frame.userDefineTable = QStringLiteral("KXARInvoice");
    // These are the three lookups the walk asks for: item name, tax case and unit name.
    frame.preloadedNames = {ItemNameLookup(), ItemTaxCaseLookup(), UnitNameLookup()};
    frame.makeWalk = [](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals) {
        // The quantity decimals are read from the company settings when the walk is made, not when
        // the frame is built.
        return std::make_unique<CVatSplitByItemWalk>(sink, names, std::move(text), decimals,
                                                     App().companyConfig.QtyPoint);
    };
    return frame;
}

ReportDialogFrame VatSplitByItemDialogFrame()
{
    ReportDialogFrame frame;
    frame.title = VatSplitTitle(QStringLiteral("403167"));
    frame.baseTable = QStringLiteral("KXARInvoiceSub");
    frame.query = VatSplitByItemRangeQuery();
    frame.edits = VatSplitRangeEdits(VatSplitDialogKind::Item);
    frame.pictureFile = QStringLiteral("InvoiceSubSumByItem.jpg");
    return frame;
}

CVatSplitByItemWalk::CVatSplitByItemWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals,
                                         int qtyDecimals)
    : m_sink(sink), m_names(names), m_text(std::move(text)), m_decimals(decimals), m_qtyDecimals(qtyDecimals)
{
}

// A stored "2-x" reads as 2 and gives the zero-tax text; a number above 2 gives an empty cell.
QString CVatSplitByItemWalk::TaxCaseText(const QString& itemCode)
{
    // The leading figures of the master's value; no item or an empty value is taxable.
    switch (leadingTaxCase(m_names.Name(ItemTaxCaseLookup(), itemCode))) {
    case 0:
        return m_text(QStringLiteral("TAXCASE"));
    case 1:
        return m_text(QStringLiteral("EXCEPTIONTAX"));
    case 2:
        return m_text(QStringLiteral("ZERO_TAX"));
    default:
        return QString();
    }
}

void CVatSplitByItemWalk::Run(CZRowset& rowset)
{
    m_page = m_grand = Tally{};
    // GetFieldValue counts columns from 1, while columnIndex and value count from 0, hence the + 1
    // for the two text columns only. ItemCode, second in the select, has index 1 and is read as
    // column 2.
    const int itemColumn = rowset.columnIndex(QStringLiteral("ItemCode")) + 1;
    const int unitColumn = rowset.columnIndex(QStringLiteral("UnitCode")) + 1;
    const int qtyColumn = rowset.columnIndex(QStringLiteral("SumQty"));
    const int discountColumn = rowset.columnIndex(QStringLiteral("SumDiscount"));
    const int amountColumn = rowset.columnIndex(QStringLiteral("SumAmount"));
    const int netColumn = rowset.columnIndex(QStringLiteral("SumNetAmount"));
    // The rows come by item: its name and tax case are looked up once per item.
    QString item;
    QString itemName;
    QString taxCase;
    // An empty item code on the first row would equal the initial item, so without this flag its
    // name and tax case would never be looked up.
    bool looked = false;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        const QString rowItem = rowset.GetFieldValue(itemColumn);
        if (!looked || rowItem != item) {
            item = rowItem;
            itemName = m_names.Name(ItemNameLookup(), item).toString();
            taxCase = TaxCaseText(item);
            looked = true;
        }
        // Quantities have their own number of decimals, and the same number must be used again
        // when they are shown.
        const qint64 qty = ExactTotal::UnitsOf(rowset.value(qtyColumn).toDouble(), m_qtyDecimals);
        const qint64 discount = ExactTotal::UnitsOf(rowset.value(discountColumn).toDouble(), m_decimals);
        const qint64 amount = ExactTotal::UnitsOf(rowset.value(amountColumn).toDouble(), m_decimals);
        // Both figures are turned into units before the subtraction, so net and tax add up exactly
        // to the amount shown: 107.00 less 100.00 gives 7.00.
        const qint64 vat = amount - ExactTotal::UnitsOf(rowset.value(netColumn).toDouble(), m_decimals);
        m_sink.InsertRowData(kItemColCode, item);
        m_sink.InsertRowData(kItemColName, itemName);
        m_sink.InsertRowData(kItemColTaxCase, taxCase);
        // The unit can change from row to row within one item, so its name is looked up for each
        // row.
        m_sink.InsertRowData(kItemColUnit, m_names.Name(UnitNameLookup(), rowset.GetFieldValue(unitColumn)));
        m_sink.InsertRowData(kItemColQty, AmountUnitsView(qty, m_qtyDecimals));
        m_sink.InsertRowData(kItemColDiscount, AmountUnitsView(discount, m_decimals));
        m_sink.InsertRowData(kItemColVat, AmountUnitsView(vat, m_decimals));
        m_sink.InsertRowData(kItemColAmount, AmountUnitsView(amount, m_decimals));
        // Counted once placed: a page this row finds full closes with the rows above it.
        m_sink.AddRow(QString(), 0, 0, kByItemWeight);
        // The quantity is left out of the tallies, because the rows may be in different units
        // whose quantities do not add up.
        for (Tally* tally : {&m_page, &m_grand}) {
            ++tally->count;
            tally->discount += discount;
            tally->vat += vat;
            tally->amount += amount;
        }
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // Without rows the report stays empty: neither a page summary nor a grand total is written.
    if (m_grand.count == 0)
        return;
    // The last page is closed before the grand total, so the two sum rows stand in that order at
    // the end.
    AddPageSummary();
    m_sink.InsertRowData(kItemColName, m_text(QStringLiteral("SUM_TOTAL")) + u' ' + QString::number(m_grand.count) +
                                           u' ' + m_text(QStringLiteral("LIST")));
    PutSums(m_grand);
    m_sink.AddRow(QString(), 0, 1, kByItemWeight);
}

// Fills only the three summed columns; the caller sets the label and adds the row.
void CVatSplitByItemWalk::PutSums(const Tally& tally)
{
    m_sink.InsertRowData(kItemColDiscount, AmountUnitsView(tally.discount, m_decimals));
    m_sink.InsertRowData(kItemColVat, AmountUnitsView(tally.vat, m_decimals));
    m_sink.InsertRowData(kItemColAmount, AmountUnitsView(tally.amount, m_decimals));
}

void CVatSplitByItemWalk::AddPageSummary()
{
    m_sink.InsertRowData(kItemColName,
                         m_text(QStringLiteral("SUM_LIST_PAGE")) + u' ' + QString::number(m_page.count) + u' ');
    PutSums(m_page);
    m_sink.AddRow(QString(), 0, 1, kByItemWeight);
    // Cleared once written, so the next page counts only its own rows; the grand tally is not
    // touched.
    m_page = Tally{};
}
