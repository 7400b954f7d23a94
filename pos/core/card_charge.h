#pragma once
// The charge of a card payment from the card type's charge word: "3%" is three percent
// of the amount put on the card, "50" a flat 50 whatever the amount. The word is read by
// the strict rule of card charges (ReadCardChargeWord): one that does not read ("1,5%",
// "0x10%", "-50%") or that charges the whole card amount or more ("100%", a flat 1,000 on
// a card payment of 1,000) charges nothing and is refused where it is shown.

#include <QString>

#include "platform/core/discount_word.h"

// The charge, not rounded (callers that show it round it themselves); 0 for a word that
// does not read.
double CardCharge(const QString& chargeWord, double amount, int decimals);
