#pragma once
// The member points one sale earns, worked out from its bill before any row is written:
// the bill's header stores them as it is inserted, and one statement adds them to the
// customer's. Two kinds: a line whose hidden "P" is "1" earns kind 2, any other kind 1.
// MarkType chooses what is counted (0 point counts, 1 values, 2 both), MARKCON where (1
// once from the bill's sums, 0 line by line from each line's amount).

#include "pos/core/pos_bill.h"

class CPosConfig;

// A line the save stores: it has an item code and is not voided.
bool IsStoredSaleLine(const CPosBillLine& line);
// The line's amount as the save stores it.
double StoredLineAmount(const CPosBillLine& line, int amountDecimals);
// The point kind of a line: 2 when its hidden "P" is "1", else 1.
int LinePointKind(const CPosBillLine& line);

struct CSalePoints {
    // By kind (index 0 for kind 1): the stored lines' amounts, the points counted and the
    // values earned.
    double Base[2] = {0, 0};
    int Count[2] = {0, 0};
    double Value[2] = {0, 0};

    bool Earned() const { return Count[0] != 0 || Count[1] != 0 || Value[0] != 0 || Value[1] != 0; }
};

// The points of the bill; only the bases when the customer earns none (countsPoints is
// false: not a member, or the till counts no points).
CSalePoints SalePointsOf(const CPosBill& bill, const CPosConfig& pos, int amountDecimals, bool countsPoints);
