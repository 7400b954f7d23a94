#pragma once
// What each movement kind (a line's MyType) means to the stock: which columns hold its
// quantity and amount, which way it moves the stock, whether it enters at cost, how it
// keeps lots and which pair of period-balance columns collects it.

namespace stockjob {

struct MovementKind {
    const char* qtyColumn;
    const char* amountColumn;
    int direction;           // +1 into stock, -1 out of it
    const char* costTable;   // the line table its cost is written back to; nullptr: not valued at cost
    bool newLot;             // a receiving line makes a lot; an outgoing one draws on the lots, any
                             // other incoming one gives back to them (stock_lots.cpp)
    const char* balanceQty;  // KXStkPeriodBal columns; nullptr: the kind has none
    const char* balanceAmount;
    int balanceDirection;  // its sign in the period's end balance
};

const MovementKind& MovementKindOf(int myType);

// The signed sums of the period-balance movement columns (the end balance less the
// begin balance), as SQL expressions over a KXStkPeriodBal row.
const char* PeriodQtySum();
const char* PeriodAmountSum();

}  // namespace stockjob
