/*
 * Leaves a shift open on each of the first two tills, with three cash sales apiece, and then
 * cancels one of those bills. Each sale is built and paid in memory and committed on its own, so a
 * later failure does not undo the sales before it. The shift row is stored before the till's first
 * sale, since the sales carry its number. The bill to cancel is remembered from the loop and
 * cancelled once all sales are committed.
 */
#include "app/sample/sample_shift_reports.h"

#include <algorithm>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/open_shift.h"
#include "posting/core/cancel_abb_tax_invoice.h"

namespace {

const QDate kOpenDay(2026, 12, 13);
// Both tills' open shifts are worked by this cashier, so each till's bills carry the
// cashier and shift code of the other till's shift too, under another machine number.
const QString kCashier = QStringLiteral("K01");
// The supervisor who approves a price change at the till.
const QString kApprover = QStringLiteral("SUP");
// With two lines a sale, three sales use places 0 to 5 of the catalogue when every item has a
// price. The eight items asked for leave the last sale two more to try.
constexpr int kSalesPerShift = 3;

// The line's price changed by hand at the till to nine tenths of what the till gave, as
// the till writes an approved change: the new price, the mark and the approver.
void repriceLine(const CTillContext& till, SampleSale& sale, int row)
{
    const CCompanyConfig& company = till.Company;
    CPosBillLine line = sale.bill.line(row);
    // Uses the larger of the two decimal counts: with 0 for prices and 2 for amounts, 45 becomes
    // 40.5 and keeps its half.
    line.Price = CBillNumber(line.Price.Value() * 0.9, std::max(company.PricePoint, company.AmountPoint));
    line.ModiPrice = QStringLiteral("1");
    line.User = kApprover;
    // The line's amount must follow its new price before the line goes back on the bill, because
    // the totals are added up from the lines.
    ComputeLineAmount(&line, company);
    sale.bill.SetLine(row, line);
    sale.bill.SetTotals(ComputeBillTotals(sale.bill.lines(), company));
}

// Cash to the next hundred baht.
void payInCash(SampleSale& sale)
{
    CPosPaymentState& p = sale.payment;
    const double total = sale.bill.totals().Grand;
    p.m_ItemsAmount = p.m_AfterDiscount = p.m_AmountDue = total;
    // Worked in whole satang with integer division, so that an exact hundred is not pushed up:
    // 230.50 gives (23050 + 9999) / 10000 = 3, hence 300, while 200.00 gives 29999 / 10000 = 2,
    // hence 200.
    p.m_CashAmount = double((qRound64(total * 100.0) + 9999) / 10000 * 100);
    p.m_ReceivedAmount = p.m_CashAmount;
}

}  // namespace

bool WriteSampleShiftReports(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    SampleTills tills(source);
    if (!tills.load(catalogue, error))
        return false;
    const auto walkIn = std::find_if(catalogue.customers.begin(), catalogue.customers.end(),
                                     [&tills](const SampleCustomer& c) { return c.code == tills.walkInCustomer(); });
    // Checked before any row is written, because nothing stored later in this function is undone
    // by a failure.
    if (walkIn == catalogue.customers.end() || catalogue.items.size() < 8 || catalogue.shifts.empty())
        return SampleFailed(error, "the sample lacks the walk-in customer, items or shifts for its open shifts");
    const SampleShift& hours = catalogue.shifts.back();
    QString voided;
    for (size_t t = 0; t < catalogue.tills.size() && t < 2; ++t) {
        const CTillContext till = tills.context(t, kCashier);
        const QString shiftNo = NextShiftDocNo(source, kOpenDay, tills.company().YearType);
        // Starting change is 500 on the first till and 700 on the second, which tells the two
        // shifts apart.
        if (!OpenSampleShift(till, SampleShiftRow(till, shiftNo, kOpenDay, hours.code, 500 + 200 * double(t)), error))
            return false;
        const CSaleShift shift{hours.code, hours.code, shiftNo};
        for (int s = 0; s < kSalesPerShift; ++s) {
            SampleSale sale;
            // Sales fall 10, 20 and 30 minutes after the shift starts.
            sale.time = QDateTime(kOpenDay, hours.start.addSecs(600 * (s + 1)));
            sale.customer = &*walkIn;
            sale.bill.BillMember = walkIn->code;
            sale.bill.BillSales = till.Cashier;
            // The sales start at places 0, 2 and 4 with quantities of 1, 2 and 3. An item without
            // a price adds no line, so the loop moves on until the bill has two or the catalogue
            // ends.
            for (size_t i = size_t(s) * 2; i < catalogue.items.size() && sale.bill.count() < 2; ++i) {
                const SampleItem& item = catalogue.items[i];
                if (EnterSampleItem(till, sale, item, item.units.front(), 1 + double(s)) == SampleEntry::UnknownItem)
                    return SampleFailed(error, "the till cannot read the sample item " + item.code);
            }
            if (sale.bill.count() == 0)
                return SampleFailed(error, "the till has no price for the sample's open-shift sales");
            // The middle sale keeps the till's own prices; the first and third have their first
            // line re-priced. Paying comes after this, since it reads the changed total.
            if (s != 1)
                repriceLine(till, sale, 0);
            payInCash(sale);
            // Started only when the bill is complete and paid, so it spans the saving alone.
            CZTransaction tx(source);
            CSaleRecord record;
            if (!tx.StartTransaction() || !SaveSampleSale(till, shift, sale, record, error))
                return false;
            if (!tx.Commit())
                return SampleFailed(error, source.lastError());
            // The first till's third sale, so the cancelled bill is also one with a re-priced
            // line.
            if (t == 0 && s == kSalesPerShift - 1)
                voided = record.DocNo;
        }
    }
    CAbbCancelSettings cancel;
    cancel.userCode = kApprover;
    const CAbbCancelResult result = CancelAbbTaxInvoice(source, voided, cancel);
    return result.outcome == AbbCancelOutcome::Cancelled ||
           SampleFailed(error, "a sample bill of an open shift could not be voided: " + result.error);
}
