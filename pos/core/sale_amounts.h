#pragma once
// The money of a bill at the moment it is saved: what was received and is due, the change
// cut to the quarter baht, the cash kept, and the VAT of the taxable part. Worked out in
// one place so that the refused save can drop it all and the saved one stores it whole.

#include "pos/core/payment_state.h"
#include "pos/core/pos_bill.h"

struct CSaleAmounts {
    double Received = 0;      // cash + card + coupons
    double Total = 0;         // the bill's grand total
    double Due = 0;           // total + card charge - bill discount
    double Net = 0;           // total - bill discount
    double Change = 0;        // cut down to the quarter baht, never more than the cash received
    double RoundingDiff = 0;  // the bill's rounding with what cutting the change kept
    double CashKept = 0;      // cash received less the change
    double TaxableNet = 0;    // the taxable total less its share of the bill discount
    double Vat = 0;           // VAT included in TaxableNet
    double BeforeTax = 0;     // TaxableNet - Vat

    // Paid in full, with something received.
    bool IsPaid() const { return Received >= Due && Received > 0; }
};

// The amounts of a bill with its payment, the company's tax rate and amount decimals.
// roundingDiff is the bill's rounding before the change is cut.
CSaleAmounts ComputeSaleAmounts(const CPosBillTotals& totals, const CPosPaymentState& payment, double roundingDiff,
                                double taxRate, int decimals);

// The cash the money row records: the amount after the bill discount less the coupons
// and, when a card was taken, what went on the card without its charge.
double CashPaidOfBill(const CPosPaymentState& payment, int decimals);

// True when the card fields of the last card dialog name a card.
bool HasCard(const CPosPaymentState& payment);
