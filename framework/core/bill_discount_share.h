#pragma once
// The one rule by which a bill discount is shared among the tax classes of the goods it was
// given on, for the sale at the till, for its postings and for the goods returns that take
// it back: the taxable goods bear discount x taxable / total, rounded; the untaxed goods
// the rest of it, the exempt ones their part of that rest in proportion, rounded, and the
// zero-rated ones what is left. The VAT is what the taxable goods net of their share hold
// at the tax rate, rounded; the before-tax amount the rest of them.

// Amounts of goods by tax class, before the bill discount.
struct CTaxClassAmounts {
    double taxable = 0;  // with their VAT
    double exempt = 0;
    double zeroRated = 0;
    double Total() const { return taxable + exempt + zeroRated; }
};

// What goods of those classes come to once they bore their share of the discount.
struct CDiscountedFigures {
    double taxableNet = 0;  // the taxable goods net of their share, VAT included
    double beforeTax = 0;
    double vat = 0;
    double exemptNet = 0;
    double zeroRatedNet = 0;
};

// Each class's share of the discount; the three add up to the discount.
CTaxClassAmounts ShareBillDiscount(const CTaxClassAmounts& goods, double discount, int decimals);

// The goods' figures after the discount, at taxRate percent.
CDiscountedFigures DiscountedFigures(const CTaxClassAmounts& goods, double discount, double taxRate, int decimals);
