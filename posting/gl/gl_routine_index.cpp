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
    {11, nullptr},  // PostChqInPass
    {12, nullptr},  // PostCreditPass
    {13, &CGLPosting::PostStockIssue},
    {14, nullptr},  // PostChqInReturn
    {15, nullptr},  // PostChqInCancel
    {16, &CGLPosting::PostCreditNote},
    {17, nullptr},  // PostChqInSale
    {18, nullptr},  // PostChqOutPass
    {19, nullptr},  // PostChqOutCancel
    {20, nullptr},  // PostCashBankIn
    {21, nullptr},  // PostCashBankOut
    {22, nullptr},  // PostBankExpense
    {23, nullptr},  // PostBankIncome
    {24, nullptr},  // PostBankTransfer
    {25, nullptr},  // PostCreditCancel
    {26, &CGLPosting::PostStockIssueReturn},
    {27, &CGLPosting::PostFinishGoods},
    {34, &CGLPosting::PostStockAdjust},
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
