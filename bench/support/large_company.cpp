/*
 * Fills an empty company database with generated masters and bills, or adds further bills to one
 * already filled. GenerateLargeCompany and AddLargeCompanyBills both go through generate, which
 * settles the sizes, opens the transaction, runs a Generator and then lets the database engine
 * settle after the bulk load. The Generator's steps share one random sequence and one list of item
 * prices, so their order matters: items draws the prices that promotionPrices, promotionSets and
 * bills read later. Codes and barcodes are computed from an item's number alone, so separate
 * tables can name the same item without a lookup.
 */
#include "large_company.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/support/smoke_run.h"
#include "platform/admin/row_writer.h"
#include "pos/core/payment_state.h"
#include "pos/core/sale_amounts.h"

namespace {

// Another seed changes the prices and bills, so timings taken before and after would no longer be
// over the same data.
constexpr std::uint32_t kSeed = 1000003;
constexpr int kGroups = 20;
constexpr int kFormats = 8;
constexpr double kTaxRate = 7;
constexpr int kAmountDecimals = 2;
const QString kWalkIn = QStringLiteral("CASH");
const QString kPiece = QStringLiteral("PCS");
const QString kPack = QStringLiteral("PAK");

// Money in whole satang keeps the generator's sums exact.
using Satang = qint64;

// Used where a value is stored or handed to the till's calculation; sums and discounts are worked
// out in satang first. 12345 becomes 123.45.
double toBaht(Satang satang) { return double(satang) / 100.0; }

// The VAT the till finds inside a taxable amount.
Satang vatIncluded(Satang amount)
{
    // Asking the till's own calculation keeps the generated bills in step with it if its rule or
    // rounding changes.
    CPosBillTotals totals;
    totals.Taxable = totals.Grand = toBaht(amount);
    // Rounding matters here: 0.29 baht times 100 is 28.999999999999996 in a double, and a plain
    // cast would lose a satang.
    return qRound64(ComputeSaleAmounts(totals, CPosPaymentState(), 0, kTaxRate, kAmountDecimals).Vat * 100.0);
}

QString itemCode(int n) { return LargeItemCode(n); }
// Wraps after kGroups items: 0 gives "01", 19 gives "20" and 20 gives "01" again. codeTables
// passes 0 to 19 and so writes exactly the groups the items refer to.
QString groupCode(int n) { return QStringLiteral("%1").arg(n % kGroups + 1, 2, 10, QLatin1Char('0')); }
QString formatCode(int n) { return QStringLiteral("F%1").arg(n % kFormats + 1); }
// Sizes and grades by the item's number, so a search by any of them finds a known share.
QString sizeOf(int n) { return QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}.at(n % 3); }
QString gradeOf(int n) { return QStringLiteral("G%1").arg(n % 5 + 1); }

QString barcode(int n)
{
    // Twelve digits as long as n has at most nine; the width pads a short number but does not cut
    // a long one.
    const QString digits = QStringLiteral("200%1").arg(n, 9, 10, QLatin1Char('0'));
    int sum = 0;
    // The EAN-13 check digit: digits weigh 1 and 3 in turn from the left. For n = 1 the digits are
    // 200000000001, the sum is 2 + 3 = 5, and the barcode ends in 5: 2000000000015.
    for (int i = 0; i < 12; ++i)
        sum += digits[i].digitValue() * (i % 2 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten; without it
    // such a barcode would get fourteen digits.
    return digits + QString::number((10 - sum % 10) % 10);
}

// One object serves one run: the random sequence and the prices start fresh with it, and a second
// run on the same object would append to the prices of the first.
class Generator {
public:
    // billsOnly: the masters are there already; only their prices are drawn again, as
    // they were drawn when they were made, for the bills' amounts.
    Generator(CZDataSource& company, const LargeCompanySize& size, bool billsOnly)
        : m_db(company), m_size(size), m_billsOnly(billsOnly)
    {
    }

    bool run()
    {
        // items writes no rows in this mode but must still run, because bills reads m_prices.
        if (m_billsOnly)
            return items() && bills();
        // The first step that fails ends the chain. Moving, adding or removing a step that draws
        // from m_draw changes what the later ones generate.
        return codeTables() && listConfigurations() && items() && barcodes() && promotionPrices() &&
               promotionGroups() && promotionSets() && customers() && bills();
    }

    // A refused row leaves its reason in m_error; otherwise the database's last error is the best
    // answer.
    QString error() const { return m_error.isEmpty() ? m_db.lastError() : m_error; }

private:
    // A plain remainder is used because the standard fixes the output of mt19937 but not that of
    // uniform_int_distribution, which may differ between libraries. The result runs from 0 to n -
    // 1, and n must be above zero.
    int below(int n) { return int(m_draw() % std::uint32_t(n)); }

    bool write(RowWriter& writer, const QVariantList& values)
    {
        if (writer.write(values))
            return true;
        // Copied at once, since the writers are locals of the steps and are gone by the time
        // generate asks for the error.
        m_error = writer.error();
        return false;
    }

    bool codeTables()
    {
        RowWriter units(m_db, "KXItemUnit", {"Code", "Name"}, kGeneratedRowsPerStatement);
        RowWriter groups(m_db, "KXItemGroup", {"Code", "Name"}, kGeneratedRowsPerStatement);
        if (!write(units, {kPiece, QStringLiteral("ชิ้น")}) || !write(units, {kPack, QStringLiteral("แพ็ค")}))
            return false;
        // Goes through groupCode and formatCode, as items does, so changing kGroups or kFormats
        // keeps the code tables and the items in agreement.
        for (int g = 0; g < kGroups; ++g)
            if (!write(groups, {groupCode(g), QStringLiteral("กลุ่มสินค้า %1").arg(g + 1)}))
                return false;
        RowWriter formats(m_db, "KXItemFormat", {"Code", "Name"}, kGeneratedRowsPerStatement);
        for (int f = 0; f < kFormats; ++f)
            if (!write(formats, {formatCode(f), QStringLiteral("รูปแบบสินค้า %1").arg(f + 1)}))
                return false;
        return true;
    }

    // The item list every item lookup opens, with the columns of a shop's usual setup.
    bool listConfigurations()
    {
        RowWriter format(m_db, "KXSysTRFormat",
                         {"TransKey", "MainTable", "JoinTable", "FilterBy", "SortBy", "TransTitle"},
                         kGeneratedRowsPerStatement);
        RowWriter columns(m_db, "KXSysTRFind",
                          {"TransKey", "FieldName", "ColText", "SortBy", "ColWidth", "ColAlign", "LineNumber"},
                          kGeneratedRowsPerStatement);
        // Both tables carry this key; it ties the six columns to their list.
        const QString key = QStringLiteral("ItemTransConfig");
        if (!write(format, {key, QStringLiteral("KXItem"), QStringLiteral("KXItem"), QStringLiteral("ActiveStatus = 1"),
                            QStringLiteral("Code"), QStringLiteral("รายการสินค้า")}))
            return false;
        // fields and widths are read side by side by the loop below, so a new column needs an
        // entry in both and a higher loop limit.
        const char* fields[] = {"Code", "Name1", "DefSaleUnitCode", "GroupCode", "FormatCode", "MySize"};
        const int widths[] = {90, 260, 70, 50, 50, 50};
        for (int n = 0; n < 6; ++n) {
            const QString field = QLatin1String(fields[n]);
            // The field name also serves as the column's text and its sort field.
            if (!write(columns, {key, field, field, field, widths[n], 0, n}))
                return false;
        }
        return true;
    }

    bool items()
    {
        RowWriter items(m_db, "KXItem",
                        {"Code", "Name1", "DefSaleUnitCode", "DefStkUnitCode", "GroupCode", "ExceptTax", "ActiveStatus",
                         "AverageCost", "PromoType", "FormatCode", "MySize", "MyGrade", "Weight"},
                        kGeneratedRowsPerStatement);
        RowWriter prices(
            m_db, "TRMPriceList",
            {"ItemCode", "BarCode", "UnitCode", "FromQty", "ToQty", "SalePrice1", "SalePrice2", "SalePrice3"});
        // Reserved once because the count is known; a large company would otherwise move the list
        // repeatedly as it grows.
        m_prices.reserve(size_t(m_size.items));
        for (int n = 0; n < m_size.items; ++n) {
            // Steps of 25 satang, from 20 * 25 = 500 to 1999 * 25 = 49975 satang. Exactly one draw
            // per item, so item n has the same price in both modes.
            const Satang price = Satang(20 + below(1980)) * 25;  // 5 to 500 baht
            // The draw and the push come before the billsOnly check, so that the list is full in
            // either mode and its index is the item's number.
            m_prices.push_back(price);
            if (m_billsOnly)
                continue;
            const QString code = itemCode(n);
            // Every tenth item, starting with number 9, has ExceptTax set. Cost is 70 percent of
            // the price, and the second and third prices are 95 and 90 percent. These divide in
            // whole satang and drop the fraction: a price of 575 gives 402, 546 and 517.
            if (!write(items, {code, QStringLiteral("สินค้าทดสอบ %1").arg(n), kPiece, kPiece, groupCode(n),
                               n % 10 == 9 ? 1 : 0, 1, toBaht(price * 7 / 10), LargeItemPromoType(n), formatCode(n),
                               sizeOf(n), gradeOf(n), double(n % 4 + 1) / 2}) ||
                !write(prices, {code, barcode(n), kPiece, 0.0, 99999.0, toBaht(price), toBaht(price * 95 / 100),
                                toBaht(price * 9 / 10)}))
                return false;
        }
        return true;
    }

    bool barcodes()
    {
        RowWriter writer(m_db, "KXBarCodeMaster", {"BarCode", "ItemCode", "UnitCode", "ActiveStatus"},
                         kGeneratedRowsPerStatement);
        // The first pass over the items gives each its piece barcode, the same one items put in
        // the price list; later passes wrap round and give pack barcodes. With 300 items, barcode
        // 300 belongs to item 0 as a pack.
        for (int n = 0; n < m_size.barcodes; ++n)
            if (!write(writer, {barcode(n), itemCode(n % m_size.items), n < m_size.items ? kPiece : kPack, 1}))
                return false;
        return true;
    }

    bool promotionPrices()
    {
        RowWriter writer(
            m_db, "TRMPromoPrice",
            {"ItemCode", "BarCode", "UnitCode", "FromQty", "ToQty", "FromDate", "ToDate", "SalePrice", "TaxType"});
        // Items are drawn with repetition, so one item can have several promotion prices with
        // overlapping dates. Three draws per row come from the shared sequence, so another number
        // of rows also changes the bills of a full run.
        for (int n = 0; n < m_size.promotionPrices; ++n) {
            const int item = below(m_size.items);
            const QDate from = m_size.firstDay.addDays(below(m_size.days));
            // Runs for 7 to 60 days after its start, possibly beyond the last day of bills, at 90
            // percent of the list price.
            if (!write(writer, {itemCode(item), barcode(item), kPiece, 0.0, 99999.0, from, from.addDays(7 + below(54)),
                                toBaht(m_prices[size_t(item)] * 9 / 10), 1}))
                return false;
        }
        return true;
    }

    // Discounts over one item group each, for a few weeks from some day of the year, from a
    // quantity of three.
    bool promotionGroups()
    {
        RowWriter writer(m_db, "TRMPromoGroup",
                         {"Code", "Name", "StartItemGroup", "StopItemGroup", "FromDate", "ToDate", "FromQty", "ToQty",
                          "SalePrice", "DiscountWord"},
                         kGeneratedRowsPerStatement);
        // A draw of their own leaves the bills as they were before these rows came.
        std::mt19937 draw(kSeed + 1);
        // Hides the member function of the same name, so the calls below leave m_draw untouched.
        const auto below = [&draw](int n) { return int(draw() % std::uint32_t(n)); };
        for (int n = 0; n < m_size.promotionGroups; ++n) {
            const QDate from = m_size.firstDay.addDays(below(m_size.days));
            const QString group = groupCode(below(kGroups));
            // Start and stop group are the same, which limits the discount to one group. The end
            // lies 14 to 41 days after the start, and the discount is 5, 10, 15 or 20 percent.
            // Both draws sit in a braced list, which C++ evaluates from left to right, so the
            // result does not depend on the compiler.
            if (!write(writer, {QStringLiteral("G%1").arg(n, 5, 10, QLatin1Char('0')),
                                QStringLiteral("ลดกลุ่มสินค้า %1").arg(n), group, group, from, from.addDays(14 + below(28)),
                                3.0, 99999.0, 0.0, QStringLiteral("%1%").arg(5 + below(4) * 5)}))
                return false;
        }
        return true;
    }

    // A set for each item of type 3 all year: two pieces of it and one of the next item
    // earn one piece of the item after that free, an exchange offer or a discounted
    // purchase, in turn.
    bool promotionSets()
    {
        RowWriter sets(m_db, "TRMPromotion", {"Code", "Name", "ItemCode", "UnitCode", "Qty", "StartDate", "StopDate"},
                       kGeneratedRowsPerStatement);
        RowWriter required(m_db, "TRMPromotionSub1", {"PromoCode", "ItemCode", "UnitCode", "Qty", "LineNumber"},
                           kGeneratedRowsPerStatement);
        RowWriter rewards(m_db, "TRMPromotionSub2",
                          {"PromoCode", "ItemCode", "UnitCode", "PromoStatus", "DiscountWord", "PromoPrice", "PromoQty",
                           "ExchangeDiscount", "Qty"},
                          kGeneratedRowsPerStatement);
        // The day after the last day of bills, so the sets cover the whole period.
        const QDate stop = m_size.firstDay.addDays(m_size.days);
        int made = 0;
        // The n + 2 limit keeps the required item, the reward item and the reward's price inside
        // the generated items. The first set belongs to item 3, requires item 4 and rewards item
        // 5; the next belongs to item 23.
        for (int n = 0; n + 2 < m_size.items && made < m_size.promotionSets; ++n) {
            if (LargeItemPromoType(n) != 3)
                continue;
            const QString code = QStringLiteral("S%1").arg(made, 5, 10, QLatin1Char('0'));
            // The code is built before this increment and the name after it, so set S00000 is
            // named with number 1. The kind goes 0, 1, 2 and round again.
            const int kind = made++ % 3;
            const QString reward = itemCode(n + 2);
            // Each kind fills its own reward columns and leaves the others empty or zero: 0 sets
            // PromoQty to 1, 1 sets ExchangeDiscount to 50%, and 2 sets DiscountWord to 10%,
            // PromoPrice to half the list price and Qty to 1.
            if (!write(sets, {code, QStringLiteral("ชุดโปรโมชั่น %1").arg(made), itemCode(n), kPiece, 2.0, m_size.firstDay,
                              stop}) ||
                !write(required, {code, itemCode(n + 1), kPiece, 1.0, 0}) ||
                !write(rewards, {code, reward, kPiece, kind, kind == 2 ? QStringLiteral("10%") : QString(),
                                 kind == 2 ? toBaht(m_prices[size_t(n + 2)] / 2) : 0.0, kind == 0 ? 1.0 : 0.0,
                                 kind == 1 ? QStringLiteral("50%") : QString(), kind == 2 ? 1.0 : 0.0}))
                return false;
        }
        return true;
    }

    bool customers()
    {
        RowWriter writer(m_db, "KXAr",
                         {"Code", "Name1", "MemberID", "GroupCode", "PriceLevel", "BeginDate", "ExpireDate"},
                         kGeneratedRowsPerStatement);
        // The walk-in customer has a null MemberID, which keeps it out of statements that pick
        // members by that column, as AddLargeMemberFigures does.
        if (!write(writer, {kWalkIn, QStringLiteral("ลูกค้าเงินสด"), QVariant(), QStringLiteral("G01"), 1, QVariant(),
                            QVariant()}))
            return false;
        // Memberships run from a year before the first day to two years after it, so with the
        // default 365 days no bill falls outside them.
        const QDate begin = m_size.firstDay.addYears(-1), expire = m_size.firstDay.addYears(2);
        for (int n = 0; n < m_size.members; ++n)
            if (!write(writer,
                       {QStringLiteral("M%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("สมาชิก %1").arg(n),
                        QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), QStringLiteral("G02"), 1, begin, expire}))
                return false;
        return true;
    }

    // Bills spread evenly over the days and tills; all lines taxable at list prices, paid
    // in cash to the satang.
    bool bills()
    {
        RowWriter headers(m_db, "KXArInvoice",
                          {"DocNo",           "DocDate",       "BillTime",       "MachineNo",       "ShiftCode",
                           "CashierCode",     "ArCode",        "TaxRate",        "SumOfItemAmount", "AfterDiscount",
                           "BeforeTaxAmount", "TaxAmount",     "TotalAmount",    "NetDebtAmount",   "HomeAmount",
                           "BILLBALANCE",     "SumCashAmount", "IsCompleteSave", "PosStatus",       "WorkNo"},
                          kGeneratedRowsPerStatement);
        RowWriter lines(m_db, "KXARInvoiceSub",
                        {"DocNo", "DocDate", "BillTime", "MachineNo", "ShiftCode", "CashierCode", "ArCode", "GroupCode",
                         "ItemCode", "BarCode", "UnitCode", "Qty", "CnQty", "Price", "Amount", "NetAmount",
                         "HomeAmount", "LineNumber", "PosStatus"},
                        kGeneratedRowsPerStatement);
        // At least one line per bill, because the next line divides by this.
        const int perBill = std::max(1, m_size.linesPerBill);
        // Rounds up so that a remainder gets a bill of its own: 12 lines at 5 per bill make 3
        // bills of 5, 5 and 2 lines.
        const int billCount = (m_size.billLines + perBill - 1) / perBill;
        // Bills counted per till and day, with the tills of one day side by side. It numbers the
        // bills here and tells shifts afterwards which till days sold.
        std::vector<int> billsOfTillDay(size_t(m_size.tills) * size_t(m_size.days), 0);
        int linesLeft = m_size.billLines;
        for (int b = 0; b < billCount; ++b) {
            // With 200000 bills over 365 days, bills 0 to 547 fall on day 0 and bill 548 on day 1.
            // The result stays below days because b stays below billCount. The product is taken in
            // 64 bits, as it would pass the int range at about 5.9 million bills.
            const int dayIndex = int(qint64(b) * m_size.days / billCount);
            const int till = b % m_size.tills;
            const QDate day = m_size.firstDay.addDays(dayIndex);
            const QString machine = m_size.tillPrefix + QString::number(till + 1);
            // Starts at 1 for each till and day, in every run of the generator. That is why added
            // bills need another tillPrefix: the same one would give the same document numbers
            // again.
            const int run = ++billsOfTillDay[size_t(dayIndex * m_size.tills + till)];
            // Till 1's first bill on 14 December 2025 is L1251214-00001.
            const QString docNo = QStringLiteral("%1%2-%3")
                                      .arg(machine, day.toString(QStringLiteral("yyMMdd")))
                                      .arg(run, 5, 10, QLatin1Char('0'));
            // Hours run from 08 to 20 and depend on the running number, so times do not rise with
            // the bill number: run 12 is at 20:12 and run 13 at 08:13. The trailing space is part
            // of the stored value.
            const QString time = QStringLiteral("%1:%2:%3 ")
                                     .arg(8 + run % 13, 2, 10, QLatin1Char('0'))
                                     .arg(run % 60, 2, 10, QLatin1Char('0'))
                                     .arg(b % 60, 2, 10, QLatin1Char('0'));
            // About three bills in ten go to a member. The second draw happens only for those, and
            // max keeps below from dividing by zero when there are no members.
            const QString customer =
                below(10) < 3 ? QStringLiteral("M%1").arg(below(std::max(1, m_size.members)), 6, 10, QLatin1Char('0'))
                              : kWalkIn;
            // These seven values must match the first seven columns of both writers above, in this
            // order.
            const QVariantList common{docNo, day, time, machine, QStringLiteral("01"), QStringLiteral("K01"), customer};
            Satang total = 0;
            // The last bill takes whatever is left, so the lines add up to exactly billLines.
            const int count = std::min(perBill, linesLeft);
            linesLeft -= count;
            for (int n = 0; n < count; ++n) {
                const int item = below(m_size.items);
                const int qty = 1 + below(3);
                const Satang amount = m_prices[size_t(item)] * qty;
                const Satang net = amount - vatIncluded(amount);
                total += amount;
                if (!write(lines, common + QVariantList{groupCode(item), itemCode(item), barcode(item), kPiece,
                                                        double(qty), double(qty), toBaht(m_prices[size_t(item)]),
                                                        toBaht(amount), toBaht(net), toBaht(net), n, 1}))
                    return false;
            }
            // Worked out from the bill's total rather than added up from the lines, so it can
            // differ by a satang: at 7/107, two lines of 5.00 hold 0.33 each, but 10.00 holds
            // 0.65.
            const Satang vat = vatIncluded(total);
            // Written after the bill's lines because the total is known only now. The last value
            // names the shift row that shifts writes later.
            if (!write(headers, common + QVariantList{kTaxRate, toBaht(total), toBaht(total), toBaht(total - vat),
                                                      toBaht(vat), toBaht(total), toBaht(total), toBaht(total),
                                                      toBaht(total), toBaht(total), 1, 1, shiftNo(machine, day)}))
                return false;
        }
        return shifts(billsOfTillDay);
    }

    // The shift of a till's day: one per till and day that sold.
    static QString shiftNo(const QString& machine, const QDate& day)
    {
        // Used for both the bill's WorkNo and the shift's DocNo, which have to be equal for a bill
        // to find its shift. Till L1 on 14 December 2025 gives SHL1251214.
        return QStringLiteral("SH%1%2").arg(machine, day.toString(QStringLiteral("yyMMdd")));
    }

    // Each till's day of bills in one open shift of cashier K01, shift 01.
    bool shifts(const std::vector<int>& billsOfTillDay)
    {
        RowWriter rows(m_db, "TRMCashierShift",
                       {"DocNo", "DocDate", "CashierCode", "MachineNo", "ShiftCode", "ShiftStatus", "BeginAmount"},
                       kGeneratedRowsPerStatement);
        for (int dayIndex = 0; dayIndex < m_size.days; ++dayIndex)
            for (int till = 0; till < m_size.tills; ++till) {
                // A small company leaves many till days empty: 50 bills over 365 days and 4 tills
                // make 50 shifts, not 1460.
                if (billsOfTillDay[size_t(dayIndex * m_size.tills + till)] == 0)
                    continue;
                const QDate day = m_size.firstDay.addDays(dayIndex);
                const QString machine = m_size.tillPrefix + QString::number(till + 1);
                if (!write(rows, {shiftNo(machine, day), day, QStringLiteral("K01"), machine, QStringLiteral("01"), 0,
                                  1000.0}))
                    return false;
            }
        return true;
    }

    CZDataSource& m_db;
    // Refers to the caller's object, which must outlive the Generator; generate keeps it in a
    // local.
    const LargeCompanySize& m_size;
    const bool m_billsOnly;
    std::mt19937 m_draw{kSeed};
    // List prices by item number, filled by items and only read afterwards.
    std::vector<Satang> m_prices;
    QString m_error;
};

}  // namespace

QString LargeItemCode(int n) { return QStringLiteral("L%1").arg(n, 6, 10, QLatin1Char('0')); }

// Depends on the number alone, so items and promotionSets agree on the type without storing it: 1,
// 21 and 41 are type 1, while 0 and 4 to 19 have none.
int LargeItemPromoType(int n)
{
    switch (n % 20) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        return 0;
    }
}

namespace {

bool generate(CZDataSource& company, const LargeCompanySize& asked, bool billsOnly, QString* error)
{
    // The sizes are reduced before they are checked, so the check applies to what is really
    // generated.
    const LargeCompanySize size = SmokeSized(asked);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Also protects the arithmetic further on: items, days and tills are used as divisors, and
    // with fewer barcodes than items the price list would name barcodes that KXBarCodeMaster
    // lacks.
    if (size.items <= 0 || size.barcodes < size.items || size.days <= 0 || size.tills <= 0 || size.tills > 9)
        return fail("a large company needs items, a barcode for each, days and one to nine tills");
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return fail(tx.lastError());
    Generator generator(company, size, billsOnly);
    if (!generator.run())
        return fail(generator.error());
    // Has to come before the checkpoint, which SQLite refuses inside an open write transaction.
    // From here on the rows are stored, and a false result reports only a failed follow-up step.
    if (!tx.Commit())
        return fail(tx.lastError());
    // A shop's history has long been written back from SQLite's log into the file; freshly
    // generated, every read would look its pages up in a log of the whole history.
    if (company.engine() == DbEngine::SQLite && company.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) < 0)
        return fail(company.lastError());
    // A shop's server has long gathered its tables' statistics (autovacuum does as the rows
    // come); freshly generated, the planner would plan every statement for tables it
    // believes nearly empty.
    if (company.engine() == DbEngine::PostgreSQL && !GatherPlannerStatistics(company))
        return fail(company.lastError());
    return true;
}

}  // namespace

LargeCompanySize SmokeSized(LargeCompanySize size)
{
    size.items = Sized(size.items, 300);
    // Uses the item count set just above, so items must come first. Twice the items means one
    // piece and one pack barcode for each.
    size.barcodes = Sized(size.barcodes, 2 * size.items);
    size.promotionPrices = Sized(size.promotionPrices, 200);
    size.promotionGroups = Sized(size.promotionGroups, 5);
    size.promotionSets = Sized(size.promotionSets, 10);
    size.members = Sized(size.members, 50);
    // Fifty bills, whatever the number of lines in each. Days and tills stay as asked.
    size.billLines = Sized(size.billLines, 50 * size.linesPerBill);
    return size;
}

LargeCompanySize BillLinesCompanySize()
{
    LargeCompanySize size;
    size.items = 2000;
    // One barcode per item is the fewest that generate accepts, and it leaves no pack barcodes.
    size.barcodes = 2000;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 100;
    if (qEnvironmentVariableIsSet("POS_BENCH_REPORT_LINES"))
        size.billLines = qEnvironmentVariableIntValue("POS_BENCH_REPORT_LINES");
    return size;
}

bool GenerateLargeCompany(CZDataSource& company, const LargeCompanySize& size, QString* error)
{
    return generate(company, size, false, error);
}

// Item and member counts must not exceed those of the existing company, since the bills draw their
// items and customers from these ranges without looking at the tables.
bool AddLargeCompanyBills(CZDataSource& company, const LargeCompanySize& size, QString* error)
{
    return generate(company, size, true, error);
}
