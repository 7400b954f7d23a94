/*
 * Sells one bill at each time of a fixed list, all in a single shift of one cashier. The till
 * context, the shift number and the shift row are made first; the shift is opened, each bill is
 * filled, paid and saved under it, and the same row closes it. The first failure ends the run with
 * false and leaves the rows already written to the caller's transaction.
 */
#include "app/sample/sample_bill_times.h"

#include <QTime>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "pos/core/open_shift.h"

namespace {

constexpr double kEdgeDayChange = 1000;
const char kEdgeDayCashier[] = "K01";
// The times of the day's bills, each on or just beside a slot's edge.
const QTime kEdgeTimes[] = {QTime(0, 0, 30), QTime(8, 0, 0),   QTime(8, 0, 30), QTime(9, 0, 0),   QTime(9, 0, 30),
                            QTime(12, 0, 0), QTime(12, 0, 30), QTime(17, 0, 0), QTime(17, 0, 30), QTime(23, 59, 59)};

}  // namespace

// The day before the sale-line reports' day, so each day holds only its own bills.
QDate SampleBillTimesDay() { return QDate(2026, 11, 14); }

bool WriteSampleBillTimes(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    // The walk-in code, the till context and the company settings are asked of this object below,
    // so it has to be loaded first.
    SampleTills tills(source);
    if (!tills.load(catalogue, error))
        return false;
    if (catalogue.tills.empty() || catalogue.shifts.empty() || catalogue.items.empty())
        return SampleFailed(error, QStringLiteral("the sample catalogue lacks tills, shifts or items"));
    const SampleCustomer* walkIn = nullptr;
    for (const SampleCustomer& customer : catalogue.customers)
        if (customer.code == tills.walkInCustomer())
            walkIn = &customer;
    if (walkIn == nullptr)
        return SampleFailed(error, QStringLiteral("the sample customers lack the walk-in customer"));

    const QDate day = SampleBillTimesDay();
    const CTillContext till = tills.context(0, QLatin1String(kEdgeDayCashier));
    const QString shiftCode = catalogue.shifts.front().code;
    const QString shiftNo = NextShiftDocNo(till.Source, day, tills.company().YearType);
    const CClosingShift row = SampleShiftRow(till, shiftNo, day, shiftCode, kEdgeDayChange);
    if (!OpenSampleShift(till, row, error))
        return false;
    const CSaleShift shift{shiftCode, shiftCode, shiftNo};
    // Runs on from bill to bill, so the bills go round the catalogue: with three priced items they
    // take items 0, 1, 2, 0 and so on.
    size_t next = 0;
    for (const QTime& time : kEdgeTimes) {
        SampleSale sale;
        sale.time = QDateTime(day, time);
        sale.customer = walkIn;
        sale.bill.BillMember = walkIn->code;
        sale.bill.BillSales = till.Cashier;
        // One line each, of the next item the till has a price for.
        for (size_t tried = 0; tried < catalogue.items.size() && sale.bill.totals().Grand <= 0; ++tried) {
            // An item without a price leaves the total at zero, so the loop tries the next one, at
            // most once round the catalogue; an item the till cannot read ends the run.
            const SampleItem& item = catalogue.items[next++ % catalogue.items.size()];
            if (EnterSampleItem(till, sale, item, item.units.front(), 1) == SampleEntry::UnknownItem)
                return SampleFailed(error, QStringLiteral("the till cannot read the sample item ") + item.code);
        }
        CPosPaymentState& payment = sale.payment;
        // With no discount, charge or change, the five amounts are all the bill's total.
        payment.m_ItemsAmount = payment.m_AfterDiscount = payment.m_AmountDue = sale.bill.totals().Grand;
        payment.m_CashAmount = payment.m_ReceivedAmount = sale.bill.totals().Grand;
        CSaleRecord record;
        if (!SaveSampleSale(till, shift, sale, record, error))
            return false;
    }
    return CloseSampleShift(till, row, error);
}
