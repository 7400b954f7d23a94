/*
 * Checks a sale's numbers against FitsAmountColumns and refuses the sale at the first that does
 * not fit: the bill's lines come first, then its totals and rounding difference together with the
 * payment's amounts. No value is changed.
 */
#include "pos/core/amount_limits.h"

#include <initializer_list>

#include "framework/core/typed_number.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_bill.h"

namespace {

bool allFit(std::initializer_list<double> values)
{
    for (const double value : values)
        if (!FitsAmountColumns(value))
            return false;
    return true;
}

}  // namespace

bool SaleFitsAmountColumns(const CPosBill& bill, const CPosPaymentState& payment)
{
    // No line is skipped, so a voided line or one without a code must fit as well.
    for (const CPosBillLine& line : bill.lines())
        if (!allFit({line.Quantity.Value(), line.Price.Value(), line.Total.Value(), line.NetAmount.Value(),
                     line.DiscountAmount.Value()}))
            return false;
    const CPosBillTotals& totals = bill.totals();
    return allFit({totals.Taxable, totals.Exempt, totals.ZeroRated, totals.Grand, bill.RoundingDiff,
                   payment.m_CashAmount, payment.m_CouponAmount, payment.m_CardAmount, payment.m_CardBaseAmount,
                   payment.m_ChargeAmount, payment.m_AmountDue, payment.m_ItemsAmount, payment.m_AfterDiscount,
                   payment.m_ReceivedAmount, payment.m_DiscountAmount});
}
