/*
 * Plays out the shop's trade day by day, with one seeded generator deciding customers, items,
 * quantities and payments. Each till and shift of a day gets a shift row, a run of bills and a
 * close; a bill goes from customer to lines to payment to saving, since each step reads what the
 * one before it set. All draws come from the same generator, so adding, removing or moving one
 * changes the sales after it. A refused row stops the whole run with false.
 */
#include "app/sample/sample_bills.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "framework/core/company_config.h"
#include "platform/core/xhelpers.h"
#include "pos/core/card_charge.h"
#include "pos/core/open_shift.h"

namespace {

// A Monday, so the 28 days are four whole weeks and the crews, which change every seventh day,
// swap on Mondays.
const QDate kFirstDay(2026, 11, 16);
constexpr int kDays = 28;
constexpr std::uint32_t kSeed = 20261116;
constexpr double kStartingChange = 1000;
// Cashiers by till and shift; the two tills swap crews every week.
const char* const kCrews[2][2] = {{"K01", "K03"}, {"K02", "K04"}};
// General coupons, as the coupon grid names their type.
const QString kGeneralCoupon = QStringLiteral("1");

// Draws of the generator. std::mt19937 gives the same numbers with every library, where
// the standard distributions need not.
class Dice {
public:
    // n must be above zero, since the remainder is taken by it; the result runs from 0 to n - 1.
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& oneOf(const std::vector<T>& list)
    {
        // The list must not be empty. The result refers into the list itself, so its address stays
        // good as long as the list is unchanged.
        return list[size_t(below(int(list.size())))];
    }

private:
    std::mt19937 m_engine{kSeed};
};

// Whole satang, for the generator's choices of notes and coupons.
qint64 satangOf(double baht) { return qRound64(baht * 100.0); }

// The shop's four weeks: who came, what they bought, how they paid.
class SampleSales {
public:
    // Catalogue and tills are kept by reference, and the sorted customers are pointers into the
    // catalogue, so both must outlive this object. sortCustomers has to succeed before write,
    // which uses those pointers.
    SampleSales(const SampleCatalogue& catalogue, const SampleTills& tills, QString* error)
        : m_c(catalogue), m_tills(tills), m_error(error)
    {
    }

    // Sorts the customers into the walk-in customer, members and the others; false when
    // one of them is missing.
    bool sortCustomers(const QString& walkIn)
    {
        // The walk-in code is tested first, so that customer stays out of the other two lists even
        // with a member number.
        for (const SampleCustomer& customer : m_c.customers) {
            if (customer.code == walkIn)
                m_walkIn = &customer;
            else if (!customer.memberId.isEmpty())
                m_members.push_back(&customer);
            else
                m_regulars.push_back(&customer);
        }
        // pickCustomer draws from both lists and hands out the walk-in pointer without a test of
        // its own, so none may be missing.
        return (m_walkIn && !m_members.empty() && !m_regulars.empty()) ||
               fail("the sample customers lack a walk-in customer, members or other customers");
    }

    // With two tills and two shifts a day has four shifts, worked one after the other. dayDone
    // follows a whole day, so a day that fails is not counted.
    bool write(const std::function<void()>& dayDone)
    {
        for (int d = 0; d < kDays; ++d) {
            for (size_t till = 0; till < m_c.tills.size(); ++till)
                for (size_t shift = 0; shift < m_c.shifts.size(); ++shift)
                    if (!workShift(kFirstDay.addDays(d), m_tills.context(till, crew(d, till, shift)),
                                   m_c.shifts[shift]))
                        return false;
            if (dayDone)
                dayDone();
        }
        return true;
    }

private:
    // The week number shifts the till's row: on day 0 till 0 has K01 in its first shift, on day 7
    // it has (0 + 1) % 2 = 1, so K02. Further tills or shifts would use the same two rows and
    // columns again.
    static QString crew(int day, size_t till, size_t shift)
    {
        return QLatin1String(kCrews[(till + size_t(day / 7)) % 2][shift % 2]);
    }

    bool fail(const QString& why) { return SampleFailed(m_error, why); }

    // A cashier's shift at a till: opened, its sales spread over its hours, closed.
    bool workShift(const QDate& day, const CTillContext& till, const SampleShift& hours)
    {
        // The number is taken before the shift is opened because the shift's row and each of its
        // sales carry it.
        const QString shiftNo = NextShiftDocNo(till.Source, day, m_tills.company().YearType);
        const CClosingShift row = SampleShiftRow(till, shiftNo, day, hours.code, kStartingChange);
        if (!OpenSampleShift(till, row, m_error))
            return false;
        const CSaleShift shift{hours.code, hours.code, shiftNo};
        // Saturday and Sunday are days 6 and 7 and get 13 to 19 bills; the other days get 9 to 14.
        const int count = day.dayOfWeek() >= 6 ? 13 + m_dice.below(7) : 9 + m_dice.below(6);
        // The bills cut the shift into count + 1 equal gaps, each moved later by up to 299
        // seconds. In an eight-hour shift with 9 bills the first falls 2880 seconds after the
        // start and the last 25920, plus the shift's small delay each. The stop must be later than
        // the start on the same day, or the span turns negative.
        const int span = hours.start.secsTo(hours.stop);
        for (int i = 0; i < count; ++i) {
            SampleSale sale;
            sale.time = QDateTime(day, hours.start.addSecs(span * (i + 1) / (count + 1) + m_dice.below(300)));
            sale.customer = pickCustomer();
            sale.bill.BillMember = sale.customer->code;
            sale.bill.BillSales = till.Cashier;
            if (!pickLines(till, sale))
                return false;
            pay(till, sale);
            CSaleRecord record;
            if (!SaveSampleSale(till, shift, sale, record, m_error))
                return false;
        }
        return CloseSampleShift(till, row, m_error);
    }

    const SampleCustomer* pickCustomer()
    {
        // Of a hundred draws 66 give the walk-in customer, 24 a member and 10 another customer.
        const int r = m_dice.below(100);
        if (r < 66)
            return m_walkIn;
        if (r < 90)
            return m_dice.oneOf(m_members);
        return m_dice.oneOf(m_regulars);
    }

    // Shops buying at the wholesale level take packs and dozens; everyone else a basket.
    bool pickLines(const CTillContext& till, SampleSale& sale)
    {
        const bool bulk = sale.customer->priceLevel >= 3;
        // Three to seven different items for a bulk buyer, one to six for the others.
        const int wanted = bulk ? 3 + m_dice.below(5) : 1 + m_dice.below(3) + m_dice.below(4);
        const int itemCount = int(m_c.items.size());
        std::vector<const SampleItem*> taken;
        // Repeated items and items without a price do not count, so the loop draws until enough
        // are entered. It ends only if the catalogue has that many different items with a price
        // for the customer, up to seven for a bulk buyer.
        while (int(taken.size()) < wanted) {
            // Mostly the lower of two draws: the first groups (drinks, snacks) sell most.
            const int pick = m_dice.chance(85) ? std::min(m_dice.below(itemCount), m_dice.below(itemCount))
                                               : m_dice.below(itemCount);
            const SampleItem& item = m_c.items[size_t(pick)];
            // Comparing addresses is enough, as each item is a reference into the same catalogue
            // list.
            if (std::find(taken.begin(), taken.end(), &item) != taken.end())
                continue;
            const SampleUnit* unit = &item.units.front();
            double qty = 0;
            // A bulk buyer takes 1 to 3 of the item's last unit, or, where there is one unit, 2 to
            // 10 by weight or 6 to 24 pieces. Others take one of the second unit in 8 draws of
            // 100, else 0.20 to 1.99 by weight, else pieces: one in 12 draws of 20, two in 5,
            // three to six in 3.
            if (bulk && item.units.size() > 1) {
                unit = &item.units.back();
                qty = 1 + m_dice.below(3);
            } else if (bulk) {
                qty = item.soldByWeight() ? 2 + m_dice.below(9) : 6 + m_dice.below(19);
            } else if (item.units.size() > 1 && m_dice.chance(8)) {
                unit = &item.units[1];
                qty = 1;
            } else if (item.soldByWeight()) {
                qty = (20 + m_dice.below(180)) / 100.0;
            } else {
                const int r = m_dice.below(20);
                qty = r < 12 ? 1 : r < 17 ? 2 : 3 + m_dice.below(4);
            }
            switch (EnterSampleItem(till, sale, item, *unit, qty)) {
            case SampleEntry::Entered:
                taken.push_back(&item);
                break;
            case SampleEntry::NoPrice:
                break;
            case SampleEntry::UnknownItem:
                return fail("the till cannot read the sample item " + item.code + " in " + unit->code);
            }
        }
        return true;
    }

    // Cash mostly, the change cut down to the quarter baht by the till; some cards, some
    // coupons with cash. The payment is left as the till's payment dialogs leave it.
    void pay(const CTillContext& till, SampleSale& sale)
    {
        CPosPaymentState& p = sale.payment;
        p.m_ItemsAmount = p.m_AfterDiscount = p.m_AmountDue = sale.bill.totals().Grand;
        // Below 14 is a card, 14 to 18 cash with a coupon offered, the rest plain cash. The
        // received amount is summed after the branch, which sets the parts it is made of.
        const int r = m_dice.below(100);
        if (r < 14)
            payByCard(till, sale);
        else
            payInCash(sale, r < 19);
        p.m_ReceivedAmount = p.m_CashAmount + p.m_CardAmount + p.m_CouponAmount;
    }

    void payByCard(const CTillContext& till, SampleSale& sale)
    {
        const double total = sale.bill.totals().Grand;
        const SampleCardType& type = m_dice.oneOf(m_c.cardTypes);
        CCardPayment card;
        card.m_CardType = type.code;
        card.m_ChargeWord = type.chargeWord;
        card.m_CardNo = QStringLiteral("************%1").arg(m_dice.below(10000), 4, 10, QLatin1Char('0'));
        card.m_ApproveNo = QStringLiteral("%1").arg(m_dice.below(1000000), 6, 10, QLatin1Char('0'));
        card.m_BankCode = m_dice.oneOf(m_c.banks);
        card.m_BankBranch = m_dice.oneOf(m_c.bankBranches);
        // The card company settles two days later; the date as stored.
        card.m_DueDate = sale.day().addDays(2).toString(Qt::ISODate);
        card.m_BaseAmount = total;
        // The charge is rounded to the company's decimals before it is added, so the parts agree
        // with the sum: a bill of 200 with a charge of 6 keeps a base of 200 and has 206 as both
        // card amount and amount due.
        card.m_ChargeAmount = XRound(CardCharge(type.chargeWord, total, till.Company.AmountPoint), till.Company.AmountPoint);
        card.m_AmountWithCharge = total + card.m_ChargeAmount;

        // The payment holds the card twice, in its own fields and as the one entry of its card
        // list, and the two must agree.
        CPosPaymentState& p = sale.payment;
        p.m_CardType = card.m_CardType;
        p.m_ChargeWord = card.m_ChargeWord;
        p.m_CardNo = card.m_CardNo;
        p.m_ApproveNo = card.m_ApproveNo;
        p.m_BankCode = card.m_BankCode;
        p.m_BankBranch = card.m_BankBranch;
        p.m_SettleDate = card.m_DueDate;
        p.m_CardBaseAmount = card.m_BaseAmount;
        p.m_ChargeAmount = card.m_ChargeAmount;
        p.m_CardAmount = card.m_AmountWithCharge;
        p.m_AmountDue = card.m_AmountWithCharge;
        p.m_IncludeCharge = 1;
        p.m_Cards = {card};
    }

    // Cash for what a coupon, when one is offered and the bill is worth it, leaves to pay.
    void payInCash(SampleSale& sale, bool couponOffered)
    {
        CPosPaymentState& p = sale.payment;
        const double total = sale.bill.totals().Grand;
        if (couponOffered) {
            const SampleCoupon& coupon = m_dice.oneOf(m_c.coupons);
            // A coupon of 50 is taken from a bill of 100 upwards, so at least half the bill is
            // left for cash.
            if (total >= 2 * coupon.value) {
                // Numbers run separately for each coupon code. A new code starts at zero in the
                // map and is raised first, giving 00001, and a coupon refused above uses up no
                // number.
                const QString number = QStringLiteral("%1").arg(++m_couponsUsed[coupon.code], 5, 10, QLatin1Char('0'));
                p.m_Coupons = {
                    CCouponPayment(kGeneralCoupon, coupon.code, number, QString(), coupon.book, 1, 0, coupon.value, 0)};
                p.m_CouponAmount = coupon.value;
            }
        }
        p.m_CashAmount = double(tendered(satangOf(total - p.m_CouponAmount))) / 100.0;
    }

    // Gives the cash handed over, never less than what is due, all in satang. One time in five it
    // is the next whole baht: 87.25 becomes 88.
    qint64 tendered(qint64 due)
    {
        if (m_dice.chance(20))
            return (due + 99) / 100 * 100;
        // Otherwise the smallest single note that covers the sum, so 87.25 is paid with 100. Where
        // that note is 500, half the customers give whole hundreds instead: 234.50 becomes 300.
        for (const qint64 note : {2000, 5000, 10000, 50000, 100000}) {
            if (due <= note)
                return note == 50000 && m_dice.chance(50) ? (due + 9999) / 10000 * 10000 : note;
        }
        // Above 1000 the sum goes up to whole thousands: 1230 is paid with 2000.
        return (due + 99999) / 100000 * 100000;
    }

    const SampleCatalogue& m_c;
    const SampleTills& m_tills;
    QString* m_error;
    Dice m_dice;
    const SampleCustomer* m_walkIn = nullptr;
    std::vector<const SampleCustomer*> m_members, m_regulars;
    std::map<QString, int> m_couponsUsed;
};

}  // namespace

// LoadSampleCompany adds this to its count of steps, so it must equal the number of dayDone calls
// in a full run.
int SampleBillDays() { return kDays; }

bool WriteSampleBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error,
                      const std::function<void()>& dayDone)
{
    SampleTills tills(source);
    if (!tills.load(catalogue, error))
        return false;
    SampleSales sales(catalogue, tills, error);
    // The customers are sorted first; if that fails, no sale is written.
    return sales.sortCustomers(tills.walkInCustomer()) && sales.write(dayDone);
}
