#include "pos/core/pay_amounts.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/discount_word.h"

namespace {

// Satang rounding mode that cuts an amount down to its quarter baht.
constexpr int kCutDownToQuarter = 1;

double CutToQuarter(double amount)
{
    RoundSatangByMode(&amount, kCutDownToQuarter);
    return amount;
}

}  // namespace

double NetAfterBillDiscount(double itemsAmount, const QString& discountWord)
{
    // A word the strict reading refuses takes nothing here; the dialog's OK says why.
    double net = itemsAmount - ReadTypedDiscountWord(itemsAmount, discountWord, App().companyConfig.AmountPoint).result.Taken;
    RoundSatang(&net);
    return net;
}

CCashCount CountCash(double cash, double card, double coupon, double amountDue)
{
    CCashCount count;
    count.Cash = CutToQuarter(cash);
    count.Change = CutToQuarter(coupon) + CutToQuarter(card) + count.Cash - amountDue;
    return count;
}

CCardTotals SumCards(const CCardPaymentList& cards)
{
    CCardTotals totals;
    for (const CCardPayment& card : cards) {
        totals.Base += card.m_BaseAmount;
        totals.Charges += card.m_ChargeAmount;
    }
    return totals;
}
