/*
 * Lets change below 1000.0 pass unasked; from there the cashier decides.
 */
#include "pos/core/large_change.h"

#include <QString>

#include "framework/core/message_keys.h"

bool ConfirmLargeChange(double amount)
{
    return amount < kLargeChangeLimit || AskByKey(QStringLiteral("MESS_ERROR_CONFIRM_CASH"));
}
