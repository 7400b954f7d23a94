#pragma once
// A goods return's share of its sale's discount and figures, by tax class. Each note stands
// on its own goods: its discount is shared among the classes of the goods it takes back and
// it carries no figure of a class it holds none of. The form offers as its discount its
// goods' share of what the sale has open, class by class (rather than all that is open, so
// that a note of exempt goods does not carry the taxable goods' part); a note that keeps the
// offer bears it class by class, and the note that takes the last goods of a class bears
// what that class has open and, for the taxable class, the VAT the sale has left. A
// discount typed is placed by the same classes' room or refused, so no note gives back
// more of a class than the sale has left charged of it, and the notes of a sale returned
// whole add up to the sale's four figures however it is split and whatever is typed.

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

// What the note's discount may be, class by class. Of each class it holds goods of: at most
// what the class has open of its share of the sale's discount (by ShareBillDiscount, less
// what the other notes bore of it), and never more than the goods; at least what keeps the
// class from giving back more than it has left charged, which for the class's last goods
// is all it has open. The offer lies within. Without a sale (MaxDiscount -1) any discount
// up to the goods, shared by ShareBillDiscount.
struct CReturnDiscountRoom {
    CTaxClassAmounts least;
    CTaxClassAmounts most;
    CTaxClassAmounts offer;
    bool bounded = false;
};
CReturnDiscountRoom ReturnDiscountRoom(const CGoodsReturnNote& note, int decimals);

// The one rule by which a note's discount, offered or typed, is placed among the classes
// of its goods: the offer as it is; another figure at the offer's proportions, each class
// held within its room, the satangs of rounding going where there is room. False when
// the figure is below the least or above the most the classes can bear together.
bool PlaceReturnDiscount(const CReturnDiscountRoom& room, double discount, int decimals, CTaxClassAmounts* shares);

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
// DiscountAmount, placed by PlaceReturnDiscount (by ShareBillDiscount when it cannot be,
// which the save refuses); the note that takes the last taxable goods carries the VAT the
// sale's taxable goods hold less what the other notes carried, the others no more than that.
CDiscountedFigures ReturnFigures(const CGoodsReturnNote& note, double taxRate, int decimals);

// Whether the note's stored figures stand on its goods as the ledger posts them: together
// they come to its credit and none is of a class the note takes no goods of, nor of the
// other sign than its goods. Empty when sound, else the first figure's column name.
QString UnsoundReturnFigure(const CGoodsReturnNote& note, int decimals);
