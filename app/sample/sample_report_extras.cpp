/*
 * Builds two bills for one till day in memory, then saves them inside one shift and one
 * transaction. Tills, item data and the items to sell are settled first, so missing sample data is
 * reported before the shift is opened. Each bill is started, filled, altered where needed and then
 * paid, in that order, because the payment is worked out from the bill's totals. A failure on the
 * way returns false before the commit.
 */
#include "app/sample/sample_report_extras.h"

#include <QHash>
#include <cmath>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/open_shift.h"

namespace {

const QString kExtrasCashier = QStringLiteral("K01");
constexpr double kExtrasStartingChange = 1000;
constexpr double kExtrasBillDiscount = 15;
// The tax case of the odd line's item.
constexpr int kExtrasOddTaxCase = 3;

// An item's tax case and brand as its master holds them.
struct ExtrasItemTax {
    int exceptTax = 0;
    QString brand;
};

// Meant for a single write(). It keeps references to the caller's source and catalogue and a
// pointer into the catalogue, so both must outlive it.
class SampleReportExtras {
public:
    SampleReportExtras(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
        : m_source(source), m_c(catalogue), m_tills(source), m_error(error)
    {
    }

    bool write()
    {
        if (!m_tills.load(m_c, m_error) || !readItems())
            return false;
        for (const SampleCustomer& customer : m_c.customers)
            if (customer.code == m_tills.walkInCustomer())
                m_walkIn = &customer;
        if (m_walkIn == nullptr || m_c.shifts.empty() || m_c.tills.empty())
            return SampleFailed(m_error, QStringLiteral("the sample lacks the walk-in customer, tills or shifts"));
        // No brand to avoid here: items without a brand are passed over anyway, so an empty one
        // rules nothing out.
        const SampleItem* taxable = itemOf(0, QString());
        const SampleItem* exempt = taxable ? itemOf(1, m_items.value(taxable->code).brand) : nullptr;
        if (taxable == nullptr || exempt == nullptr)
            return SampleFailed(m_error, QStringLiteral("the sample lacks a taxable and an exempt item of two brands"));

        const QDate day = SampleReportExtrasDay();
        const CTillContext till = m_tills.context(0, kExtrasCashier);
        const SampleShift& hours = m_c.shifts.front();
        // The same row opens and closes the shift, and its DocNo is the shift number both sales
        // carry.
        const CClosingShift row = SampleShiftRow(till, NextShiftDocNo(m_source, day, m_tills.company().YearType), day,
                                                 hours.code, kExtrasStartingChange);
        const CSaleShift shift{hours.code, hours.code, row.DocNo};
        if (!OpenSampleShift(till, row, m_error))
            return false;

        SampleSale discounted;
        start(discounted, day, hours.start.addSecs(20 * 60));
        if (!enter(till, discounted, *taxable) || !enter(till, discounted, *exempt))
            return false;
        pay(discounted, kExtrasBillDiscount);

        // The free line and the odd line follow a line of the taxable item, so the bill
        // has something to pay.
        SampleSale mixed;
        start(mixed, day, hours.start.addSecs(50 * 60));
        // Rows count from 0 in the order of entry: 0 taxable, 1 exempt, 2 taxable again. The row
        // numbers passed to giveAway and markExtrasOddTaxCase below rest on this order.
        if (!enter(till, mixed, *taxable) || !enter(till, mixed, *exempt) || !enter(till, mixed, *taxable))
            return false;
        giveAway(till, mixed, 1);
        markExtrasOddTaxCase(till, mixed, 2);
        // Last, because both changes above replace the totals that pay() reads.
        pay(mixed, 0);

        CSaleRecord record;
        // The shift closes only after both sales are saved, and && stops at the first refusal.
        return SaveSampleSale(till, shift, discounted, record, m_error) &&
               SaveSampleSale(till, shift, mixed, record, m_error) && CloseSampleShift(till, row, m_error);
    }

private:
    bool readItems()
    {
        CZRowset rows(&m_source);
        if (!rows.Open(QStringLiteral("SELECT Code, ExceptTax, BrandCode FROM KXItem ORDER BY Code")))
            return SampleFailed(m_error, "cannot read the sample items: " + m_source.lastError());
        for (; !rows.IsEOF(); rows.FetchRow())
            m_items.insert(
                rows.GetFieldValue(QStringLiteral("Code")),
                {rows.GetFieldValueInt(QStringLiteral("ExceptTax")), rows.GetFieldValue(QStringLiteral("BrandCode"))});
        return true;
    }

    // The first catalogue item of the tax case with a brand other than otherBrand, sold in
    // pieces.
    const SampleItem* itemOf(int exceptTax, const QString& otherBrand) const
    {
        // The search follows catalogue order. An item missing from KXItem is passed over, and
        // brands that differ only in case, such as ABC and abc, count as the same.
        for (const SampleItem& item : m_c.items) {
            const auto found = m_items.constFind(item.code);
            if (found != m_items.cend() && found->exceptTax == exceptTax && !found->brand.isEmpty() &&
                found->brand.compare(otherBrand, Qt::CaseInsensitive) != 0 && !item.soldByWeight())
                return &item;
        }
        return nullptr;
    }

    void start(SampleSale& sale, const QDate& day, const QTime& time) const
    {
        sale.time = QDateTime(day, time);
        sale.customer = m_walkIn;
        sale.bill.BillMember = m_walkIn->code;
        sale.bill.BillSales = kExtrasCashier;
    }

    bool enter(const CTillContext& till, SampleSale& sale, const SampleItem& item)
    {
        return EnterSampleItem(till, sale, item, item.units.front(), 2) == SampleEntry::Entered ||
               SampleFailed(m_error, "the till cannot sell the sample item " + item.code);
    }

    // The whole line discounted away, as the line discount key takes it.
    static void giveAway(const CTillContext& till, SampleSale& sale, int row)
    {
        // The line is changed in a copy, so it must go back through SetLine before the totals are
        // worked out; otherwise they would still rest on the old line.
        CPosBillLine line = sale.bill.line(row);
        line.DISCOUNTM = QStringLiteral("100%");
        ComputeLineAmount(&line, till.Company);
        sale.bill.SetLine(row, line);
        sale.bill.SetTotals(ComputeBillTotals(sale.bill.lines(), till.Company));
    }

    // The line as the till makes it for an item whose master holds the odd tax case.
    static void markExtrasOddTaxCase(const CTillContext& till, SampleSale& sale, int row)
    {
        CPosBillLine line = sale.bill.line(row);
        line.ExceptTax = QString::number(kExtrasOddTaxCase);
        // The kind follows from the code and has to be renewed with it; the amount of the line is
        // left as it was.
        line.TaxKind = TaxKindOf(line.ExceptTax);
        sale.bill.SetLine(row, line);
        sale.bill.SetTotals(ComputeBillTotals(sale.bill.lines(), till.Company));
    }

    // Paid in whole baht after the bill discount, the change given back.
    static void pay(SampleSale& sale, double billDiscount)
    {
        CPosPaymentState& p = sale.payment;
        p.m_ItemsAmount = sale.bill.totals().Grand;
        p.m_DiscountAmount = billDiscount;
        // Items of 198.50 less 15 leave 183.50 due; cash and received are both rounded up to 184,
        // which is 0.50 over.
        p.m_AfterDiscount = p.m_AmountDue = p.m_ItemsAmount - billDiscount;
        // The word stays unset on a bill with no discount. It is written without decimals, so it
        // matches the amounts above only for a discount in whole baht.
        if (billDiscount > 0)
            sale.bill.BillDiscountWord = QString::number(billDiscount, 'f', 0);
        p.m_CashAmount = p.m_ReceivedAmount = std::ceil(p.m_AmountDue);
    }

    CZDataSource& m_source;
    const SampleCatalogue& m_c;
    SampleTills m_tills;
    QString* m_error;
    const SampleCustomer* m_walkIn = nullptr;
    QHash<QString, ExtrasItemTax> m_items;
};

}  // namespace

QDate SampleReportExtrasDay() { return QDate(2026, 11, 13); }

bool WriteSampleReportExtras(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    CZTransaction tx(source);
    if (!tx.StartTransaction())
        return SampleFailed(error, tx.lastError());
    // The helpers write on the same source while the transaction is open; a false from write()
    // leaves before Commit.
    if (!SampleReportExtras(source, catalogue, error).write())
        return false;
    return tx.Commit() || SampleFailed(error, tx.lastError());
}
