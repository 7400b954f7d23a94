#pragma once
// Puts the payment dialogs on the till session: "04", "05", "06", "09", F9 and the cash,
// card and coupon buttons reach them through the session's operations, each reads the
// open bill from the session (CTillSession::PaymentBill), and a confirmed payment goes on
// to the session's finish-sale operation. The sale screen installs them when it is made.

#include "pos/screens/payment_commands.h"

class CTillSession;

// The dialogs run modally, unless a test gives a runner that answers for the cashier.
void InstallPaymentCommands(CTillSession& session, CPaymentCommands::DialogRunner runner = {});
