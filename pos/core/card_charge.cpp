/*
 * Hands the charge word to the strict reader and returns its Taken amount.
 */
#include "pos/core/card_charge.h"

double CardCharge(const QString& chargeWord, double amount, int decimals)
{
    const TypedDiscountWord read = ReadCardChargeWord(amount, chargeWord, decimals);
    return read.ok() ? read.result.Taken : 0.0;
}
