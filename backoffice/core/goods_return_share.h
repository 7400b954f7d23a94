#pragma once
// A goods return's share of its sale's discount and figures, by tax class. Each note stands
// on its own goods: its discount is shared among the classes of the goods it takes back and
// it carries no figure of a class it holds none of. The form offers as its discount its
// goods' share of what the sale has open, class by class (rather than all that is open, so
// that a note of exempt goods does not carry the taxable goods' part); a note that keeps the
// offer bears it class by class, and the note that takes the last goods of a class bears
// what that class has open and, for the taxable class, the VAT the sale has left. So the
// notes of a sale that keep the offers add up to the sale's four figures however it is split.

#include "backoffice/core/goods_return_note.h"
#include "framework/core/bill_discount_share.h"

// The note's lines by the tax class of their goods: the credited amounts and the quantities.
// Adds an amount to its tax class's figure; a line of no known class adds nothing.
void AddToTaxClass(CTaxClassAmounts& amounts, int taxClass, double amount);

CTaxClassAmounts ReturnedGoodsByClass(const CGoodsReturnNote& note);
CTaxClassAmounts ReturnedQtyByClass(const CGoodsReturnNote& note);

// The classes whose last goods the note takes back (each 1 or 0): the sale had some of the
// class left to return and the note takes all of it.
CTaxClassAmounts ClassesTakenToTheLast(const CGoodsReturnNote& note);

// The offer, class by class: of each class the note holds goods of, the class's open share
// of the sale's discount (its share by ShareBillDiscount less what the other notes bore of
// it) in proportion to the goods the note takes of what the class has left, all of it for
// the class's last goods; never more than the goods, nor in all more than MaxDiscount. The
// note that takes all the sale has left is offered all that is open: what earlier notes
// left of the classes they closed is shared among its goods by ShareBillDiscount.
CTaxClassAmounts OfferedDiscountShares(const CGoodsReturnNote& note, int decimals);
// Their sum: the discount the form offers.
double OfferedDiscount(const CGoodsReturnNote& note, int decimals);

// The note's before-tax, VAT, exempt and zero-rated figures from its own goods and its
// DiscountAmount: shared as offered when it is the offer, else by ShareBillDiscount; the
// note that takes the last taxable goods carries the VAT the sale's taxable goods hold
// less what the other notes carried.
CDiscountedFigures ReturnFigures(const CGoodsReturnNote& note, double taxRate, int decimals);

// Whether the note's stored figures stand on its goods as the ledger posts them: together
// they come to its credit and none is of a class the note takes no goods of, nor of the
// other sign than its goods. Empty when sound, else the first figure's column name.
QString UnsoundReturnFigure(const CGoodsReturnNote& note, int decimals);
