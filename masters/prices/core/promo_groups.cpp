/*
 * Loads, checks and stores the whole table of promotion groups as lines of text. One column table
 * ties each database field to its kind and its member of CPromoGroupLine, and both reading and
 * writing loop over it. The checks return the first faulty line by its grid position;
 * SavePromoGroups does not call them and only leaves out incomplete lines, so the caller runs them
 * first.
 */
#include "promo_groups.h"

#include <QStringList>

#include "framework/core/command_ids.h"
#include "framework/core/line_word.h"
#include "masters/core/grid_save.h"
#include "masters/core/line_codes.h"
#include "platform/core/typed_number.h"
#include "platform/db/zoledb.h"

// Fields are paired by member pointer, so the order here may differ from the struct's, as it does
// for SalePrice. A new stored field needs an entry here and a larger array size; load and save
// then pick it up.
const std::array<CPromoGroupColumn, 20> kPromoGroupColumns = {{
    {"Code", kFieldText, &CPromoGroupLine::Code},
    {"Name", kFieldText, &CPromoGroupLine::Name},
    {"StartItemGroup", kFieldText, &CPromoGroupLine::StartItemGroup},
    {"StopItemGroup", kFieldText, &CPromoGroupLine::StopItemGroup},
    {"FromDate", kFieldDate, &CPromoGroupLine::FromDate},
    {"ToDate", kFieldDate, &CPromoGroupLine::ToDate},
    {"FromARGroup", kFieldText, &CPromoGroupLine::FromARGroup},
    {"ToARGroup", kFieldText, &CPromoGroupLine::ToARGroup},
    {"FromQty", kFieldNumber, &CPromoGroupLine::FromQty},
    {"ToQty", kFieldNumber, &CPromoGroupLine::ToQty},
    {"SalePrice", kFieldNumber, &CPromoGroupLine::SalePrice},
    {"DiscountWord", kFieldText, &CPromoGroupLine::DiscountWord},
    {"FromItemType", kFieldText, &CPromoGroupLine::FromItemType},
    {"ToItemType", kFieldText, &CPromoGroupLine::ToItemType},
    {"FromColor", kFieldText, &CPromoGroupLine::FromColor},
    {"ToColor", kFieldText, &CPromoGroupLine::ToColor},
    {"FromCategory", kFieldText, &CPromoGroupLine::FromCategory},
    {"ToCategory", kFieldText, &CPromoGroupLine::ToCategory},
    {"FromBrand", kFieldText, &CPromoGroupLine::FromBrand},
    {"ToBrand", kFieldText, &CPromoGroupLine::ToBrand},
}};

bool LoadPromoGroups(CZDataSource& source, QList<CPromoGroupLine>& lines)
{
    // Cleared before the query, so a failed read leaves an empty list and not the lines from
    // before.
    lines.clear();
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT * FROM TRMPromoGroup ORDER BY RowOrder")))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CPromoGroupLine line;
        for (const CPromoGroupColumn& column : kPromoGroupColumns)
            line.*column.value = rows.GetFieldValue(QLatin1String(column.name));
        lines.append(line);
    }
    return true;
}

bool IsCompletePromoGroup(const CPromoGroupLine& line)
{
    // The range check, the word check and the save share this test, so a line that would not be
    // stored cannot be refused by those two checks.
    return !line.Code.isEmpty() && !line.StartItemGroup.isEmpty() && !line.StopItemGroup.isEmpty();
}

int FindRepeatedPromoGroup(const QList<CPromoGroupLine>& lines)
{
    QStringList codes;
    // Codes of incomplete lines go in too. That keeps list positions equal to grid lines, so the
    // index found can be returned as it is.
    for (const CPromoGroupLine& line : lines)
        codes << line.Code;
    return FindRepeatedCode(codes);
}

CPromoGroupRangeCheck FindPromoGroupNeverApplying(CZDataSource& source, const QList<CPromoGroupLine>& lines)
{
    for (int n = 0; n < lines.size(); ++n) {
        const CPromoGroupLine& line = lines[n];
        if (!IsCompletePromoGroup(line))
            continue;
        // Within a line the dates are tested first, so only they are reported when both pairs are
        // wrong.
        if (const RangeFault fault = DateRangeFault(source, line.FromDate, line.ToDate); fault != RangeFault::None)
            return {n, true, fault};
        if (const RangeFault fault = QuantityRangeFault(line.FromQty, line.ToQty, true); fault != RangeFault::None)
            return {n, false, fault};
    }
    return {};
}

bool SavePromoGroups(CZDataSource& source, const QList<CPromoGroupLine>& lines, const QString& logWord, QString* error)
{
    // No scope column is set, unlike for one item's prices, so the rewrite covers the whole table.
    CGridRows grid;
    grid.Table = QStringLiteral("TRMPromoGroup");
    for (const CPromoGroupColumn& column : kPromoGroupColumns)
        grid.Fields.append({QLatin1String(column.name), column.kind});
    for (const CPromoGroupLine& line : lines) {
        if (!IsCompletePromoGroup(line))
            continue;
        QStringList values;
        // Runs over the same column table as Fields above, because cell n of a line must belong to
        // field n.
        for (const CPromoGroupColumn& column : kPromoGroupColumns)
            values << line.*column.value;
        grid.Lines.append(values);
    }
    // The log gets the number of lines given, not stored: of five lines with two incomplete, three
    // are stored and 5 is logged.
    return SaveMasterGrids(source, {grid}, {}, {logWord, kCmdPromotionGroups, int(lines.size())}, error);
}

namespace {

// The least first-level list price of the items of the group range, which the till sells at
// when the promotion names no price; 0 when none is known.
double leastListPrice(CZDataSource& source, const CPromoGroupLine& line)
{
    // Both group bounds are inclusive and prices of 0 are left out, so list prices of 15, 0 and 12
    // give 12. MIN over no matching rows still returns one row, holding NULL.
    CZRowset least(&source);
    if (!least.Open(QStringLiteral("SELECT MIN(p.SalePrice1) AS Least FROM TRMPriceList p"
                                   " INNER JOIN KXItem i ON i.Code = p.ItemCode"
                                   " WHERE i.GroupCode >= ? AND i.GroupCode <= ? AND p.SalePrice1 > 0"),
                    {line.StartItemGroup.trimmed(), line.StopItemGroup.trimmed()}) ||
        least.IsEOF())
        return 0;
    return least.GetFieldValueDouble(QStringLiteral("Least"), source.decimals());
}

}  // namespace

CPromoGroupWordCheck FindRefusedPromoGroupWord(CZDataSource& source, const QList<CPromoGroupLine>& lines,
                                               const CCompanyConfig& company)
{
    for (int line = 0; line < lines.size(); ++line) {
        if (!IsCompletePromoGroup(lines[line]))
            continue;
        const double price = ReadTypedNumber(lines[line].SalePrice).value;
        // The query runs only for a group without a price above 0; otherwise the list price is
        // passed as 0, since the word is then read against the group's own price.
        const CPromotionRow row{price, price > 0 ? 0 : leastListPrice(source, lines[line]),
                                ReadTypedNumber(lines[line].FromQty).value, ReadTypedNumber(lines[line].ToQty).value,
                                lines[line].DiscountWord};
        const CPromotionRowFit fit = CheckPromotionRow(row, company);
        // Quantities missing or the wrong way round are said by the range check, naming them.
        if (fit.fault == CPromotionRowFit::Word || fit.fault == CPromotionRowFit::NegativePrice)
            return {line, fit.fault == CPromotionRowFit::NegativePrice, fit.word, fit.Amount};
    }
    return {};
}
