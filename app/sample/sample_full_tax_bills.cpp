/*
 * Adds a till of its own, sells a few bills a day on it through the till's code with TaxInvType
 * set to 1, and then changes the stored rows with SQL. The number of each saved bill is kept in
 * order of sale, because the later steps find their bills by it. Roundings are written right after
 * a bill is saved, while costs and the cancelled bill come when all shifts are closed. An error
 * returns false and leaves the rows already written to the caller.
 */
#include "app/sample/sample_full_tax_bills.h"

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "pos/core/open_shift.h"
#include "posting/core/member_counters.h"

namespace {

const SampleTill kFullTaxTill{QStringLiteral("T3"), QStringLiteral("POS-03")};
const QDate kFirstFullTaxDay(2026, 12, 8);
constexpr int kFullTaxDays = 3;
constexpr int kBillsPerDay = 4;
const QString kCashier = QStringLiteral("K01");
// What the stock processor costs a line at: this share of its net amount.
constexpr double kCostShare = 0.7;

// The satang rounding of a bill's total: a quarter baht up on the first bill of the second
// day, down on its second bill. The cash kept follows the rounded total.
double roundingOf(int day, int bill)
{
    // Days and bills count from zero, so day 1 is the second day: its bill 0 gives 0.25, its bill
    // 1 gives -0.25, and every other bill gives 0.
    if (day != 1)
        return 0;
    return bill == 0 ? 0.25 : bill == 1 ? -0.25 : 0;
}

}  // namespace

bool WriteSampleFullTaxBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    if (source.Execute(QStringLiteral("INSERT INTO TRmMachine (MachineNo, MachineCode, MyDescription, IsUse) "
                                      "VALUES (?, ?, ?, 0)"),
                       {kFullTaxTill.machineNo, kFullTaxTill.machineCode, QStringLiteral("ใบกำกับภาษีเต็มรูป")}) != 1)
        return SampleFailed(error, "cannot store the full-tax-invoice till: " + source.lastError());
    // A copy of the catalogue with this till alone, so that context(0, ...) below means this till;
    // the caller's catalogue keeps its own tills.
    SampleCatalogue oneTill = catalogue;
    oneTill.tills = {kFullTaxTill};
    SampleTills tills(source);
    if (!tills.load(oneTill, error))
        return false;
    if (catalogue.customers.empty() || catalogue.items.empty() || catalogue.shifts.empty())
        return SampleFailed(error, "the sample catalogue has no customers, items or shifts");
    const CTillContext sampleTill = tills.context(0, kCashier);
    // The setting is changed in a copy and a second context is built around it, with the cashier
    // named twice and the other parts taken from the first context.
    CPosConfig pos = sampleTill.Pos;
    pos.TaxInvType = 1;
    const CTillContext till{sampleTill.Source,   sampleTill.Company,    pos, kCashier, kCashier,
                            sampleTill.TillText, sampleTill.SaleLogText};
    const SampleShift& hours = catalogue.shifts.front();

    QStringList docNos;
    for (int d = 0; d < kFullTaxDays; ++d) {
        const QDate day = kFirstFullTaxDay.addDays(d);
        const QString shiftNo = NextShiftDocNo(source, day, till.Company.YearType);
        const CClosingShift row = SampleShiftRow(till, shiftNo, day, hours.code, 1000);
        if (!OpenSampleShift(till, row, error))
            return false;
        const CSaleShift shift{hours.code, hours.code, shiftNo};
        for (int b = 0; b < kBillsPerDay; ++b) {
            SampleSale sale;
            // The bills fall one, two, three and four hours after the shift's start.
            sale.time = QDateTime(day, hours.start.addSecs(3600 * (b + 1)));
            // Bill b of each day goes to customer b, starting again from the first when there are
            // fewer customers than bills.
            sale.customer = &catalogue.customers[size_t(b) % catalogue.customers.size()];
            sale.bill.BillMember = sale.customer->code;
            sale.bill.BillSales = kCashier;
            for (int i = 0; i < 2; ++i) {
                // Two neighbouring items in quantities 1 and 2, moving on by one with each bill:
                // bill 2 of day 1 takes items 6 and 7, the next one 7 and 8, wrapping at the
                // catalogue's end.
                const SampleItem& item = catalogue.items[size_t(d * kBillsPerDay + b + i) % catalogue.items.size()];
                EnterSampleItem(till, sale, item, item.units.front(), 1 + i);
            }
            // The results of the entries are not looked at, so an item that was not entered just
            // leaves its line out; a bill left with no line is not saved and gets no place in
            // docNos.
            if (sale.bill.lines().empty())
                continue;
            CPosPaymentState& p = sale.payment;
            p.m_ItemsAmount = p.m_AfterDiscount = p.m_AmountDue = sale.bill.totals().Grand;
            p.m_CashAmount = p.m_ReceivedAmount = sale.bill.totals().Grand;
            CSaleRecord record;
            if (!SaveSampleSale(till, shift, sale, record, error))
                return false;
            docNos << record.DocNo;
            // Done after the save, since the payment above is the unrounded total. Both columns
            // move by the same amount: a bill of 100.00 with 0.25 ends with 100.25 in cash.
            // Exactly one row must change.
            const double rounding = roundingOf(d, b);
            if (rounding != 0 && source.Execute(QStringLiteral("UPDATE KXArInvoice SET DiffAmount = ?, "
                                                               "SumCashAmount = SumCashAmount + ? WHERE DocNo = ?"),
                                                {rounding, rounding, record.DocNo}) != 1)
                return SampleFailed(error, "cannot round a full-tax-invoice bill: " + source.lastError());
        }
        // The shift is closed with the row that opened it, once its bills and their roundings are
        // stored.
        if (!CloseSampleShift(till, row, error))
            return false;
    }
    // The stock processor's cost on every line but the last bill's first line; the third
    // bill of the first day was cancelled at the counter.
    const bool costed =
        source.Execute(QStringLiteral("UPDATE KXArInvoiceSub SET SumOfCost = NetAmount * ? WHERE MachineNo = ?"),
                       {kCostShare, kFullTaxTill.machineNo}) > 0 &&
        source.Execute(QStringLiteral("UPDATE KXArInvoiceSub SET SumOfCost = NULL WHERE DocNo = ? AND LineNumber = 0"),
                       {docNos.last()}) == 1;
    // Cancelled with its VAT row and the member's points it earned, as a cancel does.
    const bool cancelled =
        docNos.size() > 2 &&
        source.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = ?"), {docNos[2]}) == 1 &&
        source.Execute(QStringLiteral("UPDATE KXArInvoiceSub SET IsCancel = 1 WHERE DocNo = ?"), {docNos[2]}) > 0 &&
        source.Execute(QStringLiteral("UPDATE KXOutputTax SET IsCancel = 1 WHERE DocNo = ? AND Source = -1"),
                       {docNos[2]}) >= 0 &&
        TakeBackBillCounters(source, docNos[2]);
    // Each group of updates stops at its first failure. The cost and cancel updates must change
    // rows, but the one on KXOutputTax may find none, so zero is accepted there. The size test
    // comes first because docNos[2] needs three saved bills.
    return (costed && cancelled) ||
           SampleFailed(error, "cannot finish the full-tax-invoice bills: " + source.lastError());
}
