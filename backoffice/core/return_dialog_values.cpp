/*
 * Refills a return's totals from its tax-inclusive total and discount, and sets the true amount to
 * the old amount less the before-tax and tax figures.
 */
#include "backoffice/core/return_dialog_values.h"

#include "platform/core/xhelpers.h"

void RecomputeReturnDocDetail(CReturnDocDetail& detail, double totalTax, double discount, double taxRate,
                              int amountDecimals)
{
    detail.SumOfTotalTax = totalTax;
    detail.DiscountAmount = discount;
    detail.SumofBeforeTax = (totalTax - discount) * 100.0 / (detail.TaxRate + 100.0);
    detail.TaxRate = taxRate;
    // Tax is the remainder: 214 less 200 before tax is 14.
    detail.SumOfTaxAmount = XRound(totalTax - discount - detail.SumofBeforeTax, amountDecimals);
    detail.SumTrueAmount =
        XRound(detail.SumOldAmount - (detail.SumofBeforeTax + detail.SumOfTaxAmount), amountDecimals);
}
