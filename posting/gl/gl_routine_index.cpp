#include "posting/gl/gl_routine_index.h"

#include "posting/gl/gl_posting.h"

namespace {

// Indexes 28 to 33 post nothing and have no row.
const CGLRoutineEntry kRoutines[] = {
    {0, nullptr},  // PostAPDeposit
    {1, nullptr},  // PostAPInvoice
    {2, nullptr},  // PostAPServiceInvoice
    {3, nullptr},  // PostStockRefund
    {4, nullptr},  // PostAPDebitNote
    {5, nullptr},  // PostARDeposit
    {6, &CGLPosting::PostPosSales},
    {7, &CGLPosting::PostPosReturns},
    {8, nullptr},   // PostARDebitNote
    {9, nullptr},   // PostPayment
    {10, nullptr},  // PostReceipt
    {11, nullptr},  // PostChqInPass
    {12, nullptr},  // PostCreditPass
    {13, nullptr},  // PostStockIssue
    {14, nullptr},  // PostChqInReturn
    {15, nullptr},  // PostChqInCancel
    {16, nullptr},  // PostCreditNote
    {17, nullptr},  // PostChqInSale
    {18, nullptr},  // PostChqOutPass
    {19, nullptr},  // PostChqOutCancel
    {20, nullptr},  // PostCashBankIn
    {21, nullptr},  // PostCashBankOut
    {22, nullptr},  // PostBankExpense
    {23, nullptr},  // PostBankIncome
    {24, nullptr},  // PostBankTransfer
    {25, nullptr},  // PostCreditCancel
    {26, nullptr},  // PostStockIssueReturn
    {27, nullptr},  // PostFinishGoods
    {34, nullptr},  // PostStockAdjust
};

}  // namespace

const CGLRoutineEntry* FindGLRoutine(int index)
{
    for (const CGLRoutineEntry& entry : kRoutines) {
        if (entry.index == index)
            return &entry;
    }
    return nullptr;
}
