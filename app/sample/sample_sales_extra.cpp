/*
 * Rings up one extra day of sales from a fixed plan. The writer loads the tills, finds the walk-in
 * customer, opens a shift, then enters, pays and saves each planned sale, and closes the shift at
 * the end. A sale planned as cancelled is cancelled right after it is saved, so the closing totals
 * are reckoned with the cancellations already in the tables. The first failure ends the run with
 * its reason in the shared error pointer, and no transaction is started here, so the caller's
 * covers the whole day.
 */
#include "app/sample/sample_sales_extra.h"

#include <cmath>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/open_shift.h"
#include "posting/core/member_counters.h"

namespace {

const QDate kExtraDay(2026, 11, 15);
const QString kExtraCashier = QStringLiteral("K01");
const QString kExtraSalesperson = QStringLiteral("S01");
const QString kExtraDepartment = QStringLiteral("D02");
constexpr double kExtraStartingChange = 1000;

// One sale of the day: its items (by their place in the catalogue, two of each), the
// line voided before payment (-1 none), the bill discount, who sold it, and whether the
// back office cancels it afterwards.
struct ExtraSale {
    QList<int> items;
    // Counts lines on the bill, not places in the catalogue. The two differ once an item without a
    // price has been passed over.
    int voidedLine = -1;
    double billDiscount = 0;
    bool bySalesperson = false;
    bool wholesale = false;
    bool cancelled = false;
};

// Values follow the field order: items, voided line, bill discount, salesperson, wholesale,
// cancelled. The fourth sale, for example, has a discount of 5, is sold by the salesperson and
// goes to the wholesale department. The highest place used is 13, so a new entry beyond it must
// also raise the item count that write() asks for.
const ExtraSale kExtraSales[] = {
    {{0, 1, 2}, 1, 0, true},
    {{3, 4}, -1, 10, false},
    {{5, 6}, -1, 0, false, true},
    {{7, 8, 9}, -1, 5, true, true},
    {{10, 11}, -1, 0, false, false, true},
    {{12, 13}, -1, 0, true, false, true},
};

// Holds references to the data source and the catalogue and a pointer into the catalogue's
// customers, so both must outlive it.
class SampleSalesExtra {
public:
    SampleSalesExtra(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
        : m_source(source), m_c(catalogue), m_tills(source), m_error(error)
    {
    }

    bool write()
    {
        if (!m_tills.load(m_c, m_error))
            return false;
        for (const SampleCustomer& customer : m_c.customers)
            if (customer.code == m_tills.walkInCustomer())
                m_walkIn = &customer;
        // Fourteen items cover places 0 to 13 of the plan. The check comes before the first row is
        // written and keeps the unchecked indexing in enter() and the use of the first shift
        // within range.
        if (m_walkIn == nullptr || m_c.items.size() < 14 || m_c.shifts.empty())
            return SampleFailed(m_error, QStringLiteral("the sample lacks the walk-in customer, items or shifts"));
        const CTillContext front = m_tills.context(0, kExtraCashier);
        // Only the department differs from the front context. Cashier and machine stay the same,
        // so wholesale sales belong to the same open shift.
        CPosConfig wholesalePos = front.Pos;
        wholesalePos.Department = kExtraDepartment;
        const CTillContext wholesale{front.Source, front.Company,  wholesalePos,     front.Cashier,
                                     front.User,   front.TillText, front.SaleLogText};
        const SampleShift& hours = m_c.shifts.front();
        const CClosingShift row = SampleShiftRow(front, NextShiftDocNo(m_source, kExtraDay, m_tills.company().YearType),
                                                 kExtraDay, hours.code, kExtraStartingChange);
        if (!OpenSampleShift(front, row, m_error))
            return false;
        const CSaleShift shift{hours.code, hours.code, row.DocNo};
        int minute = 0;
        for (const ExtraSale& planned : kExtraSales) {
            const CTillContext& till = planned.wholesale ? wholesale : front;
            SampleSale sale;
            // The minute is raised before it is used: the six sales fall 17, 34, 51, 68, 85 and
            // 102 minutes after the shift starts.
            sale.time = QDateTime(kExtraDay, hours.start.addSecs(60 * (minute += 17)));
            sale.customer = m_walkIn;
            sale.bill.BillMember = m_walkIn->code;
            sale.bill.BillSales = planned.bySalesperson ? kExtraSalesperson : till.Cashier;
            CSaleRecord record;
            // The order matters: the payment needs the entered lines, saving needs the payment,
            // and cancelling needs the bill number that saving puts in the record.
            if (!enter(till, sale, planned) || !SaveSampleSale(till, shift, sale, record, m_error) ||
                (planned.cancelled && !cancel(record.DocNo)))
                return false;
        }
        return CloseSampleShift(front, row, m_error);
    }

private:
    bool enter(const CTillContext& till, SampleSale& sale, const ExtraSale& planned)
    {
        for (int index : planned.items) {
            const SampleItem& item = m_c.items[size_t(index)];
            // Only an unknown item is an error. One without a price is passed over and the sale
            // goes on with fewer lines.
            if (EnterSampleItem(till, sale, item, item.units.front(), 2) == SampleEntry::UnknownItem)
                return SampleFailed(m_error, "the till cannot read the sample item " + item.code);
        }
        // The upper bound matters when passed-over items leave the bill shorter than planned; then
        // no line is voided.
        if (planned.voidedLine >= 0 && planned.voidedLine < sale.bill.count()) {
            // Voided at the till: it stays on the bill, counts nowhere and is not stored.
            CPosBillLine line = sale.bill.line(planned.voidedLine);
            line.P = QStringLiteral("C");
            // The changed line is a copy, so it has to be put back, and the totals reckoned again,
            // before the payment below reads them.
            sale.bill.SetLine(planned.voidedLine, line);
            sale.bill.SetTotals(ComputeBillTotals(sale.bill.lines(), till.Company));
        }
        CPosPaymentState& p = sale.payment;
        p.m_ItemsAmount = sale.bill.totals().Grand;
        p.m_DiscountAmount = planned.billDiscount;
        // Items of 250.25 less a discount of 10 leave 240.25 due, which is paid with 241 in cash.
        p.m_AfterDiscount = p.m_AmountDue = p.m_ItemsAmount - planned.billDiscount;
        if (planned.billDiscount > 0)
            sale.bill.BillDiscountWord = QString::number(planned.billDiscount, 'f', 0);
        // Paid in whole baht, the change given back.
        p.m_CashAmount = std::ceil(p.m_AmountDue);
        p.m_ReceivedAmount = p.m_CashAmount;
        return true;
    }

    // The bill and its lines marked cancelled and the member's points it earned taken
    // back, as the cancellation of an abbreviated tax invoice does.
    bool cancel(const QString& docNo)
    {
        // Exactly one bill and at least one line must be marked before the counters are touched. A
        // number that matches no bill is therefore reported as a failure rather than passed over.
        return (m_source.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = ?"), {docNo}) == 1 &&
                m_source.Execute(QStringLiteral("UPDATE KXArInvoiceSub SET IsCancel = 1 WHERE DocNo = ?"), {docNo}) >
                    0 &&
                TakeBackBillCounters(m_source, docNo)) ||
               SampleFailed(m_error, "cannot cancel the sample bill " + docNo + ": " + m_source.lastError());
    }

    CZDataSource& m_source;
    const SampleCatalogue& m_c;
    SampleTills m_tills;
    QString* m_error;
    const SampleCustomer* m_walkIn = nullptr;
};

}  // namespace

bool WriteSampleSalesExtra(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    return SampleSalesExtra(source, catalogue, error).write();
}
