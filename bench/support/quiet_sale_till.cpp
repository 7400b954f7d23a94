/*
 * Sets up a cash till on the program's context and takes bills through it one at a time. Each bill
 * goes through StartBill, item entry on sale, PayTotalInCash and Finish, in that order, because
 * the payment copies the total as it stands at that moment. The save reports back through the till
 * object, whose number and status line are left there for the caller.
 */
#include "bench/support/quiet_sale_till.h"

QuietSaleTill::QuietSaleTill(CAppContext& app, const QString& machine, const QString& shift, const QDate& workDay,
                             bool membersPass)
    : till(shift, membersPass)
{
    app.companyConfig.YearType = 1;
    app.companyConfig.LogBookUse = 1;
    app.ShiftCashier = QStringLiteral("K01");
    app.UserCode = QStringLiteral("K01");
    CPosConfig& pos = app.posConfig;
    pos.MachineNo = machine;
    pos.MachineCode = QStringLiteral("POS-") + machine;
    pos.Department = QStringLiteral("D01");
    pos.DefaultWH = QStringLiteral("WH1");
    pos.DefaultCustCode = QStringLiteral("CASH");
    pos.RunningFormat = 2;
    pos.CHECKSTOCK = 1;
    pos.GroupItemStatus = 1;
    pos.PromotionType = 0;
    pos.SlipType = 1;
    pos.MachineMode = 1;
    sale.SetEntryMode(CPosSale::kEntryItemCode);
    sale.SetWorkDate(workDay);
}

// The save refuses a bill without a customer: the real till gives every new bill the
// walk-in customer, or the member the cashier named.
void QuietSaleTill::StartBill(const QString& customer)
{
    sale.bill().Clear();
    payment.Clear();
    sale.bill().BillMember = customer;
    sale.bill().PromotionsApplied = true;
}

void QuietSaleTill::PayTotalInCash()
{
    const double total = sale.bill().totals().Grand;
    payment.m_CashAmount = total;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;
}

QString QuietSaleTill::Finish()
{
    // Both texts outlive a bill; without the clearing, a refused save would hand back the number
    // of the bill before it.
    till.storedBill.clear();
    till.status.clear();
    saver.FinishSale();
    return till.storedBill;
}
