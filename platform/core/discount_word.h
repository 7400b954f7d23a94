#pragma once
// Discount words: "10%,5" takes 10 percent off and then 5 off what remains.

#include <QString>

// Takes the steps of the discount word off *amount, one after the other, each from what
// the earlier steps left: a step is the number at its start (leading blanks skipped; no
// number counts as 0), a percentage of what is left when the step contains "%", else an
// amount. Afterwards *amount is what is left and *discount what was taken, both rounded
// to the given decimals with XRound. An empty word takes nothing.
void XDiscount(double* amount, double* discount, const QString& discountWord, int decimals);
