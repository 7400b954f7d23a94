/*
 * Moves one item's price list and dated promotions between their two tables and grid texts, and
 * refuses lines the till could not sell by. The column name arrays follow the column enums, so one
 * index serves a grid cell, its database field and its field kind. Load reads both tables, Check
 * works mainly on the texts and reports the first fault it meets, and Save drops incomplete lines
 * and hands both grids to one SaveMasterGrids call together with the item's flags. Save does not
 * run Check, so the caller has to do that first.
 */
#include "masters/prices/core/item_prices.h"

#include "framework/core/app_context.h"
#include "framework/core/line_word.h"
#include "masters/core/grid_save.h"
#include "platform/core/typed_number.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

const char* const kPriceListNames[kPriceListColumns] = {"BarCode",    "UnitCode",   "FromQty",    "ToQty",
                                                        "SalePrice1", "SalePrice2", "SalePrice3", "SalePrice4",
                                                        "SalePrice5", "SalePrice6", "SalePrice7", "SalePrice8"};
const char* const kPromotionNames[kPromoPriceColumns] = {"BarCode",   "UnitCode",    "FromQty",     "ToQty",
                                                         "FromDate",  "ToDate",      "FromARGroup", "ToARGroup",
                                                         "SalePrice", "DiscountWord"};

// The same answer steers how readLines writes a cell as text and how gridOf declares the column to
// the save, so loading and saving agree on numbers and dates.
int promotionKind(int column)
{
    switch (column) {
    case kPromoFromQty:
    case kPromoToQty:
    case kPromoPrice:
        return kFieldNumber;
    case kPromoFromDate:
    case kPromoToDate:
        return kFieldDate;
    default:
        return kFieldText;
    }
}

// QStringList::value yields an empty text past the end, so a short line simply lacks its last
// cells. Blanks count as missing, while "0" counts as given.
bool given(const QStringList& line, int column) { return !line.value(column).trimmed().isEmpty(); }

// The least level-1 price of the promotion's unit on the price list, which the till sells
// at when the promotion names no price; 0 when none is known.
double leastListPrice(const QStringList& promotion, const QList<QStringList>& priceList)
{
    double price = 0;
    // Lines of the unit at 12, 0 and 10 give 10: the 0 is skipped, and price <= 0 marks that
    // nothing has been found yet. Units match without regard to letter case or outer blanks.
    for (const QStringList& line : priceList) {
        const double listed = ReadTypedNumber(line.value(kPriceLevel1)).value;
        if (given(line, kPriceUnit) && listed > 0 && (price <= 0 || listed < price) &&
            line.value(kPriceUnit).trimmed().compare(promotion.value(kPromoUnit).trimmed(), Qt::CaseInsensitive) == 0)
            price = listed;
    }
    return price;
}

// Relies on the enum order: barcode and unit come first, and the columns after kPriceUnit hold
// quantities and prices.
int priceListKind(int column) { return column <= kPriceUnit ? kFieldText : kFieldNumber; }

// The stored lines as the grid shows them. A number is written out even when it is 0:
// shown empty, a zero quantity would make the line incomplete and the next save drop it.
QList<QStringList> readLines(CZDataSource& source, const char* table, const char* const* names, int count,
                             int (*kindOf)(int), const QString& itemCode)
{
    QList<QStringList> lines;
    CZRowset rows(&source);
    // The table name is put into the text because it cannot be a bound value; it comes from the
    // literals in Load, while the item code is bound. RowOrder brings the lines back in the order
    // of the saved grid.
    if (!rows.Open(QStringLiteral("SELECT * FROM %1 WHERE ItemCode = ? ORDER BY RowOrder").arg(QLatin1String(table)),
                   {itemCode}))
        return lines;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        QStringList line;
        for (int i = 0; i < count; ++i) {
            const QString name = QLatin1String(names[i]);
            line << (kindOf(i) == kFieldNumber ? rows.GetFieldValueDoubleSTR(name, source.decimals())
                                               : rows.GetFieldValue(name));
        }
        lines << line;
    }
    return lines;
}

// Describes the rewrite of one table for SaveMasterGrids. Fields are added in the order of names,
// which must be the cell order of each line, and the scope limits the rewrite to this item's rows.
CGridRows gridOf(const char* table, const char* const* names, int count, const QString& itemCode,
                 const QList<QStringList>& lines, int (*kindOf)(int))
{
    CGridRows grid;
    grid.Table = QLatin1String(table);
    grid.ScopeColumn = QStringLiteral("ItemCode");
    grid.ScopeValue = itemCode;
    for (int i = 0; i < count; ++i)
        grid.Fields << CGridField{QLatin1String(names[i]), kindOf(i)};
    grid.Lines = lines;
    // A line keeps what the form does not show from the stored line of its barcode, unit
    // and quantity range.
    grid.KeyColumns = {QStringLiteral("BarCode"), QStringLiteral("UnitCode"), QStringLiteral("FromQty"),
                       QStringLiteral("ToQty")};
    return grid;
}

}  // namespace

bool IsCompletePriceLine(const QStringList& line)
{
    // Tests only that the texts are there, so a from quantity of "0" completes a line; whether
    // they read as usable numbers is left to Check.
    return given(line, kPriceUnit) && given(line, kPriceFromQty) && given(line, kPriceToQty) &&
           given(line, kPriceLevel1);
}

bool IsCompletePromotion(const QStringList& line)
{
    // Neither price nor discount word is required: without a price the till sells at the list's,
    // which is why Check looks up leastListPrice.
    return given(line, kPromoUnit) && given(line, kPromoFromQty) && given(line, kPromoToQty) &&
           given(line, kPromoFromDate) && given(line, kPromoToDate);
}

CItemPriceLines CItemPrices::Load(const QString& itemCode) const
{
    return {readLines(m_source, "TRMPriceList", kPriceListNames, kPriceListColumns, priceListKind, itemCode),
            readLines(m_source, "TRMPromoPrice", kPromotionNames, kPromoPriceColumns, promotionKind, itemCode)};
}

bool CItemPrices::HasStoredLines(const QString& itemCode) const
{
    // The item code is bound twice, once for each half of the union, so one query answers for both
    // tables.
    CZRowset rows(&m_source);
    return rows.Open(QStringLiteral("SELECT ItemCode FROM TRMPriceList WHERE ItemCode = ?"
                                    " UNION ALL SELECT ItemCode FROM TRMPromoPrice WHERE ItemCode = ?"),
                     {itemCode, itemCode}) &&
           !rows.IsEOF();
}

int CItemPrices::StoredPromoType(const QString& itemCode) const
{
    CZRowset rows(&m_source);
    if (!rows.Open(QStringLiteral("SELECT PromoType FROM KXItem WHERE Code = ?"), {itemCode}) || rows.IsEOF())
        return 0;
    return rows.GetFieldValueInt(QStringLiteral("PromoType"));
}

CPriceCheck CItemPrices::Check(const QString& itemCode, const CItemPriceLines& lines) const
{
    // Comes first because the stored kind is looked up by this code at the end. The two flags
    // after the key are FocusCode and DropPromotions, in that order.
    if (itemCode.trimmed().isEmpty())
        return {QStringLiteral("MESS_MASTERFRBARCODE_01"), true, false};
    // Goes line by line, then through the columns in the order listed, and returns the first cell
    // refused. The predicate picks the lines to look at, so text in a line that is not checked
    // cannot block the save.
    const auto refusedNumber = [](int grid, const QList<QStringList>& lines, bool (*checked)(const QStringList&),
                                  std::initializer_list<int> columns) -> std::optional<CPriceCell> {
        for (int row = 0; row < lines.size(); ++row)
            if (checked(lines[row]))
                for (const int column : columns)
                    if (ReadTypedNumber(lines[row].value(column)).refused())
                        return CPriceCell{grid, row, column};
        return std::nullopt;
    };
    // A price line is read as soon as it has a unit, even if it is too incomplete to be saved; a
    // promotion is read only when complete.
    std::optional<CPriceCell> refused = refusedNumber(
        0, lines.PriceList, [](const QStringList& line) { return given(line, kPriceUnit); },
        {kPriceFromQty, kPriceToQty, kPriceLevel1, kPriceLevel1 + 1, kPriceLevel1 + 2, kPriceLevel1 + 3,
         kPriceLevel1 + 4, kPriceLevel1 + 5, kPriceLevel1 + 6, kPriceLevel1 + 7});
    if (!refused)
        refused = refusedNumber(1, lines.Promotions, IsCompletePromotion, {kPromoFromQty, kPromoToQty, kPromoPrice});
    // Has to return before the sign and range checks, which take the value of the same cells and
    // would otherwise judge a text that is no usable number.
    if (refused) {
        CPriceCheck check;
        check.RefusedNumber = refused;
        return check;
    }
    for (const QStringList& line : lines.PriceList) {
        if (!given(line, kPriceUnit))
            continue;
        if (ReadTypedNumber(line.value(kPriceFromQty)).value < 0 ||
            ReadTypedNumber(line.value(kPriceToQty)).value < 0)
            return {QStringLiteral("MESS_QTY_NEGATIVE")};
        // With kPriceLevel1 at 4, levels 0 to 7 are the grid columns 4 to 11.
        for (int level = 0; level < kPriceLevelCount; ++level)
            if (ReadTypedNumber(line.value(kPriceLevel1 + level)).value < 0)
                return {QStringLiteral("MESS_PRICE_NEGATIVE")};
    }
    // Leaves MessageKey empty: the Range value alone makes refused() true, and the form words the
    // fault from it.
    const auto neverApplies = [](RangeFault fault, int grid, int row, int column) {
        CPriceCheck check;
        check.Range = fault;
        check.RangeCell = {grid, row, column};
        return check;
    };
    for (int row = 0; row < lines.PriceList.size(); ++row) {
        const QStringList& line = lines.PriceList[row];
        if (!given(line, kPriceUnit))
            continue;
        if (const RangeFault fault = QuantityRangeFault(line.value(kPriceFromQty), line.value(kPriceToQty), false);
            fault != RangeFault::None)
            return neverApplies(fault, 0, row, kPriceFromQty);
    }
    // Quantities are tested before dates, so a line with both pairs reversed is reported for its
    // quantities.
    for (int row = 0; row < lines.Promotions.size(); ++row) {
        const QStringList& line = lines.Promotions[row];
        if (!IsCompletePromotion(line))
            continue;
        if (const RangeFault fault = QuantityRangeFault(line.value(kPromoFromQty), line.value(kPromoToQty), false);
            fault != RangeFault::None)
            return neverApplies(fault, 1, row, kPromoFromQty);
        if (const RangeFault fault = DateRangeFault(m_source, line.value(kPromoFromDate), line.value(kPromoToDate));
            fault != RangeFault::None)
            return neverApplies(fault, 1, row, kPromoFromDate);
    }
    // Counts complete lines only, matching what Save would store, so a half-filled line does not
    // bring on the set-item refusal at the end.
    bool anyPromotion = false;
    for (const QStringList& line : lines.Promotions) {
        if (!IsCompletePromotion(line))
            continue;
        anyPromotion = true;
        if (given(line, kPromoPrice) && ReadTypedNumber(line.value(kPromoPrice)).value < 0)
            return {QStringLiteral("MESS_PRICEPROMO_NEGATIVE")};
    }
    for (int row = 0; row < lines.Promotions.size(); ++row) {
        const QStringList& line = lines.Promotions[row];
        if (!IsCompletePromotion(line))
            continue;
        // The list price comes from the lines in the grid, not from TRMPriceList, so the word is
        // judged against the prices about to be saved. For a promotion without a price whose unit
        // is listed at 12 and 10, the list price passed on is 10.
        const CPromotionRow promotion{ReadTypedNumber(line.value(kPromoPrice)).value,
                                      leastListPrice(line, lines.PriceList),
                                      ReadTypedNumber(line.value(kPromoFromQty)).value,
                                      ReadTypedNumber(line.value(kPromoToQty)).value, line.value(kPromoWord)};
        if (const CPromotionRowFit fit = CheckPromotionRow(promotion, App().companyConfig); !fit.ok()) {
            // A negative price and a reversed range were refused above, naming their cells.
            if (fit.fault != CPromotionRowFit::Word)
                return {QStringLiteral("MESS_QTY_NEGATIVE")};
            // Carries the cell, the word as read and the amount instead of a message key, so that
            // the form can give the reason.
            CPriceCheck check;
            check.RefusedWordCell = CPriceCell{1, row, kPromoWord};
            check.RefusedWord = fit.word;
            check.WordAmount = fit.Amount;
            return check;
        }
    }
    // Left to the end because it needs a query, and skipped without a complete promotion, since a
    // set's main item may still save its price list.
    if (anyPromotion && StoredPromoType(itemCode) == kPromoTypeSetItem)
        return {QStringLiteral("MESS_NOTSAVE_PROMO3_0"), false, true};
    return {};
}

bool CItemPrices::Save(const CItemPriceSave& save, const QString& shortWord, int menuId, QString* error)
{
    // Incomplete lines are left out without a message, so a stored row whose line was emptied in
    // the grid disappears with this save.
    QList<QStringList> priceLines, promotions;
    for (const QStringList& line : save.Lines.PriceList)
        if (IsCompletePriceLine(line))
            priceLines << line;
    for (const QStringList& line : save.Lines.Promotions)
        if (IsCompletePromotion(line))
            promotions << line;

    CGridRows priceList =
        gridOf("TRMPriceList", kPriceListNames, kPriceListColumns, save.ItemCode, priceLines, priceListKind);
    // Columns the grid does not show. Naming them here makes the rewrite take them over from the
    // stored row with the same key columns instead of losing them.
    priceList.CarriedColumns = {QStringLiteral("TAXTYPE"), QStringLiteral("Remark"), QStringLiteral("LineNumber")};
    CGridRows promotionPrices =
        gridOf("TRMPromoPrice", kPromotionNames, kPromoPriceColumns, save.ItemCode, promotions, promotionKind);
    promotionPrices.CarriedColumns = {QStringLiteral("TaxType")};

    // Runs inside the transaction of SaveMasterGrids, so it must use the source it is given.
    // Returning false makes the whole save fail, grids included.
    const GridSaveWrites itemFlags = [&](CZDataSource& source, QString* why) {
        if (!promotions.isEmpty() && CItemPrices(source).StoredPromoType(save.ItemCode) == kPromoTypeSetItem) {
            *why = AppText("MESS_NOTSAVE_PROMO3_0");
            return false;
        }
        // No promotion gives 0; with promotions, choice 1 gives 2 (by steps) and another choice
        // gives 1 (by price).
        const int promoType = promotions.isEmpty() ? 0 : (save.PromotionChoice == 1 ? 2 : 1);
        // A negative result means failure. Changing 0 rows is fine, as happens in the second
        // update for a set's main item, whose kind the condition leaves alone.
        return source.Execute(QStringLiteral("UPDATE KXItem SET PromoMember = ? WHERE Code = ?"),
                              {save.PromoMember ? 1 : 0, save.ItemCode}) >= 0 &&
               source.Execute(QStringLiteral("UPDATE KXItem SET PromoType = ? WHERE Code = ? AND PromoType <> ?"),
                              {promoType, save.ItemCode, kPromoTypeSetItem}) >= 0;
    };
    return SaveMasterGrids(m_source, {priceList, promotionPrices}, itemFlags, CGridLog{shortWord, menuId}, error);
}
