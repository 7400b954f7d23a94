/*
 * Describes each movement type by a table row and gives the SQL sums that net a period's
 * movements. The signs in the sums must agree with the balance directions in the table.
 */
#include "posting/stockjob/movement_kinds.h"

namespace stockjob {

namespace {

// A row's position is its type, so rows must not be reordered or inserted between others. Type 4,
// for one, takes Qty out of stock and collects it in SaleQty.
const MovementKind kKinds[] = {
    {"Qty", "Amount", +1, nullptr, true, "InQty", "InAmount", +1},
    {"Qty", "Amount", +1, nullptr, true, "FGQty", "FGAmount", +1},
    {"Qty", "HomeAmount", +1, nullptr, true, "BuyQty", "BuyAmount", +1},
    {"DiscQty", "HomeAmount", +1, nullptr, true, "Db2Qty", "Db2Amount", +1},
    {"Qty", "HomeAmount", -1, "KXARInvoiceSub", false, "SaleQty", "SaleAmount", -1},
    {"DiscQty", "HomeAmount", +1, "KXCreditNoteSub", false, "CNQty", "CNAmount", +1},
    {"DiscQty", "HomeAmount", -1, "KXDebitNoteSub1", false, "Db1Qty", "Db1Amount", -1},
    {"DiscQty", "HomeAmount", -1, nullptr, false, "StkRetQty", "StkRetAmount", -1},
    {"Qty", "SumOfCost", -1, "KXStkIssueSub", false, "IssueQty", "IssueAmount", -1},
    {"Qty", "SumOfCost", +1, "KXStkIssRetSub", false, "IssueRetQty", "IssueRetAmount", +1},
    {"Qty", "Amount", +1, nullptr, true, nullptr, nullptr, 0},
    {"Qty", "Amount", -1, nullptr, false, nullptr, nullptr, 0},
    {"Qty", "MyAmount", +1, "KXStkTransfSub3", false, nullptr, nullptr, 0},
    {"Qty", "MyAmount", -1, "KXStkTransfSub3", false, nullptr, nullptr, 0},
};

const MovementKind kOtherKind = {"Qty", "HomeAmount", +1, nullptr, false, nullptr, nullptr, 0};

}  // namespace

const MovementKind& MovementKindOf(int myType)
{
    // With 14 rows, types 0 to 13 are found; a negative or higher one gets the fallback, which
    // moves stock in but has no cost table or period columns.
    if (myType < 0 || myType >= int(sizeof(kKinds) / sizeof(kKinds[0])))
        return kOtherKind;
    return kKinds[myType];
}

const char* PeriodQtySum()
{
    // BuyQty 10 and SaleQty 4, the rest zero, give 6. No table row collects into OutQty.
    return "(BuyQty+CNQty+Db2Qty+IssueRetQty+FGQty+InQty-SaleQty-StkRetQty-Db1Qty-IssueQty-OutQty)";
}

const char* PeriodAmountSum()
{
    return "(BuyAmount+CNAmount+Db2Amount+IssueRetAmount+FGAmount+InAmount-SaleAmount-StkRetAmount-Db1Amount-"
           "IssueAmount-OutAmount)";
}

}  // namespace stockjob
