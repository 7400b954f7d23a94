/*
 * Parks the open bill of a till session in the held-bill tables and brings a parked bill back.
 * Holding checks the bill, hands StoreHeldBill a view of the session's data and starts the next
 * bill only once a number has come back. Recalling reads the whole held bill before it touches the
 * session, then starts a new bill and fills it.
 */
#include "pos/core/held_bill_operations.h"

#include <algorithm>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/till_clock.h"
#include "pos/core/till_context.h"
#include "pos/core/till_session.h"
#include "pos/core/till_view.h"

bool HoldBillCommand(CTillSession& session, CTillView& view, const HeldBillWriteCheck& check)
{
    const CPosBill& bill = session.Sale().bill();
    // none_of is true for a bill with no lines too, so an empty bill is refused here as well.
    if (std::none_of(bill.lines().begin(), bill.lines().end(), IsHeldLine)) {
        ShowMessage(AppText("MESS_ERROR_NOT_QTY"));
        return false;
    }
    if (bill.BillMember.isEmpty()) {
        ShowMessage(AppText("MESS_ERROR_NOTARCODE"));
        return false;
    }
    const QDateTime now = CurrentDateTime();
    const CHeldBillSource source{
        bill, session.Payment(), session.WorkDate(), session.ShiftCode(), TillClockText(now.time()), now};
    const HeldBillResult held = StoreHeldBill(AppTillContext(), source, check);
    if (held.number.isEmpty()) {
        ShowMessage(held.failed ? AppText("MSG_HELD_BILL_NOT_SAVED") + QLatin1Char('\n') + held.message : held.message);
        return false;
    }
    view.ShowBillNo(AppText("MESS_HOLDING_NO") + held.number);
    ShowMessage(AppText("MESS_HOLDING_NO") + QLatin1Char(' ') + held.number);
    // The bill is kept now: the next starts without asking to leave it.
    session.CloseBill();
    session.NewBill();
    return true;
}

bool RecallHeldBill(CTillSession& session, const QString& docNo)
{
    CHeldBill held;
    QString why;
    if (!ReadHeldBill(AppTillContext(), docNo, &held, &why)) {
        ShowMessage(why);
        return false;
    }
    // The held rows are already read at this point, so a bill that is gone or unreadable returns
    // before the open bill is given up.
    if (!session.MayDropBill() || !session.NewBill())
        return false;

    session.SetWorkDate(held.DocDate);
    CTillOperations& ops = session.Operations();
    ops.SetMember(QStringLiteral("**") + held.ArCode);
    if (!held.SaleCode.isEmpty())
        ops.SetSalesperson(QStringLiteral("++") + held.SaleCode);
    CPosPaymentState& payment = session.Payment();
    // Discount word and amounts are taken as stored; nothing here works the amounts out from the
    // word again.
    payment.m_BillDiscountWord = held.DiscountWord;
    payment.m_DiscountAmount = held.DiscountAmount;
    payment.m_AfterDiscount = held.AfterDiscount;
    PutHeldBillOnBill(held, session.Sale().bill());
    session.ShowStatus(AppText("MESS_HOLDING_LIST") + QLatin1Char(' ') + held.DocNo);
    return true;
}
