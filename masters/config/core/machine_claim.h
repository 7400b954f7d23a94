#pragma once
// The POS machines of TRmMachine that the tills claim: IsUse is 1 while a till holds a
// machine. Machine numbers compare without regard to letter case, as the table's key.

#include <QString>

class CZDataSource;

// True when the machine is marked in use and it is not the one this till holds.
bool IsMachineHeldElsewhere(CZDataSource& source, const QString& machineNo, const QString& heldMachine);

enum class ClaimOutcome { Claimed, InUse, Failed };

// Inside the caller's transaction: releases the held machine when it is not the chosen
// one, then claims the chosen one with one update that only succeeds while the machine is
// free or already this till's. A chosen number without a row claims nothing and is
// accepted. machineCode receives the chosen row's code.
ClaimOutcome ClaimMachine(CZDataSource& source, const QString& heldMachine, const QString& chosenMachine,
                          QString& machineCode);
