#include "pos/screens/payment_operations.h"

#include <memory>

#include "platform/ui/merge_edit.h"
#include "pos/screens/pos_frm1.h"

CPaymentBill PaymentBillOf(const CPOSFrm1& screen)
{
    CPaymentBill bill;
    bill.TotalDisplayText = screen.TotalDisplayText();
    bill.Total = screen.TotalBox()->GetDouble();
    bill.BillOpen = screen.IsBillOpen();
    bill.WorkDateText = screen.WorkDateText();
    return bill;
}

void InstallPaymentCommands(CPOSFrm1& screen, CPaymentCommands::DialogRunner runner)
{
    // The finish-sale operation is looked up when a payment is confirmed, so it may be
    // installed after the payments.
    auto commands = std::make_shared<CPaymentCommands>(screen.Payment(), [&screen] {
        if (screen.Operations().FinishSale)
            screen.Operations().FinishSale();
    }, std::move(runner));
    CTillOperations& ops = screen.Operations();
    ops.PayCash = [commands, &screen] { commands->PayCash(PaymentBillOf(screen)); };
    ops.PayCard = [commands, &screen] { commands->PayCard(PaymentBillOf(screen)); };
    ops.PayCoupon = [commands, &screen] { commands->PayCoupon(PaymentBillOf(screen)); };
    ops.OpenTender = [commands, &screen] { commands->OpenTender(PaymentBillOf(screen)); };
}
