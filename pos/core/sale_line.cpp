/*
 * Finds the price of an item already read, builds the bill line for it and tells what the bill
 * holds of that item. LookupItemPrice packs the item, quantity, date and customer into a query and
 * sends it to one of two price look-ups, chosen by the till's setting. Its result goes into
 * NewSaleLine with the quantity typed. The functions that take the bill scan it without changing
 * it and pass over voided lines; putting the new line on the bill is left to the caller.
 */
#include "pos/core/sale_line.h"

#include <algorithm>

#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/sale_item.h"
#include "pos/core/till_context.h"

namespace {

// A typed code as the item master spells it (the command line reads lower case); any
// other text as it was typed or scanned.
QString masterSpelling(const QString& typed, const CSaleItem& item)
{
    // The item code is tried before the barcode. With item code A100, a typed a100 comes back as
    // A100.
    for (const QString& code : {item.ItemCode, item.BarCode})
        if (typed.compare(code, Qt::CaseInsensitive) == 0)
            return code;
    return typed;
}

}  // namespace

int LineToJoin(const CPosBill& bill, const QString& code, const QString& unitCode)
{
    // Only the line's side is trimmed and letter case counts, so code has to come in the spelling
    // ShownLineCode gives, which is what NewSaleLine stores in Code.
    for (int row = bill.count() - 1; row >= 0; --row) {
        const CPosBillLine& line = bill.line(row);
        if (line.Code.trimmed() == code && line.UnitCode.trimmed() == unitCode && !line.IsVoided())
            return row;
    }
    return -1;
}

double QuantityOnBill(const CPosBill& bill, const QString& itemCode, const QString& unitCode, int skipRow)
{
    double total = 0;
    for (int row = 0; row < bill.count(); ++row) {
        const CPosBillLine& line = bill.line(row);
        // Matching on ItemCode rather than the shown Code adds up lines entered by code and by
        // barcode. Units are not converted: with 2 PCS and 1 BOX on the bill, asking for PCS gives
        // 2. The default skipRow of -1 matches no row.
        if (row != skipRow && !line.IsVoided() && line.ItemCode.compare(itemCode, Qt::CaseInsensitive) == 0 &&
            line.UnitCode.compare(unitCode, Qt::CaseInsensitive) == 0)
            total += line.Quantity.Value();
    }
    return total;
}

QString ShownLineCode(const CTillContext& till, const CSaleItem& item, const QString& typedCode)
{
    // Despite the setting's name, 1 shows the item code; any other value keeps the text typed or
    // scanned.
    return till.Pos.ShowBarCode == 1 ? item.ItemCode : masterSpelling(typedCode, item);
}

CPriceBook TillPriceBook(const CTillContext& till) { return {till.Source, till.Company, till.Pos}; }

CSalePriceQuery ItemPriceQuery(const CTillContext& till, const CSaleItem& item, double quantity, const QDate& workDate,
                               const QString& customer)
{
    CSalePriceQuery query;
    // The query takes the unit as it stands, so ReadSaleItem must have filled in the default unit
    // before.
    query.ItemCode = item.ItemCode;
    query.BarCode = item.BarCode;
    query.UnitCode = item.UnitCode;
    query.GroupCode = item.GroupCode;
    query.WorkDate = workDate;
    query.Quantity = quantity;
    query.CustomerCode = customer;
    query.TypeCode = item.TypeCode;
    query.ColorCode = item.ColorCode;
    query.CategoryCode = item.CategoryCode;
    query.BrandCode = item.BrandCode;
    query.PriLev = till.Pos.PriLev;
    return query;
}

CSalePrice LookupItemPrice(const CTillContext& till, const CSaleItem& item, double quantity, const QDate& workDate,
                           const QString& customer, const MemberCheck& checkMember)
{
    const CSalePriceQuery query = ItemPriceQuery(till, item, quantity, workDate, customer);
    switch (till.Pos.PromoBarCode) {
    case 0:
        return LookupSalePrice(TillPriceBook(till), query, checkMember);
    case 1:
        return LookupSalePriceByBarcode(TillPriceBook(till), query, checkMember);
    default:
        return {};
    }
}

CPosBillLine NewSaleLine(const CTillContext& till, const CSaleItem& item, const QString& typedCode,
                         const CBillNumber& quantity, const CSalePrice& price)
{
    CPosBillLine line;
    line.Code = ShownLineCode(till, item, typedCode);
    line.Name = item.Name;
    line.SecondName = item.SecondName;
    line.Quantity = quantity;
    line.Unit = item.UnitName;
    // Held with the company's price decimals, the same ones the save reads the price back with.
    line.Price = CBillNumber(price.Price, till.Company.PricePoint);
    if (price.Promotion == 1)
        line.Mark = QStringLiteral("P");
    line.TaxKind = TaxKindOf(item.ExceptTax);
    line.RowOrder = QStringLiteral("0");
    line.ExceptTax = item.ExceptTax;
    line.GroupCode = item.GroupCode;
    line.BarCode = item.BarCode;
    line.UnitCode = item.UnitCode;
    line.Status = QStringLiteral("N");
    line.DISCOUNTM = price.DiscountWord;
    line.PromoType = item.PromoType;
    // Kept apart from Code, which may show a barcode. A line whose ItemCode is empty is neither
    // stored nor counted for points.
    line.ItemCode = item.ItemCode;
    line.ShelfCode = item.ShelfCode;
    line.ModiPrice = QStringLiteral("0");
    return line;
}
