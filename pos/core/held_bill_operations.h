#pragma once
// What the till session does with held bills: "99" (Ctrl+F8, the hold button) parks the
// open bill and starts the next; a bill chosen from the held-bill list ("*99", F8) comes
// back on the till in place of the open bill, ready to be paid, and saving it removes
// its held copy. The rows are held_bills.h's.

#include <QString>

#include "pos/core/held_bills.h"

class CTillSession;
class CTillView;

// Holds the open bill: refused, with a message, when it has no line to hold or no
// customer. Stored, the held number is shown and the next bill starts; a failed hold
// says why and leaves the bill on the till as it was (a recalled bill keeps its held
// copy as it was too). True when the bill was held.
bool HoldBillCommand(CTillSession& session, CTillView& view, const HeldBillWriteCheck& check = {});

// Puts held bill docNo on the till in place of the open bill, which may go as for a new
// bill ("00"): its customer, salesperson, bill discount, lines and totals as held, the
// held day as the work date, and a new bill number. A held bill no longer there, or a
// cashier who keeps the open bill, changes nothing. True when the bill was recalled.
bool RecallHeldBill(CTillSession& session, const QString& docNo);
