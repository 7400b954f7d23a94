#include "pos/core/sale_amounts.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/bill_discount_share.h"
#include "platform/core/xhelpers.h"

namespace {

// Satang rounding mode that cuts the change down to the quarter baht.
constexpr int kChangeCutDownToQuarter = 1;

}  // namespace

CSaleAmounts ComputeSaleAmounts(const CPosBillTotals& totals, const CPosPaymentState& payment, double roundingDiff,
                                double taxRate, int decimals)
{
    CSaleAmounts amounts;
    // Rounded to the amount decimals so that a bill paid to the satang compares as paid.
    amounts.Received = XRound(payment.m_CashAmount + payment.m_CouponAmount + payment.m_CardAmount, decimals);
    amounts.Total = XRound(totals.Grand, decimals);
    amounts.Due = XRound(amounts.Total + payment.m_ChargeAmount - payment.m_DiscountAmount, decimals);
    amounts.Net = XRound(amounts.Total - payment.m_DiscountAmount, decimals);

    const double change = amounts.Received - amounts.Due;
    double cut = change;
    RoundSatangByMode(&cut, kChangeCutDownToQuarter);
    amounts.Change = cut;
    amounts.RoundingDiff = roundingDiff;
    const double kept = XRound(change - cut, decimals);
    if (kept > -0.25 && kept < 0.25)
        amounts.RoundingDiff = XRound(amounts.RoundingDiff + kept, decimals);
    // No more change is given than cash was received: coupons and cards give none.
    if (amounts.Change > payment.m_CashAmount)
        amounts.Change = payment.m_CashAmount;
    amounts.CashKept = XRound(payment.m_CashAmount - amounts.Change, decimals);

    // Only taxable lines carry VAT; the bill discount lowers them by their share of the total,
    // by the rule the goods returns give it back by.
    const CDiscountedFigures figures = DiscountedFigures({totals.Taxable, totals.Exempt, totals.ZeroRated},
                                                         payment.m_DiscountAmount, taxRate, decimals);
    amounts.TaxableNet = figures.taxableNet;
    amounts.Vat = figures.vat;
    amounts.BeforeTax = figures.beforeTax;
    return amounts;
}

double CashPaidOfBill(const CPosPaymentState& payment, int decimals)
{
    double cash = payment.m_AfterDiscount - payment.m_CouponAmount;
    if (HasCard(payment))
        cash -= payment.m_CardAmount - payment.m_ChargeAmount;
    return XRound(cash, decimals);
}

bool HasCard(const CPosPaymentState& payment) { return !payment.m_CardNo.isEmpty() && !payment.m_CardType.isEmpty(); }
