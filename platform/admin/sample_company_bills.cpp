/*
 * Makes up four weeks of sales for the sample company and writes them with their shift totals.
 * WriteSampleBills sorts the customers, then the sales walk day, till and shift: makeBill picks
 * customer, basket and payment, SaleRowsWriter stores the bill, and the shift's totals follow its
 * last bill. Points are gathered in memory and added to the customers at the end. One generator
 * with a fixed seed feeds every choice, so the same catalogue gives the same bills, and a draw
 * added, dropped or moved changes those after it.
 */
#include "sample_company_bills.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "platform/admin/sample_company_pricing.h"
#include "platform/admin/sample_company_sale.h"
#include "platform/admin/sample_company_sale_rows.h"
#include "platform/db/dates.h"

namespace {

// A Monday, so the weekly change of crews, counted in sevens from this day, falls on Mondays.
const QDate kFirstDay(2026, 11, 16);
constexpr int kDays = 28;
constexpr std::uint32_t kSeed = 20261116;
const QString kDepartment = QStringLiteral("D01");
constexpr Satang kStartingChange = 100000;
// Cashiers by till and shift; the two tills swap crews every week.
const char* const kCrews[2][2] = {{"K01", "K03"}, {"K02", "K04"}};

// Draws of the generator. std::mt19937 gives the same numbers with every library, where
// the standard distributions need not.
class Dice {
public:
    // Gives 0 to n - 1; n is the divisor and must be above zero, so a list to pick from needs at
    // least one entry.
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 m_engine{kSeed};
};

// "YYMMDD" of the day as the company shows it (Buddhist-era years with year type 0).
QString shownYearMonthDay(const QDate& day, int yearType)
{
    // For example "16/11/2569" becomes "691116".
    const QString shown = dates::toDisplay(day, yearType);  // dd/mm/yyyy
    return shown.mid(8, 2) + shown.mid(3, 2) + shown.left(2);
}

// The shop's four weeks: who came, what they bought, how they paid.
class SampleSales {
public:
    explicit SampleSales(const SampleCatalogue& catalogue) : m_c(catalogue)
    {
        // The walk-in code is tested first, so that customer is never counted as a member. The
        // lists point into the catalogue, which must outlive this object.
        for (const SampleCustomer& customer : m_c.customers) {
            if (customer.code == m_c.walkInCustomer)
                m_walkIn = &customer;
            else if (!customer.memberId.isEmpty())
                m_members.push_back(&customer);
            else
                m_regulars.push_back(&customer);
        }
    }

    // The bills need a walk-in customer, members and other customers to sell to.
    bool hasCustomers() const { return m_walkIn && !m_members.empty() && !m_regulars.empty(); }

    bool write(SaleRowsWriter& writer, CZDataSource& source)
    {
        // Shift numbers run through all tills and start again with each month, so the count is
        // kept by "YYMM"; bill numbers run per till and day, across its shifts.
        std::map<QString, int> shiftsOfMonth;
        for (int d = 0; d < kDays; ++d) {
            const QDate day = kFirstDay.addDays(d);
            const QString ymd = shownYearMonthDay(day, m_c.yearType);
            for (size_t till = 0; till < m_c.tills.size(); ++till) {
                int billsOfDay = 0;
                for (size_t shift = 0; shift < m_c.shifts.size(); ++shift) {
                    ShiftTotals totals;
                    totals.beginAmount = kStartingChange;
                    // Declared outside the loop because writeShift takes the shift's last bill;
                    // count is at least 9, so there is one.
                    Bill bill;
                    // Saturday and Sunday get 13 to 19 bills a shift, other days 9 to 14.
                    const int count = day.dayOfWeek() >= 6 ? 13 + m_dice.below(7) : 9 + m_dice.below(6);
                    for (int i = 0; i < count; ++i) {
                        bill = makeBill(day, m_c.tills[till], m_c.shifts[shift], crew(d, till, shift), i, count);
                        bill.docNo = QStringLiteral("%1%2-%3")
                                         .arg(bill.till->machineNo, ymd)
                                         .arg(++billsOfDay, 4, 10, QLatin1Char('0'));
                        if (!writer.writeBill(bill))
                            return false;
                        totals.add(bill);
                    }
                    const QString month = ymd.left(4);
                    const QString shiftNo =
                        QStringLiteral("SH%1-%2").arg(month).arg(++shiftsOfMonth[month], 4, 10, QLatin1Char('0'));
                    if (!writer.writeShift(shiftNo, bill, totals))
                        return false;
                }
            }
        }
        return addMemberPoints(source);
    }

private:
    static QString crew(int day, size_t till, size_t shift)
    {
        // On day 7 till 0 gives (0 + 1) % 2 = 1, so its first shift goes from K01 to K02.
        return QLatin1String(kCrews[(till + size_t(day / 7)) % 2][shift % 2]);
    }

    Bill makeBill(const QDate& day, const SampleTill& till, const SampleShift& shift, const QString& cashier, int index,
                  int count)
    {
        Bill bill;
        const int span = shift.start.secsTo(shift.stop);
        // Spreads the bills evenly over the shift with up to 299 seconds added. In an eight-hour
        // shift of 19 bills they are 28800 / 20 = 1440 seconds apart, so they stay in order.
        bill.time = QDateTime(day, shift.start.addSecs(span * (index + 1) / (count + 1) + m_dice.below(300)));
        bill.department = kDepartment;
        bill.till = &till;
        bill.shift = &shift;
        bill.cashier = cashier;
        // The customer comes before the lines, since the price level steers both basket and
        // prices; the sums, payment and points need the finished lines.
        bill.customer = pickCustomer();
        pickLines(bill);
        for (const SaleLine& line : bill.lines)
            (line.item->exceptTax == 1   ? bill.exempt
             : line.item->exceptTax == 2 ? bill.zeroRated
                                         : bill.taxable) += line.amount;
        bill.vat = VatIncluded(bill.taxable, m_c.taxRate);
        pay(bill);
        countPoints(bill);
        return bill;
    }

    const SampleCustomer* pickCustomer()
    {
        // Of 100 bills about 66 go to the walk-in customer, 24 to members and 10 to the others;
        // hasCustomers() has made sure that no group is empty.
        const int r = m_dice.below(100);
        if (r < 66)
            return m_walkIn;
        if (r < 90)
            return m_members[size_t(m_dice.below(int(m_members.size())))];
        return m_regulars[size_t(m_dice.below(int(m_regulars.size())))];
    }

    // Shops buying at the wholesale level take packs and dozens; everyone else a basket.
    void pickLines(Bill& bill)
    {
        const bool bulk = bill.customer->priceLevel >= 3;
        // Three to seven lines for a bulk buyer, one to six for others.
        const int wanted = bulk ? 3 + m_dice.below(5) : 1 + m_dice.below(3) + m_dice.below(4);
        const int itemCount = int(m_c.items.size());
        // Repeated items and items without a price are drawn again, so the loop ends only if the
        // catalogue has enough different priced items, up to seven.
        while (int(bill.lines.size()) < wanted) {
            // Mostly the lower of two draws: the first groups (drinks, snacks) sell most.
            const int pick = m_dice.chance(85) ? std::min(m_dice.below(itemCount), m_dice.below(itemCount))
                                               : m_dice.below(itemCount);
            const SampleItem& item = m_c.items[size_t(pick)];
            if (std::any_of(bill.lines.begin(), bill.lines.end(), [&](const SaleLine& l) { return l.item == &item; }))
                continue;
            SaleLine line;
            line.item = &item;
            line.unit = &item.units.front();
            if (bulk && item.units.size() > 1) {
                line.unit = &item.units.back();
                line.qty = 1 + m_dice.below(3);
            } else if (bulk) {
                line.qty = item.soldByWeight() ? 2 + m_dice.below(9) : 6 + m_dice.below(19);
            } else if (item.units.size() > 1 && m_dice.chance(8)) {
                line.unit = &item.units[1];
                line.qty = 1;
            } else if (item.soldByWeight()) {
                // Weighed goods sell in hundredths, from 0.20 to 1.99.
                line.qty = (20 + m_dice.below(180)) / 100.0;
            } else {
                // Twelve in twenty buy one, five buy two and three buy three to six.
                const int r = m_dice.below(20);
                line.qty = r < 12 ? 1 : r < 17 ? 2 : 3 + m_dice.below(4);
            }
            // Unit and quantity go into the price lookup, so both are settled before it.
            line.price = LookupSamplePrice(m_c, item, line.unit->code, line.qty, bill.day(), *bill.customer);
            if (line.price.price <= 0)
                continue;
            line.gross = LineGross(line.price.price, line.qty);
            line.amount = AfterDiscountWord(line.gross, line.price.discountWord);
            bill.lines.push_back(line);
        }
    }

    // Cash mostly, change cut down to the quarter baht; some cards, some coupons with cash.
    void pay(Bill& bill)
    {
        Tender& t = bill.tender;
        const Satang total = bill.total();
        const int r = m_dice.below(100);
        if (r < 14) {
            t.card = &m_c.cardTypes[size_t(m_dice.below(int(m_c.cardTypes.size())))];
            t.cardBase = total;
            // The charge is the difference the card's charge word makes to the total.
            t.charge = total - AfterDiscountWord(total, t.card->chargeWord);
            t.cardNo = QStringLiteral("************%1").arg(m_dice.below(10000), 4, 10, QLatin1Char('0'));
            t.approval = QStringLiteral("%1").arg(m_dice.below(1000000), 6, 10, QLatin1Char('0'));
            t.bank = m_c.banks[size_t(m_dice.below(int(m_c.banks.size())))];
            t.branch = m_c.bankBranches[size_t(m_dice.below(int(m_c.bankBranches.size())))];
            t.dueDate = bill.day().addDays(2);
            return;
        }
        if (r < 19) {
            const SampleCoupon& coupon = m_c.coupons[size_t(m_dice.below(int(m_c.coupons.size())))];
            // A coupon is used only on a bill of at least twice its value; otherwise the bill is
            // paid wholly in cash. Each coupon code numbers its own slips from 00001.
            if (total >= 2 * toSatang(coupon.value)) {
                t.coupon = &coupon;
                t.couponNo = QStringLiteral("%1").arg(++m_couponsUsed[coupon.code], 5, 10, QLatin1Char('0'));
            }
        }
        const Satang due = total - t.couponValue();
        t.cash = tendered(due);
        const Satang change = t.cash - due;
        // The part below 25 satang is kept as rounding: cash 12400 for 12345 due leaves 55, of
        // which 50 is handed back and 5 is rounding.
        t.change = change - change % 25;
        t.rounding = change - t.change;
    }

    Satang tendered(Satang due)
    {
        // One in five pays up to the next whole baht, 12345 giving 12400. The others hand over the
        // smallest listed note that covers the sum, here 50000, or half the time whole hundreds of
        // baht, here 20000.
        if (m_dice.chance(20))
            return (due + 99) / 100 * 100;
        for (const Satang note : {2000, 5000, 10000, 50000, 100000}) {
            if (due <= note)
                return note == 50000 && m_dice.chance(50) ? (due + 9999) / 10000 * 10000 : note;
        }
        // Above 1000 baht the sum is rounded up to whole thousands.
        return (due + 99999) / 100000 * 100000;
    }

    // Points once per bill: kind 1 on lines at list prices, kind 2 on promotion lines.
    void countPoints(Bill& bill)
    {
        if (!m_c.memberMode || !bill.customer->isMemberOn(bill.day()))
            return;
        Satang base1 = 0, base2 = 0;
        for (const SaleLine& line : bill.lines)
            (line.price.promotion ? base2 : base1) += line.amount;
        const Satang per1 = toSatang(m_c.valuePerMark1), per2 = toSatang(m_c.valuePerMark2);
        // Dividing the bill's sum, not each line, lets small lines count together: two lines of
        // 1500 at 2500 a point earn one point. Fractions are dropped, and a value of zero gives no
        // points.
        bill.points1 = per1 > 0 ? int(base1 / per1) : 0;
        bill.points2 = per2 > 0 ? int(base2 / per2) : 0;
        auto& points = m_memberPoints[bill.customer->code];
        points.first += bill.points1;
        points.second += bill.points2;
    }

    bool addMemberPoints(CZDataSource& source)
    {
        // One UPDATE per member adds the points of all their bills to what the record already
        // holds.
        for (const auto& [code, points] : m_memberPoints)
            if (source.Execute("UPDATE KXAr SET SumOfMark1 = SumOfMark1 + ?, SumOfMark2 = SumOfMark2 + ? "
                               "WHERE Code = ?",
                               QVariantList{points.first, points.second, code}) < 0)
                return false;
        return true;
    }

    const SampleCatalogue& m_c;
    Dice m_dice;
    const SampleCustomer* m_walkIn = nullptr;
    std::vector<const SampleCustomer*> m_members, m_regulars;
    std::map<QString, int> m_couponsUsed;
    // By customer code: points of kind 1, then of kind 2.
    std::map<QString, std::pair<int, int>> m_memberPoints;
};

}  // namespace

bool WriteSampleBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    SampleSales sales(catalogue);
    if (!sales.hasCustomers()) {
        if (error)
            *error = "the sample customers lack a walk-in customer, members or other customers";
        return false;
    }
    SaleRowsWriter writer(source, catalogue);
    if (sales.write(writer, source))
        return true;
    // The writer's own message comes first; without one the failure came from another statement,
    // such as the points update, and the data source has the reason.
    if (error)
        *error = writer.error().isEmpty() ? "cannot write the sample bills: " + source.lastError() : writer.error();
    return false;
}
