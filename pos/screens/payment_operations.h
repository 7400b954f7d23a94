#pragma once
// Puts the payment commands on the sale screen: "04", "05", "06", "09", F9 and the cash,
// card and coupon buttons reach them through the screen's operations, and a confirmed
// payment goes on to the screen's finish-sale operation.

#include "pos/screens/payment_commands.h"

class CPOSFrm1;

// What the payment commands read of the screen.
CPaymentBill PaymentBillOf(const CPOSFrm1& screen);

// The dialogs run modally, unless a test gives a runner that answers for the cashier.
void InstallPaymentCommands(CPOSFrm1& screen, CPaymentCommands::DialogRunner runner = {});
