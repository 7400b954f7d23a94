#include "pos/screens/payment_operations.h"

#include <memory>

#include "pos/core/till_session.h"

void InstallPaymentCommands(CTillSession& session, CPaymentCommands::DialogRunner runner)
{
    // The finish-sale operation is looked up when a payment is confirmed, so it may be
    // replaced after the payments.
    auto commands = std::make_shared<CPaymentCommands>(
        session.Payment(), [&session] { session.RunOperation(&CTillOperations::FinishSale); }, std::move(runner));
    commands->SetPaymentCheck([&session] { return session.MayTakePayment(); });
    CTillOperations& ops = session.Operations();
    ops.PayCash = [commands, &session] { commands->PayCash(session.PaymentBill()); };
    ops.PayCard = [commands, &session] { commands->PayCard(session.PaymentBill()); };
    ops.PayCoupon = [commands, &session] { commands->PayCoupon(session.PaymentBill()); };
    ops.OpenTender = [commands, &session] { commands->OpenTender(session.PaymentBill()); };
}
