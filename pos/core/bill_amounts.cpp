/*
 * Turns quantity, price and discount word into a line's money, then adds the lines up by tax kind.
 * The totals read the Total that ComputeLineAmount wrote, so a changed line has to be computed
 * again before they are.
 */
#include "pos/core/bill_amounts.h"

#include <algorithm>

#include "framework/core/app_context.h"
#include "framework/core/settings_values.h"
#include "platform/core/discount_word.h"
#include "platform/core/xhelpers.h"

int QuantityWriteDecimals()
{
    const CCompanyConfig& company = App().companyConfig;
    // With QtyPoint 0 and AmountPoint 2, a quantity is written with 2 decimals.
    return std::max(company.QtyPoint, company.AmountPoint);
}

int PriceWriteDecimals()
{
    const CCompanyConfig& company = App().companyConfig;
    return std::max(company.PricePoint, company.AmountPoint);
}

QString TaxKindOf(const QString& exceptTax)
{
    switch (SettingInt(exceptTax)) {
    case 0:
        return QStringLiteral("V");
    case 1:
        return QStringLiteral("N");
    case 2:
        return QStringLiteral("Z");
    // A null text matches neither "Z" nor "N", so ComputeBillTotals counts such a line as taxable.
    default:
        return {};
    }
}

void ComputeLineAmount(CPosBillLine* line) { ComputeLineAmount(line, App().companyConfig); }

// With price 10, quantity 3 and a word that takes 1 off, method 0 gives 30 - 1 = 29 and the other
// (10 - 1) * 3 = 27; DiscountAmount is 1 in both.
void ComputeLineAmount(CPosBillLine* line, const CCompanyConfig& company)
{
    const double quantity = line->Quantity.Value();
    double price = line->Price.Value();
    double amount = 0;
    double discount = 0;
    if (company.DiscountMethod == 0) {
        amount = price * quantity;
        XDiscount(&amount, &discount, line->DISCOUNTM, company.AmountPoint);
        amount = XRound(amount, company.AmountPoint);
    } else {
        XDiscount(&price, &discount, line->DISCOUNTM, company.PricePoint);
        // The unit price is rounded before it is multiplied, so the total agrees with the
        // discounted price at its own decimals.
        price = XRound(price, company.PricePoint);
        amount = XRound(price * quantity, company.AmountPoint);
    }
    line->Total = CBillNumber(amount, company.AmountPoint);
    line->DiscountAmount = CBillNumber(discount, company.AmountPoint);
}

bool CountsInTotals(const CPosBillLine& line) { return !XIsStringEmpty(line.Code) && !line.IsVoided(); }

CPosBillTotals ComputeBillTotals(const QList<CPosBillLine>& lines)
{
    return ComputeBillTotals(lines, App().companyConfig);
}

CPosBillTotals ComputeBillTotals(const QList<CPosBillLine>& lines, const CCompanyConfig& company)
{
    CPosBillTotals totals;
    for (const CPosBillLine& line : lines) {
        if (!CountsInTotals(line))
            continue;
        const double amount = line.Total.Value();
        const QString kind = line.TaxKind.trimmed().toUpper();
        if (kind == QLatin1String("Z"))
            totals.ZeroRated += amount;
        else if (kind == QLatin1String("N") && company.ExceptTax == 1)
            totals.Exempt += amount;
        else
            totals.Taxable += amount;
    }
    totals.Taxable = XRound(totals.Taxable, company.AmountPoint);
    totals.Exempt = XRound(totals.Exempt, company.AmountPoint);
    totals.ZeroRated = XRound(totals.ZeroRated, company.AmountPoint);
    // Grand adds the parts already rounded, so it agrees with them; rounding one raw sum instead
    // could differ in the last decimal.
    totals.Grand = totals.Taxable + totals.Exempt + totals.ZeroRated;
    return totals;
}
