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
    {11, &CGLPosting::PostChqInPass},
    {12, &CGLPosting::PostCreditPass},
    {13, nullptr},  // PostStockIssue
    {14, &CGLPosting::PostChqInReturn},
    {15, &CGLPosting::PostChqInCancel},
    {16, nullptr},  // PostCreditNote
    {17, &CGLPosting::PostChqInSale},
    {18, &CGLPosting::PostChqOutPass},
    {19, &CGLPosting::PostChqOutCancel},
    {20, &CGLPosting::PostCashBankIn},
    {21, &CGLPosting::PostCashBankOut},
    {22, &CGLPosting::PostBankExpense},
    {23, &CGLPosting::PostBankIncome},
    {24, &CGLPosting::PostBankTransfer},
    {25, &CGLPosting::PostCreditCancel},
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
