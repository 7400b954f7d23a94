#pragma once
// Puts the till's people and approval dialogs on the session: the salesperson list ("01",
// F2), the member list ("03", F3, "#"), the bill customer ("030"), the POS lock behind every approval the till asks
// (a price change, leaving a changed bill) and the change dialog once a sale is stored.
// The lists run through the browse list's chooser, the dialogs through the runner that
// the payment dialogs take, so tests answer for the cashier.

#include "pos/screens/payment_commands.h"

class CTillSession;

void InstallTillDialogs(CTillSession& session, CPaymentCommands::DialogRunner runner = {});
