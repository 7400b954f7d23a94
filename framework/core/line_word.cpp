/*
 * Reads discount words against the figure the till applies them to, and checks promotion rows by
 * the same reading. DiscountMethod decides both that figure and the decimals. CheckPromotionRow
 * records the first fault with the figures behind it, and PromotionRowFaultText later turns that
 * result into a message.
 */
#include "framework/core/line_word.h"

#include <algorithm>
#include <cmath>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/company_config.h"
#include "framework/core/typed_number.h"

namespace {

bool perLine(const CCompanyConfig& company) { return company.DiscountMethod == 0; }

// The least quantity above 0 the till sells within the range (a line keeps the company's
// quantity decimals), or 0 when the range holds none.
double leastQuantity(double fromQty, double toQty, const CCompanyConfig& company)
{
    // With QtyPoint 2 the smallest step is 0.01, so a range 0 to 5 gives 0.01, 3 to 5 gives 3, and
    // 0 to 0 gives 0. A negative QtyPoint is taken as 0, a step of 1.
    const double least = std::max(fromQty, std::pow(10.0, -std::max(company.QtyPoint, 0)));
    return least <= toQty ? least : 0.0;
}

}  // namespace

int LineWordDecimals(const CCompanyConfig& company)
{
    return perLine(company) ? company.AmountPoint : company.PricePoint;
}

TypedDiscountWord ReadLineDiscountWord(double price, double quantity, const QString& word,
                                       const CCompanyConfig& company)
{
    if (!perLine(company))
        return ReadTypedDiscountWord(price, word, company.PricePoint);
    if (quantity == 0)
        return ReadLineWordShape(word, company);
    return ReadTypedDiscountWord(price * quantity, word, company.AmountPoint);
}

TypedDiscountWord ReadLineWordShape(const QString& word, const CCompanyConfig& company)
{
    return ReadDiscountWordShape(word, LineWordDecimals(company));
}

CPromotionRowFit CheckPromotionRow(const CPromotionRow& row, const CCompanyConfig& company)
{
    CPromotionRowFit fit;
    if (row.Price < 0) {
        fit.fault = CPromotionRowFit::NegativePrice;
        return fit;
    }
    // Tested before the order of the range, so -1 to -5 is reported as negative, not reversed.
    if (row.FromQty < 0 || row.ToQty < 0) {
        fit.fault = CPromotionRowFit::NegativeQuantity;
        return fit;
    }
    if (row.FromQty > row.ToQty) {
        fit.fault = CPromotionRowFit::ReversedRange;
        return fit;
    }
    // When the list price is 0 as well there is no figure to read against, and only the word's
    // shape is checked.
    const double price = row.Price > 0 ? row.Price : row.ListPrice;
    fit.Quantity = leastQuantity(row.FromQty, row.ToQty, company);
    fit.word =
        price > 0 ? ReadLineDiscountWord(price, fit.Quantity, row.Word, company) : ReadLineWordShape(row.Word, company);
    if (!fit.word.ok()) {
        fit.fault = CPromotionRowFit::Word;
        // Amount is set only if the word was read against a figure. Price 100 from quantity 3
        // gives 300 with DiscountMethod 0, otherwise 100; a range 0 to 0 with DiscountMethod 0
        // leaves it 0.
        if (price > 0 && (!perLine(company) || fit.Quantity > 0))
            fit.Amount = perLine(company) ? price * fit.Quantity : price;
    }
    return fit;
}

QString PromotionRowFaultText(const CPromotionRow& row, const CPromotionRowFit& fit, const CCompanyConfig& company)
{
    switch (fit.fault) {
    case CPromotionRowFit::None:
        return {};
    case CPromotionRowFit::NegativePrice:
        return AppText("MESS_PRICEPROMO_NEGATIVE");
    case CPromotionRowFit::NegativeQuantity:
        return AppText("MESS_QTY_NEGATIVE");
    case CPromotionRowFit::ReversedRange:
        return AppText("MSG_PROMO_ROW_RANGE_REVERSED")
            .arg(FormatAmount(row.FromQty, company.QtyPoint), FormatAmount(row.ToQty, company.QtyPoint));
    case CPromotionRowFit::Word:
        break;
    }
    const QString why = DiscountWordMessage(QString(), fit.Amount, fit.word);
    // Amount 0 means the word was refused by its shape alone, so naming a quantity would mislead
    // and the bare reason is returned.
    return fit.Amount > 0 ? AppText("MSG_PROMO_ROW_WORD_AT")
                                .arg(row.Word.trimmed(), FormatAmount(fit.Quantity, company.QtyPoint), why)
                          : why;
}
