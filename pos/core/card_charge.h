#pragma once
// The charge of a card payment from the card type's charge word: "3%" is three percent
// of the amount put on the card, "50" a flat 50 whatever the amount.

#include <QString>

// Not rounded; callers that show it round it themselves.
double CardCharge(const QString& chargeWord, double amount);
