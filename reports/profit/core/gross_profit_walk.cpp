/*
 * Turns the statement's sale lines into report rows with exact integer sums. Run finds the column
 * numbers and name tables the rest relies on, then hands over to RunLines (every line under its
 * key) or RunItems (one row per run of like lines). Both compare a line only with the one before
 * it, so the rows must arrive sorted. ReadLine turns a line into whole units, which are added to
 * the group or run, page and grand sums. Cells go to the sink one by one with InsertRowData, and
 * AddRow closes the row.
 */
#include "reports/profit/core/gross_profit_walk.h"

#include <cmath>

#include "framework/core/amount_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/core/xhelpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/stored_value.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

// The line band's columns as the keyed reports place them; the date report starts one
// column further left (no date column) and the item report two (no date, no bill).
enum LineColumn {
    kDate = 0,
    kDocNo,
    kItem,
    kItemName,
    kUnit,
    kPrice,
    kQty,
    kGross,  // then discount, amount, net amount, cost, profit
    // kGross is 7 and PutMoney fills six cells from there, 7 to 12, so the percentage stands at
    // 13. Another money cell in PutMoney would move this number and the bands with it.
    kPercent = 13,
};

FrameColumn text(const char* key, int width) { return {QLatin1String(key), width, 0}; }
FrameColumn number(const char* key, int width) { return {QLatin1String(key), width, 2}; }

qint64 unitsOf(double value, int decimals) { return ExactTotal::UnitsOf(value, decimals); }

}  // namespace

// The position of a column in its band is the cell number the walk writes to, so the order here
// must agree with LineColumn as shifted by Column(). The percentage, for example, is the last cell
// in each layout: 13 in the keyed reports, 12 in the date report and 11 in the item report.
QList<FrameBand> GrossProfitBands(GrossProfitMember member)
{
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    // Only the heading differs for the project report; the cell below it is read from NetAmount in
    // every report.
    const char* net = member == GrossProfitMember::Project ? "NETAMOUNT" : "NETAMOUNT_NET";
    if (member == GrossProfitMember::Item) {
        return {{{text("ITEMCODE", 250), text("ITEMNAME", 350), text("UINTCODE", 200), number("PERPRICE", 220),
                  number("ITEMQTY", 200), number("SUMAMOUNT", 200), number("DISCOUNTM", 250), number("AMOUNT", 250),
                  number(net, 250), number("PRICE_COST", 250), number("EXCHANGE_PROFIT", 200), number("PERCENT", 150)},
                 0}};
    }
    if (member == GrossProfitMember::DocDate) {
        return {{{text("DOCDATE", 250)}, 0},
                {{text("DOCNO", 200), text("ITEMCODE", 200), text("ITEMNAME", 350), text("UINTCODE", 170),
                  number("PERPRICE", 220), number("ITEMQTY", 170), number("SUMAMOUNT", 200), number("DISCOUNTM", 200),
                  number("AMOUNT", 210), number(net, 220), number("PRICE_COST", 220), number("EXCHANGE_PROFIT", 200),
                  number("PERCENT", 150)},
                 30}};
    }
    const int dateWidth = member == GrossProfitMember::Brand ? 170 : 180;
    return {{{text(info.codeCaption, 300), text(info.nameCaption, 400)}, 0},
            {{text("DOCDATE", dateWidth), text("DOCNO", 200), text("ITEMCODE", 200), text("ITEMNAME", 350),
              text("UINTCODE", 150), number("PERPRICE", 210), number("ITEMQTY", 150), number("SUMAMOUNT", 200),
              number("DISCOUNTM", 150), number("AMOUNT", 200), number(net, 200), number("PRICE_COST", 200),
              number("EXCHANGE_PROFIT", 200), number("PERCENT", 150)},
             30}};
}

// These conditions repeat the ones in the constructor: a lookup the walk keeps there must also be
// listed here, so that its names are read before the rows.
QList<NameLookup> GrossProfitLookups(GrossProfitMember member, const GrossProfitSettings& settings)
{
    QList<NameLookup> lookups{ItemNameLookup(),
                              {QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name")}};
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    if (*info.nameTable != '\0')
        lookups << NameLookup{QLatin1String(info.nameTable), QStringLiteral("Code"), QStringLiteral("Name")};
    // The item report shows no symbol: its runs are told apart by item, unit and price, not by
    // currency, so one row may join lines of several currencies.
    if (settings.currencySymbol && member != GrossProfitMember::Item)
        lookups << NameLookup{QStringLiteral("KXCurrency"), QStringLiteral("Code"), QStringLiteral("Symbol")};
    return lookups;
}

// Profit has no sum of its own: PutMoney takes it as net less cost, which holds for a line and for
// a total alike.
void CGrossProfitWalk::Sums::Add(const Sums& other)
{
    count += other.count;
    qty += other.qty;
    gross += other.gross;
    discount += other.discount;
    amount += other.amount;
    net += other.net;
    cost += other.cost;
}

// The sink and the names are kept by reference and must outlive the walk. m_groupName stays empty
// for a report without a name table, and m_currency stays empty when no symbols are wanted, which
// Run tests.
CGrossProfitWalk::CGrossProfitWalk(GrossProfitMember member, const GrossProfitSettings& settings, CReportRowSink& sink,
                                   CNameLookups& names, ReportKeyText text)
    : m_member(member), m_settings(settings), m_sink(sink), m_names(names), m_text(std::move(text))
{
    const GrossProfitInfo& info = GrossProfitInfoOf(member);
    if (*info.nameTable != '\0')
        m_groupName = {QLatin1String(info.nameTable), QStringLiteral("Code"), QStringLiteral("Name")};
    m_itemName = ItemNameLookup();
    m_unitName = {QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name")};
    if (settings.currencySymbol && member != GrossProfitMember::Item)
        m_currency = {QStringLiteral("KXCurrency"), QStringLiteral("Code"), QStringLiteral("Symbol")};
}

// The item report has a single band, so its lines are level 0; elsewhere the group band is 0 and
// the lines are 1.
int CGrossProfitWalk::LineLevel() const { return m_member == GrossProfitMember::Item ? 0 : 1; }

// Shifts a keyed report's column to this report's own: kQty is 6 in the keyed reports, 5 by date
// and 4 by item. A column the report lacks would come out negative (kDate by date is -1), so
// callers must leave such cells out.
int CGrossProfitWalk::Column(int column) const
{
    switch (m_member) {
    case GrossProfitMember::Item:
        return column - 2;
    case GrossProfitMember::DocDate:
        return column - 1;
    default:
        return column;
    }
}

QString CGrossProfitWalk::Label(const QString& key, int count) const
{
    return m_text(key) + QStringLiteral("   ") + QString::number(count) + QStringLiteral("   ") +
           m_text(QStringLiteral("TRANS_TYPE"));
}

// Both amounts must be in units of the same decimals; the scale then cancels out in the division.
// Net 20000 and cost 15000 give 25 percent, written from 2500 units at two decimals; net 10000 and
// cost 12500 give -25. On the early return m_large stays null, so view() takes the empty m_units.
GrossProfitPercentText::GrossProfitPercentText(qint64 netUnits, qint64 costUnits, int decimals)
{
    // A line that earned nothing has no share of its price to show.
    if (netUnits == 0)
        return;
    const double percent = XRound(double(netUnits - costUnits) / double(netUnits) * 100.0, decimals);
    // With fewer than twelve figures in units (at most six decimals), the double holds the
    // rounded share with figures to spare: FormatAmount's written decimals read as its units.
    constexpr double kUnitsWrittenExactly = 1e12;
    // fabs makes large losses keep to the same limit as large gains. At two decimals the limit is
    // a share of 1e10 percent; beyond it m_large is filled, and view() prefers it.
    if (decimals >= 0 && decimals <= 6 && std::fabs(percent) * std::pow(10.0, decimals) < kUnitsWrittenExactly)
        m_units = AmountUnitsView(ExactTotal::UnitsOf(percent, decimals), decimals);
    else
        m_large = FormatAmount(percent, decimals);
}

// Writes six cells side by side from firstColumn, in the order LineColumn notes, with the profit
// worked out last. Only AddLine passes a symbol; totals and item rows can span currencies and pass
// none.
void CGrossProfitWalk::PutMoney(int firstColumn, const Sums& sums, QStringView symbol)
{
    const qint64 money[] = {sums.gross, sums.discount, sums.amount, sums.net, sums.cost, sums.net - sums.cost};
    int column = firstColumn;
    for (qint64 units : money) {
        const AmountUnitsText text = AmountUnitsView(units, m_settings.amountPoint);
        // An amount that is written as empty text stays empty, so that no symbol stands alone in a
        // cell.
        if (symbol.isEmpty() || text.view().isEmpty()) {
            m_sink.InsertRowData(column++, text);
            continue;
        }
        // The sink copies the cell: one room serves every cell of every line.
        const QStringView amount = text.view();
        m_withSymbol.assign(amount.utf16(), amount.utf16() + amount.size());
        m_withSymbol.insert(m_withSymbol.end(), symbol.utf16(), symbol.utf16() + symbol.size());
        m_sink.InsertRowData(column++, QStringView(m_withSymbol.data(), qsizetype(m_withSymbol.size())));
    }
}

// Each value becomes whole units before anything is added, so a total equals the sum of the cells
// shown above it. The price is a parameter because RunItems passes the price it compared its runs
// by.
CGrossProfitWalk::Sums CGrossProfitWalk::ReadLine(const CZRowset& rowset, double price) const
{
    const double qty = zoledb::DoubleValue(rowset.value(m_columns.qty));
    Sums line;
    line.count = 1;
    line.qty = unitsOf(qty, m_settings.qtyPoint);
    // Uses the stored quantity, not the one in line.qty: 1.25 pieces at 4.00 make 5.00 even when
    // quantities are shown without decimals.
    line.gross = unitsOf(qty * price, m_settings.amountPoint);
    line.discount = unitsOf(zoledb::DoubleValue(rowset.value(m_columns.discount)), m_settings.amountPoint);
    line.amount = unitsOf(zoledb::DoubleValue(rowset.value(m_columns.amount)), m_settings.amountPoint);
    line.net = unitsOf(zoledb::DoubleValue(rowset.value(m_columns.net)), m_settings.amountPoint);
    line.cost = unitsOf(zoledb::DoubleValue(rowset.value(m_columns.cost)), m_settings.amountPoint);
    return line;
}

// Run looks these columns up by name, so a name added or changed there must be changed here too.
QString GrossProfitReadColumns(GrossProfitMember member)
{
    QString columns = QStringLiteral(
        "DocDate, DocNo, ItemCode, UnitCode, CurrencyCode, Price, Qty, DiscountAmount, Amount, NetAmount, SumOfCost");
    const char* key = GrossProfitInfoOf(member).keyColumn;
    // The list starts with DocDate, which is also the date report's key, and it must not be
    // selected twice. The comma in the test makes sure that a whole name is matched.
    if (*key != '\0' && !columns.startsWith(QLatin1String(key) + u','))
        columns += QStringLiteral(", ") + QLatin1String(key);
    return columns;
}

// The sums are cleared first so that a second run does not carry on from the last one. The columns
// and name tables must be set before the branch, since both walks use them without checking.
void CGrossProfitWalk::Run(CZRowset& rowset)
{
    m_group = {};
    m_page = {};
    m_grand = {};
    const GrossProfitInfo& info = GrossProfitInfoOf(m_member);
    // The item report has no key column and keeps -1 here; RunItems never reads it.
    m_columns.key = *info.keyColumn != '\0' ? rowset.columnIndex(QLatin1String(info.keyColumn)) : -1;
    m_columns.docDate = rowset.columnIndex(QStringLiteral("DocDate"));
    m_columns.docNo = rowset.columnIndex(QStringLiteral("DocNo"));
    m_columns.item = rowset.columnIndex(QStringLiteral("ItemCode"));
    m_columns.unit = rowset.columnIndex(QStringLiteral("UnitCode"));
    m_columns.currency = rowset.columnIndex(QStringLiteral("CurrencyCode"));
    m_columns.price = rowset.columnIndex(QStringLiteral("Price"));
    m_columns.qty = rowset.columnIndex(QStringLiteral("Qty"));
    m_columns.discount = rowset.columnIndex(QStringLiteral("DiscountAmount"));
    m_columns.amount = rowset.columnIndex(QStringLiteral("Amount"));
    m_columns.net = rowset.columnIndex(QStringLiteral("NetAmount"));
    m_columns.cost = rowset.columnIndex(QStringLiteral("SumOfCost"));
    m_itemNames = &m_names.Table(m_itemName);
    m_unitNames = &m_names.Table(m_unitName);
    m_currencySymbols = m_currency.IsEmpty() ? nullptr : &m_names.Table(m_currency);
    if (m_member == GrossProfitMember::Item)
        RunItems(rowset);
    else
        RunLines(rowset);
}

// The rowset must already stand on its first row, since FetchRow is called only after a line is
// placed. Keys A, A, B give header A, two lines, a subtotal of 2, header B, one line, a subtotal
// of 1, the page summary and a grand total of 3. If the sink stops running, the totals cover the
// lines placed so far.
void CGrossProfitWalk::RunLines(CZRowset& rowset)
{
    const bool byDate = m_member == GrossProfitMember::DocDate;
    bool first = true;
    QVariant rawKey;
    QString key;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Most lines repeat the stored key: only a different value is compared as text,
        // codes without regard to case as the database orders them.
        const QVariant& raw = rowset.value(m_columns.key);
        // Without first, an opening line with an empty key could match the still empty rawKey or
        // key and would get no header.
        if (first || !zoledb::SameStoredValue(raw, rawKey)) {
            // The column numbers count from 0 but GetFieldValue counts from 1, hence the + 1 here
            // and in the other reads by field.
            const QString rowKey = rowset.GetFieldValue(m_columns.key + 1);
            const bool same = !first && (byDate ? rowKey == key : SameCode(rowKey, key));
            if (!same) {
                if (m_group.count > 0)
                    AddTotalRow(QStringLiteral("SUMDETAIL_WORD"), m_group, LineLevel());
                m_group = {};
                OpenGroup(rowset, rowKey);
                key = rowKey;
            }
            // Taken over even when the text matched: after "ab", a line with "AB" stays in the
            // group, and further "AB" lines pass the quick test. key keeps the first spelling.
            rawKey = raw;
        }
        first = false;
        const double price = zoledb::DoubleValue(rowset.value(m_columns.price));
        const Sums line = ReadLine(rowset, price);
        AddLine(rowset, line, price);
        // Counted after it is placed: a line that finds the page full starts the next page.
        m_group.Add(line);
        m_page.Add(line);
        m_grand.Add(line);
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // No further key comes to close the last group, so it is closed here. With no lines there is
    // neither subtotal nor grand total, but the page summary is still written.
    if (m_group.count > 0)
        AddTotalRow(QStringLiteral("SUMDETAIL_WORD"), m_group, LineLevel());
    AddPageSummary();
    if (m_grand.count > 0)
        AddTotalRow(QStringLiteral("SUMTOTALDETAIL_WORD"), m_grand, LineLevel());
}

void CGrossProfitWalk::OpenGroup(const CZRowset& rowset, const QString& key)
{
    if (m_member == GrossProfitMember::DocDate) {
        m_sink.InsertRowData(0, key);
    } else {
        const GrossProfitInfo& info = GrossProfitInfoOf(m_member);
        // Only the shown code is replaced by the empty-key text; the name is looked up with the
        // key as it was read.
        m_sink.InsertRowData(0, XIsStringEmpty(key) ? m_text(QLatin1String(info.emptyKeyKey)) : key);
        m_sink.InsertRowData(1, m_names.Name(m_groupName, key));
    }
    m_sink.InsertOwnerRowData(rowset, 0);
    m_sink.AddRow(QString(), 0, 0, kBoldWeight);
}

void CGrossProfitWalk::AddLine(const CZRowset& rowset, const Sums& line, double price)
{
    const QString item = rowset.GetFieldValue(m_columns.item + 1);
    // The date report has the date in its group header and no date column in its lines.
    if (m_member != GrossProfitMember::DocDate)
        m_sink.InsertRowData(kDate, rowset.GetFieldValue(m_columns.docDate + 1));
    m_sink.InsertRowData(Column(kDocNo), rowset.GetFieldValue(m_columns.docNo + 1));
    m_sink.InsertRowData(Column(kItem), item);
    m_sink.InsertRowData(Column(kItemName), m_itemNames->Name(item));
    m_sink.InsertRowData(Column(kUnit), m_unitNames->Name(rowset.GetFieldText(m_columns.unit + 1)));
    m_sink.InsertRowData(Column(kPrice), AmountUnitsView(unitsOf(price, m_settings.pricePoint), m_settings.pricePoint));
    m_sink.InsertRowData(Column(kQty), AmountUnitsView(line.qty, m_settings.qtyPoint));
    const QStringView symbol =
        m_currencySymbols ? m_currencySymbols->Name(rowset.GetFieldText(m_columns.currency + 1)) : QStringView();
    PutMoney(Column(kGross), line, symbol);
    m_sink.InsertRowData(Column(kPercent), GrossProfitPercentText(line.net, line.cost, m_settings.amountPoint));
    m_sink.InsertOwnerRowData(rowset, 1);
    m_sink.AddRow(m_member == GrossProfitMember::DocDate ? QStringLiteral("0,1") : QStringLiteral("1,2"), 1, 0,
                  kNormalWeight);
}

// Sums neighbouring lines of one item, unit and price and writes the row when a different line
// arrives. Two lines of 2 and 3 pieces at 4.00 become one row of 5 pieces with a gross amount of
// 20.00.
void CGrossProfitWalk::RunItems(CZRowset& rowset)
{
    Sums run;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        const QString item = rowset.GetFieldValue(m_columns.item + 1);
        const QString unit = rowset.GetFieldValue(m_columns.unit + 1);
        // The price as written ("%lf"), not rounded to the decimals shown: a price that
        // differs beyond them is another run.
        const double price = AmountFromText(CLocaleText("%lf", zoledb::DoubleValue(rowset.value(m_columns.price))),
                                            m_settings.pricePoint, false);
        // The count test keeps the first line from matching an m_run value left blank or kept from
        // an earlier run. Comparing doubles with == works because both prices come from the same
        // written form.
        const bool same =
            run.count > 0 && price == m_runPrice && SameCode(item, m_runItem) && SameCode(unit, m_runUnit);
        if (!same) {
            // Must come before the members below are overwritten, as AddItemRow reads the finished
            // run's item, unit, price and user columns from them.
            if (run.count > 0)
                AddItemRow(run);
            run = {};
            m_runItem = item;
            m_runUnit = unit;
            m_runPrice = price;
            // The run's row shows the user's columns of its own first line.
            m_runOwnerTexts = m_sink.OwnerRowTexts(rowset, 0);
        }
        run.Add(ReadLine(rowset, price));
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    if (run.count > 0)
        AddItemRow(run);
    // Unlike RunLines, an empty item report writes no page summary.
    if (m_grand.count > 0) {
        AddPageSummary();
        AddTotalRow(QStringLiteral("SUMTOTALDETAIL_WORD"), m_grand, LineLevel());
    }
}

void CGrossProfitWalk::AddItemRow(const Sums& run)
{
    m_sink.InsertRowData(Column(kItem), m_runItem);
    m_sink.InsertRowData(Column(kItemName), m_itemNames->Name(m_runItem));
    m_sink.InsertRowData(Column(kUnit), m_unitNames->Name(m_runUnit));
    m_sink.InsertRowData(Column(kPrice),
                         AmountUnitsView(unitsOf(m_runPrice, m_settings.pricePoint), m_settings.pricePoint));
    m_sink.InsertRowData(Column(kQty), AmountUnitsView(run.qty, m_settings.qtyPoint));
    PutMoney(Column(kGross), run, {});
    // The share comes from the run's sums, not from an average of its lines: nets of 100 and 300
    // with costs of 50 and 270 give 20 percent, where the lines' own 50 and 10 would average 30.
    m_sink.InsertRowData(Column(kPercent), GrossProfitPercentText(run.net, run.cost, m_settings.amountPoint));
    m_sink.InsertOwnerTexts(m_runOwnerTexts);
    m_sink.AddRow(QStringLiteral("0"), 0, 0, kNormalWeight);
    // The page and the grand total count item rows, not lines.
    Sums row = run;
    row.count = 1;
    m_page.Add(row);
    m_grand.Add(row);
}

// The sums are only read here, so a caller that starts a new group must clear them afterwards. The
// percentage is left blank in totals.
void CGrossProfitWalk::AddTotalRow(const QString& labelKey, const Sums& sums, int level)
{
    m_sink.InsertRowData(0, QString());
    m_sink.InsertRowData(Column(kItemName), Label(labelKey, sums.count));
    m_sink.InsertRowData(Column(kQty), AmountUnitsView(sums.qty, m_settings.qtyPoint));
    PutMoney(Column(kGross), sums, {});
    m_sink.InsertRowData(Column(kPercent), QString());
    m_sink.AddRow(QString(), level, 1, kBoldWeight);
}

void CGrossProfitWalk::AddPageSummary()
{
    m_sink.InsertRowData(0, QString());
    m_sink.InsertRowData(Column(kItemName), Label(QStringLiteral("SUM_LIST_PAGE"), m_page.count));
    m_sink.InsertRowData(Column(kUnit), QString());
    PutMoney(Column(kGross), m_page, {});
    m_sink.InsertRowData(Column(kPercent), QString());
    m_sink.AddRow(QString(), LineLevel(), 1, kBoldWeight);
    // Cleared so that the next page starts from zero; m_grand is untouched and runs on across
    // pages.
    m_page = {};
}
