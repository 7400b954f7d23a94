#include "app/sample/sample_shift.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "pos/core/sale_amounts.h"

namespace {

constexpr int kShiftOpen = 0;
constexpr int kShiftClosed = 1;

bool shiftRefused(const CTillContext& till, QString* error)
{
    if (error)
        *error = "cannot store a sample shift: " + till.Source.lastError();
    return false;
}

}  // namespace

void SampleShiftTotals::add(const CSaleRecord& record, const SampleSale& sale)
{
    if (first.isEmpty())
        first = record.DocNo;
    last = record.DocNo;
    ++saleCount;
    const CPosPaymentState& payment = sale.payment;
    if (record.Amounts.CashKept != 0 && !HasCard(payment) && payment.m_Coupons.isEmpty())
        ++cashOnly;
    for (const CPosBillLine& line : sale.bill.lines())
        qty += AmountFromText(line.Quantity, 0, false);  // as the line holds it, not rounded
    const CPosBillTotals& totals = sale.bill.totals();
    cash += record.Amounts.CashKept;
    card += payment.m_CardBaseAmount;
    change += record.Amounts.Change;
    taxable += totals.Taxable;
    vat += record.Amounts.Vat;
    exempt += totals.Exempt;
    zeroRated += totals.ZeroRated;
    net += record.Amounts.Net;
}

bool OpenSampleShift(const CTillContext& till, const QString& docNo, const QDate& day, const QString& shiftCode,
                     double beginAmount, QString* error)
{
    return till.Source.Execute(QStringLiteral("INSERT INTO TRMCashierShift (BeginAmount, CashierCode, DocDate, DocNo,"
                                              " MachineNo, MachineCode, ShiftCode, ShiftStatus)"
                                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {beginAmount, till.Cashier, day, docNo, till.Pos.MachineNo, till.Pos.MachineCode,
                                shiftCode, kShiftOpen}) == 1 ||
           shiftRefused(till, error);
}

bool CloseSampleShift(const CTillContext& till, const QString& docNo, double beginAmount, const SampleShiftTotals& t,
                      QString* error)
{
    const int decimals = till.Company.AmountPoint;
    const auto money = [decimals](double amount) { return XRound(amount, decimals); };
    return till.Source.Execute(
               QStringLiteral("UPDATE TRMCashierShift SET ShiftStatus = ?, CashAmount = ?, CreditAmount = ?,"
                              " ChangeAmount = ?, CashInCase = ?, ChqAmount = 0, DraftAmount = 0, SumOfQty = ?,"
                              " DisAmount = 0, SaleCount = ?, CashPayCount = ?, OtherPayCount = ?, TaxInvStart = ?,"
                              " TaxInvStop = ?, SumOfItemAmount = ?, SumOfTaxAmount = ?, ZeroTaxAmount = ?,"
                              " ExceptTaxAmount = ?, NetAmount = ? WHERE DocNo = ?"),
               {kShiftClosed, money(t.cash), money(t.card), money(t.change), money(t.cash + beginAmount - t.change),
                t.qty, t.saleCount, t.cashOnly, t.saleCount - t.cashOnly, t.first, t.last, money(t.taxable),
                money(t.vat), money(t.zeroRated), money(t.exempt), money(t.net), docNo}) == 1 ||
           shiftRefused(till, error);
}
