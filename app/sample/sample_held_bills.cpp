/*
 * Parks a few bills through the till's own entry and hold functions. Each row of a small table
 * becomes a till context, a sale for the walk-in customer and some entered items, which
 * StoreHeldBill then stores. The tills are loaded first, since the walk-in customer's code and the
 * contexts both come from them.
 */
#include "app/sample/sample_held_bills.h"

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_tills.h"
#include "pos/core/held_bills.h"

namespace {

const QDate kHeldDay(2026, 12, 13);

// A held bill: the till, the cashier who parked it, the hour, and how many of the
// catalogue's items (from the first given) went on it.
struct SampleHold {
    size_t till;
    const char* cashier;
    int hour;
    size_t firstItem;
    int itemCount;
};

// The last row reads: second till, cashier K02, 11:20, three lines starting from the item at place
// 7.
const SampleHold kHolds[] = {
    {0, "K01", 10, 0, 2},
    {0, "K01", 16, 4, 1},
    {1, "K02", 11, 7, 3},
};

}  // namespace

bool WriteSampleHeldBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    SampleTills tills(source);
    if (!tills.load(catalogue, error))
        return false;
    const SampleCustomer* walkIn = nullptr;
    for (const SampleCustomer& customer : catalogue.customers)
        if (customer.code == tills.walkInCustomer())
            walkIn = &customer;
    if (!walkIn || catalogue.items.empty() || catalogue.shifts.empty())
        return SampleFailed(error, "the sample lacks the walk-in customer, items or shifts for its held bills");

    for (const SampleHold& hold : kHolds) {
        // The remainder folds a till number past the end back into the list: with a single till,
        // holds for till 1 land on till 0.
        const CTillContext till = tills.context(hold.till % catalogue.tills.size(), QString::fromLatin1(hold.cashier));
        SampleSale sale;
        sale.time = QDateTime(kHeldDay, QTime(hold.hour, 20));
        sale.customer = walkIn;
        sale.bill.BillMember = walkIn->code;
        sale.bill.BillSales = till.Cashier;
        // Items the till has no price for are passed over, as the cashier would.
        for (size_t i = hold.firstItem; i < catalogue.items.size() && int(sale.bill.lines().size()) < hold.itemCount;
             ++i) {
            // The loop counts lines on the bill, not items tried, so a passed-over item is
            // replaced by the next one. A bill can end up shorter than planned when the catalogue
            // runs out.
            const SampleItem& item = catalogue.items[i];
            if (EnterSampleItem(till, sale, item, item.units.front(), 1) == SampleEntry::UnknownItem)
                return SampleFailed(error, "the till cannot read the sample item " + item.code);
        }
        const CHeldBillSource held{sale.bill,
                                   sale.payment,
                                   kHeldDay,
                                   catalogue.shifts.front().code,
                                   sale.time.toString(QStringLiteral("HH:mm:ss ")),
                                   sale.time};
        const HeldBillResult result = StoreHeldBill(till, held);
        // An empty number is how a refused hold shows itself. Bills held in earlier rounds stay
        // held.
        if (result.number.isEmpty())
            return SampleFailed(error, "a sample bill could not be held: " + result.message);
    }
    return true;
}
