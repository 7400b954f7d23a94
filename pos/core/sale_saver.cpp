#include "pos/core/sale_saver.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/message_keys.h"
#include "framework/core/stock_queue_signal.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_number.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "pos/core/amount_limits.h"
#include "pos/core/bill_numbers.h"
#include "pos/core/large_change.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_sale.h"
#include "pos/core/promotion_question.h"
#include "pos/core/tax_invoice_customer.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/till_clock.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"

namespace {

// An amount of the payment summary: an empty text (a zero) shows as "0".
QString summaryAmount(double amount)
{
    const QString shown = FormatAmount(amount, App().companyConfig.AmountPoint);
    return shown.isEmpty() ? QStringLiteral("0") : shown;
}

}  // namespace

CSaleSaver::CSaleSaver(CPosSale& sale, CPosPaymentState& payment, CSaleSaveHost& host, CTillOutput& output,
                       CTillServices& services)
    : m_sale(sale), m_payment(payment), m_host(host), m_output(output), m_services(services)
{
}

bool CSaleSaver::FinishSale()
{
    if (!m_host.IsBillOpen()) {
        ShowMessageByKey(QStringLiteral("MESS_COMMANDNOT_ACTIVE"));
        m_host.ResetCommandLine();
        return false;
    }
    const CSaleAmounts amounts =
        ComputeSaleAmounts(m_sale.bill().totals(), m_payment, m_sale.bill().RoundingDiff,
                           App().companyConfig.DefaultTaxRate, App().companyConfig.AmountPoint);
    // Paid, the display shows the change the note of another day then stands over, as the
    // save shows it; never what is left as a figure below zero.
    m_host.ShowTotalDisplay(amounts.IsPaid() ? amounts.Change : amounts.Due - amounts.Received);
    m_output.ShowStatus(paymentSummary(amounts));
    if (!amounts.IsPaid())
        return false;
    if (hasLineWithoutPrice()) {
        ShowMessageByKey(QStringLiteral("SAME_DETAIL_NOTPRICE"));
        return false;
    }
    // A note, not a question: said once the payment is whole, never between its parts.
    warnIfLastBillIsOfAnotherDay();
    if (!SaveSale())
        reopenPayment(amounts);
    return true;
}

// A paid bill whose save was refused stays payable: the cash counts as not yet taken, so
// the large display asks for what it was to pay and a payment command takes it anew.
void CSaleSaver::reopenPayment(const CSaleAmounts& amounts)
{
    m_host.ShowTotalDisplay(amounts.Due - m_payment.m_CardAmount - m_payment.m_CouponAmount);
}

bool CSaleSaver::SaveSale()
{
    if (!passesChecksBeforeSaving())
        return false;

    // Kept aside until the sale is stored: a refused or failed save changes nothing of the bill.
    const CCompanyConfig& company = App().companyConfig;
    CPosBill& bill = m_sale.bill();
    const CSaleAmounts amounts =
        ComputeSaleAmounts(bill.totals(), m_payment, bill.RoundingDiff, company.DefaultTaxRate, company.AmountPoint);
    const double remaining = amounts.Due - amounts.Received;
    m_host.ShowTotalDisplay(amounts.Change);
    if (!ConfirmLargeChange(amounts.Change)) {
        reopenPayment(amounts);
        // The status line no longer shows the amounts that were refused.
        m_output.ShowStatus(QString());
        return false;
    }
    if (!amounts.IsPaid()) {
        ShowMessageByKey(QStringLiteral("MESS_POSFRM1_01"));
        m_host.ShowTotalDisplay(remaining);
        return false;
    }

    CSaleRecord record;
    record.Amounts = amounts;
    record.Customer = bill.BillMember;
    record.Sales = bill.BillSales;
    record.Shift = m_host.Shift();
    record.WorkDate = m_sale.WorkDate();
    record.Now = CurrentDateTime();
    record.BillTime = TillClockText(record.Now.time());

    double pointBase1 = 0;
    double pointBase2 = 0;
    if (!storeSale(record, &pointBase1, &pointBase2)) {
        m_host.ShowTotalDisplay(remaining);
        return false;
    }

    m_payment.m_ReceivedAmount = amounts.Received;
    m_payment.m_ChangeAmount = amounts.Change;
    m_payment.m_RoundingDiff = amounts.RoundingDiff;
    m_payment.m_PointBase1 = pointBase1;
    m_payment.m_PointBase2 = pointBase2;
    bill.RoundingDiff = amounts.RoundingDiff;
    bill.DeleteHeldBill = false;
    m_host.ShowBillNo(record.DocNo);
    runDevicesAndStartNextBill(amounts);
    return true;
}

void CSaleSaver::warnIfLastBillIsOfAnotherDay()
{
    if (m_lastBillDayChecked == m_sale.WorkDate())
        return;
    m_lastBillDayChecked = m_sale.WorkDate();
    CZRowset rows(&App().MainDataSource);
    // The index on (PosStatus, DocDate) answers this with one probe, however many bills.
    if (!rows.Open(QStringLiteral("SELECT DocDate AS maxdate FROM KXArInvoice WHERE PosStatus = 1"
                                  " ORDER BY DocDate DESC LIMIT 1")) ||
        rows.IsEOF() || rows.isNull(QStringLiteral("maxdate")))
        return;
    if (rows.dateValue(QStringLiteral("maxdate")) != m_sale.WorkDate())
        ShowMessageByKey(QStringLiteral("MSG_LAST_BILL_OTHER_DAY"));
}

QString CSaleSaver::paymentSummary(const CSaleAmounts& amounts) const
{
    const double remaining = amounts.Due - amounts.Received;
    QString lastLabel;
    QString lastAmount;
    if (remaining > 0) {
        lastLabel = AppText("MESS_REMAIN");
        lastAmount = summaryAmount(remaining);
    } else {
        lastLabel = AppText("SMALL_CHANGE");
        // Paid to the satang reads a change of 0, as the other tenders show theirs.
        lastAmount = summaryAmount(AmountsEqual(remaining, 0.0, App().companyConfig.AmountPoint) ? 0.0 : -remaining);
    }
    return QStringLiteral("%1 %2 %3 %4 %5 %6  %7 %8")
        .arg(AppText("CASH_AMOUNT"), summaryAmount(m_payment.m_CashAmount), AppText("CREDIT_AMOUNT_CHARGE"),
             summaryAmount(m_payment.m_CardAmount), AppText("COUPON_AMOUNT"), summaryAmount(m_payment.m_CouponAmount),
             lastLabel, lastAmount);
}

bool CSaleSaver::hasLineWithoutPrice() const
{
    for (const CPosBillLine& line : m_sale.bill().lines()) {
        // Promotion lines (free goods among them) and voided lines may stand without a
        // price: their " P " column shows "P" or "C".
        const QString mark = line.Mark.trimmed().toUpper();
        if (line.Price.IsEmpty() && mark != QLatin1String("P") && mark != QLatin1String("C"))
            return true;
    }
    return false;
}

bool CSaleSaver::MayTakePayment()
{
    // The bill lands in the till's open shift, which the till found when it opened: a till
    // without one writes into no shift.
    if (m_host.Shift().WorkNo.trimmed().isEmpty()) {
        ShowMessageByKey(QStringLiteral("MSG_TILL_NO_OPEN_SHIFT"));
        return false;
    }
    const CPosBill& bill = m_sale.bill();
    if (bill.BillMember.isEmpty()) {
        m_output.ShowStatus(AppText("MESS_ERROR_NOTARCODE"));
        return false;
    }
    if (bill.isEmpty()) {
        ShowMessageByKey(QStringLiteral("MESS_ERROR_NOT_QTY"));
        return false;
    }
    if (App().posConfig.IssuesTaxInvoice() && bill.BillMember == App().posConfig.DefaultCustCode &&
        bill.BillCustomerName.isEmpty()) {
        ShowMessageByKey(QStringLiteral("MESS_TAXINVOICE_NOT_ARNAME"));
        return false;
    }
    return true;
}

bool CSaleSaver::passesChecksBeforeSaving()
{
    if (!MayTakePayment())
        return false;
    CPosBill& bill = m_sale.bill();
    // A bill paid before its promotions were worked out (the tender dialog) is asked here,
    // unless it was asked before: Yes works them out, and the amounts are worked out again
    // from the new totals; No saves the bill as it stands. The payment stays when the
    // cashier stops for free goods still due.
    if (!bill.PromotionsApplied && AskProcessPromotions(bill) == PromotionAnswer::RunPass) {
        const bool passDone = m_host.ProcessPromotions();
        takePaymentFiguresFromBill();
        if (!passDone && !AskByKey(QStringLiteral("MESS_PRICE_RECRIEVE"))) {
            ShowMessageByKey(QStringLiteral("MESS_SALE_NOT_SAVED"));
            m_output.ShowStatus(AppText("MESS_INPUT_ITEMPROMO"));
            return false;
        }
    }
    if (!SaleFitsAmountColumns(bill, m_payment)) {
        ShowMessage(AppText("MSG_AMOUNT_TOO_LARGE").arg(LargestTypedFigure(App().companyConfig.AmountPoint)));
        return false;
    }
    return true;
}

// The pass may change the bill after the payment took its figures from it: the figures
// are taken again, so the stored header and money rows agree with the bill.
void CSaleSaver::takePaymentFiguresFromBill()
{
    const int decimals = App().companyConfig.AmountPoint;
    const double total = XRound(m_sale.bill().totals().Grand, decimals);
    m_payment.m_ItemsAmount = total;
    m_payment.m_AfterDiscount = XRound(total - m_payment.m_DiscountAmount, decimals);
    m_payment.m_AmountDue = XRound(m_payment.m_AfterDiscount + m_payment.m_ChargeAmount, decimals);
}

bool CSaleSaver::storeSale(CSaleRecord& record, double* pointBase1, double* pointBase2)
{
    QString rowsError;
    bool written = false;
    // Runs inside the transaction that takes the bill number.
    const BillRowsWriter writeRows = [&](const QString& number) {
        record.DocNo = number;
        readCustomerAndServerTime(record);
        record.CountsPoints = App().posConfig.MemberMode == 1 && m_services.CheckMember();
        CSaleRows rows(record, m_sale.bill(), m_payment, m_writeCheck);
        written = rows.WriteHeader() && rows.WriteLines() && rows.AddCashInTill() && rows.WriteCoupons() &&
                  rows.DeleteHeldBill() && rows.WriteCards() && rows.WriteCashMoney() && rows.WriteOutputTax() &&
                  rows.WriteUserLog() && rows.AddBillPoints();
        rowsError = rows.error();
        *pointBase1 = rows.PointBase1();
        *pointBase2 = rows.PointBase2();
        return written;
    };
    const QString workDateText = dates::toDisplay(m_sale.WorkDate(), App().companyConfig.YearType);
    const BillNumberResult stored =
        SaveUnderNewBillNo(App().MainDataSource, TillBillNumbering(App().posConfig), workDateText, writeRows);
    if (!stored.number.isEmpty()) {
        record.DocNo = stored.number;
        SignalStockQueued();  // the bill's lines queued their items' requests
        return true;
    }
    if (!stored.failed) {
        // No number could be had: the numbering says why.
        if (!stored.message.isEmpty())
            ShowMessage(stored.message);
    } else {
        ShowMessage(AppText("MESS_SALE_NOT_SAVED") + QLatin1Char('\n') +
                    (rowsError.isEmpty() || stored.conflicted ? stored.message : rowsError));
    }
    return false;
}

void CSaleSaver::readCustomerAndServerTime(CSaleRecord& record) const
{
    // One row whether the customer is stored or not: the server's time comes with it.
    CZRowset rows(&App().MainDataSource);
    record.ServerTime = 0;
    if (rows.Open(QStringLiteral("SELECT ") + ServerTimeColumn() +
                      QStringLiteral(" AS T_time, a.TypeCode, a.GroupCode FROM (SELECT 1 AS one) o"
                                     " LEFT JOIN KXAr a ON a.Code = ?"),
                  {record.Customer}) &&
        !rows.IsEOF()) {
        record.ServerTime = ServerTimeNumber(rows.GetFieldValue(QStringLiteral("T_time")));
        record.CustomerType = rows.GetFieldValue(QStringLiteral("TypeCode"));
        record.CustomerGroup = rows.GetFieldValue(QStringLiteral("GroupCode"));
    }
    SetTaxInvoiceCustomer(record, m_sale.bill(), AppTillContext());
}

void CSaleSaver::runDevicesAndStartNextBill(const CSaleAmounts& amounts)
{
    const CPosConfig& pos = App().posConfig;
    if (pos.MachineMode == 1)
        m_host.OpenCashDrawer();
    if (App().posConfig.IssuesTaxInvoice() || pos.SlipType == 2)
        m_host.PrintDocument();
    else if (pos.SlipType == 1)
        m_host.PrintReceipt();
    m_host.CheckTillLimit();
    if (pos.DisplayMode == 1) {
        const int decimals = App().companyConfig.AmountPoint;
        m_output.WriteDisplay(QByteArray(1, '\x0c'));
        m_output.WriteDisplay(QByteArray(1, '\r'));
        m_output.ShowDisplayLabelValue(0, QStringLiteral("Cash"), FormatAmount(amounts.Received, decimals), 1);
        m_output.ShowDisplayLabelValue(1, QStringLiteral("Change"), FormatAmount(amounts.Change, decimals), 1);
    }
    m_host.ShowChange(amounts.Received, amounts.Change);
    m_host.OnRecNew();
}
