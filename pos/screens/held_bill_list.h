#pragma once
// Puts the held-bill list on the till session ("*99", F8, the held-bills button): the
// held bills in the browse list of "TransHoldBillConfig", and the chosen one recalled in
// place of the open bill (held_bill_operations.h). The list opens through the browse
// list's chooser, so tests answer for the cashier. The sale screen installs it.

class CTillSession;
class CTillView;

void InstallHeldBillList(CTillSession& session, CTillView& view);

// The list and the recall of the chosen bill; the command line is emptied and focused
// afterwards in every case.
void ShowHeldBills(CTillSession& session, CTillView& view);
