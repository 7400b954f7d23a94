/*
 * Maps a document-type index to the CGLPosting member function that posts it, through a constant
 * table searched by FindGLRoutine. A caller gets a row and calls its routine on an engine of its
 * own, so the table holds no state.
 */
#include "posting/gl/gl_routine_index.h"

#include "posting/gl/gl_posting.h"

namespace {

// Indexes 28 to 33 post nothing and have no row.
const CGLRoutineEntry kRoutines[] = {
    {0, &CGLPosting::PostAPDeposit},
    {1, &CGLPosting::PostAPInvoice},
    {2, &CGLPosting::PostAPServiceInvoice},
    {3, &CGLPosting::PostStockRefund},
    {4, &CGLPosting::PostAPDebitNote},
    {5, &CGLPosting::PostARDeposit},
    {6, &CGLPosting::PostPosSales},
    {7, &CGLPosting::PostPosReturns},
    {8, &CGLPosting::PostARDebitNote},
    {9, &CGLPosting::PostPayment},
    {10, &CGLPosting::PostReceipt},
    {11, &CGLPosting::PostChqInPass},
    {12, &CGLPosting::PostCreditPass},
    {13, &CGLPosting::PostStockIssue},
    {14, &CGLPosting::PostChqInReturn},
    {15, &CGLPosting::PostChqInCancel},
    {16, &CGLPosting::PostCreditNote},
    {17, &CGLPosting::PostChqInSale},
    {18, &CGLPosting::PostChqOutPass},
    {19, &CGLPosting::PostChqOutCancel},
    {20, &CGLPosting::PostCashBankIn},
    {21, &CGLPosting::PostCashBankOut},
    {22, &CGLPosting::PostBankExpense},
    {23, &CGLPosting::PostBankIncome},
    {24, &CGLPosting::PostBankTransfer},
    {25, &CGLPosting::PostCreditCancel},
    {26, &CGLPosting::PostStockIssueReturn},
    {27, &CGLPosting::PostFinishGoods},
    {34, &CGLPosting::PostStockAdjust},
};

}  // namespace

const CGLRoutineEntry* FindGLRoutine(int index)
{
    // Rows are matched by their index field, not their position: index 34 sits in the 29th row,
    // right after 27. The row found lives as long as the program and is not the caller's to free.
    for (const CGLRoutineEntry& entry : kRoutines) {
        if (entry.index == index)
            return &entry;
    }
    return nullptr;
}
