#pragma once
// A promotion's discount word as a master saves it: read by the strict rule the till reads
// it by (ReadTypedDiscountWord), against the least amount the till would take it from
// when the promotion names a price, else whatever the amount (ReadDiscountWordShape).

#include <QString>

#include "platform/core/discount_word.h"

class CCompanyConfig;

// The least amount a word of a promotion at price is taken from: with the company's
// DiscountMethod 0 the line's amount at the promotion's From quantity (at least one),
// else the unit price. 0 when no price is known.
double LeastWordAmount(double price, double fromQuantity, const CCompanyConfig& company);

// The word read against leastAmount, or its shape alone when that is 0.
TypedDiscountWord ReadPromotionWord(const QString& word, double leastAmount, const CCompanyConfig& company);
