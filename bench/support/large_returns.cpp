/*
 * Fills an empty company with the ledger setup, the items and the credit notes that a posting run
 * of goods returns reads. GenerateLargeReturns checks the size, opens the transaction and runs the
 * generator, whose three steps go in order and stop at the first refused row. Values are computed
 * from the return and line numbers instead of being drawn at random. Amounts are added up in whole
 * satang and turned into baht when a row is written.
 */
#include "large_returns.h"

#include "bench/support/large_company.h"
#include "bench/support/smoke_run.h"
#include "platform/admin/row_writer.h"

// A namespace of its own: the support library is built as one unit with the other
// generators, whose file-local names are the same.
namespace large_returns {

constexpr double kTaxRate = 7;
const QString kFormat = QStringLiteral("POSCN");
const QString kBook = QStringLiteral("RJ");
const QString kWalkIn = QStringLiteral("CASH");
constexpr int kReturnFormatGroup = 35;
constexpr int kGroups = 3;
// Every tenth return is refunded with a coupon rather than cash.
constexpr int kCouponEvery = 10;

// Wraps round the groups: 0, 1 and 2 give AG01, AG02 and AG03, and 3 gives AG01 again. The ledger
// step and the item step both use it, so an item's group code is one that was written.
QString groupCode(int n) { return QStringLiteral("AG%1").arg(n % kGroups + 1, 2, 10, QLatin1Char('0')); }
QString itemCode(int n) { return QStringLiteral("R%1").arg(n, 6, 10, QLatin1Char('0')); }

// Holds a reference to the company, which must outlive it, and its own copy of the size. It
// neither starts nor commits a transaction; the caller does both around run().
class ReturnsGenerator {
public:
    ReturnsGenerator(CZDataSource& company, const LargeReturnsSize& size) : m_db(company), m_size(size) {}

    bool run() { return ledger() && items() && returns(); }
    // A refused row leaves its writer's message in m_error; without one, the database's last error
    // is the reason.
    QString error() const { return m_error.isEmpty() ? m_db.lastError() : m_error; }

private:
    // Keeps the writer's error at once, because the writers are local to each step and are gone
    // when the caller asks for the reason.
    bool write(RowWriter& writer, const QVariantList& values)
    {
        if (writer.write(values))
            return true;
        m_error = writer.error();
        return false;
    }

    // Settings, periods, accounts, the book and the goods-return format as the sample
    // company has them.
    bool ledger()
    {
        RowWriter config(m_db, "KXConfigurations", {"AmountPoint", "InventoryMethod", "MultiCurrency", "YearType"},
                         kGeneratedRowsPerStatement);
        if (!write(config, {2, 1, 0, 1}))
            return false;
        RowWriter periods(m_db, "KXPeriod", {"PeriodNo", "StartDate", "StopDate"}, kGeneratedRowsPerStatement);
        for (int p = 0; p < m_size.periods; ++p) {
            // Each start is counted from firstDay, and the stop is the day before the next start:
            // 2025-12-01 to 2025-12-31, then 2026-01-01. This leaves no gaps as long as firstDay
            // is a day that every month has.
            const QDate start = m_size.firstDay.addMonths(p);
            if (!write(periods, {p + 1, start, start.addMonths(1).addDays(-1)}))
                return false;
        }
        RowWriter accounts(m_db, "KXChartofAccount", {"Code", "Name1", "DepartSeparate"}, kGeneratedRowsPerStatement);
        for (const char* code : {"1101", "1201", "1202", "2102", "2103", "4111", "5101"})
            if (!write(accounts, {QString::fromLatin1(code), QString::fromLatin1(code), 0}))
                return false;
        RowWriter book(m_db, "KXGLBook", {"Code", "Name"}, kGeneratedRowsPerStatement);
        RowWriter format(m_db, "KXGLFormat", {"Code", "GLBookCode", "GLDescription", "FormatGroup"},
                         kGeneratedRowsPerStatement);
        if (!write(book, {kBook, kBook}) ||
            !write(format, {kFormat, kBook, QStringLiteral("&AR_NAME& &BILLDESC&"), kReturnFormatGroup}))
            return false;
        // Sales back, VAT back, cash or coupon out; stock back at cost by item group.
        const struct {
            const char* account;
            int isDebit;
            int condition;
        } lines[] = {{"4111", 0, 3}, {"2102", 0, 4}, {"1101", 1, 5}, {"2103", 1, 12}, {"1201", 0, 11}, {"5101", 1, 9}};
        RowWriter formatLines(m_db, "KXGLFormatSub", {"Code", "LineNumber", "AccountCode", "IsDebit", "Condition"},
                              kGeneratedRowsPerStatement);
        // Format lines are numbered from 0 in the order of the table above.
        int number = 0;
        for (const auto& line : lines)
            if (!write(formatLines,
                       {kFormat, number++, QString::fromLatin1(line.account), line.isDebit, line.condition}))
                return false;
        RowWriter groups(m_db, "KXITEMACCGROUP", {"CODE", "ItemAccount", "RevenueAccount", "CostAccount"},
                         kGeneratedRowsPerStatement);
        // AG02 has stock account 1202 and the other two groups 1201, so the items are spread over
        // two stock accounts.
        for (int g = 0; g < kGroups; ++g)
            if (!write(groups, {groupCode(g), g == 1 ? "1202" : "1201", "4111", "5101"}))
                return false;
        RowWriter customer(m_db, "KXAr", {"Code", "Name1"}, kGeneratedRowsPerStatement);
        return write(customer, {kWalkIn, kWalkIn});
    }

    bool items()
    {
        RowWriter items(m_db, "KXItem", {"Code", "Name1", "ACCGROUPCODE"}, kGeneratedRowsPerStatement);
        for (int n = 0; n < m_size.items; ++n)
            if (!write(items, {itemCode(n), itemCode(n), groupCode(n)}))
                return false;
        return true;
    }

    bool returns()
    {
        RowWriter notes(m_db, "KXCreditNote",
                        {"DocNo", "DocDate", "TaxType", "ArCode", "TaxRate", "SumOldAmount", "SumofDiffAmount",
                         "SumofBeforeTax", "SumOfTaxAmount", "SumOfTotalTax", "NetDebtAmount", "ExchangeRate",
                         "GLFormat", "GLTransData", "IsPos", "CouponCode", "CouponAmount", "GLStartPosting"},
                        kGeneratedRowsPerStatement);
        RowWriter lines(m_db, "KXCreditNoteSub",
                        {"DocNo", "DocDate", "ItemCode", "DiscQty", "Price", "Amount", "NetAmount", "HomeAmount",
                         "OLDAMOUNT", "SumOfCost", "LineNumber", "TransState", "IsPos"},
                        kGeneratedRowsPerStatement);
        // The default thirteen months from 2025-12-01 are 396 days.
        const int days = int(m_size.firstDay.daysTo(m_size.firstDay.addMonths(m_size.periods)));
        for (int r = 0; r < m_size.returns; ++r) {
            // Spreads the returns evenly in date order: of 40000, number 20000 falls 198 days in,
            // on 2026-06-17. Since r stays below the count, the last return still lies inside the
            // last period. The product is widened first so that a large count does not overflow
            // it.
            const QDate day = m_size.firstDay.addDays(qint64(r) * days / m_size.returns);
            // The running number does not restart with the month, so it alone keeps document
            // numbers apart; the first is CN2512-000000.
            const QString docNo = QStringLiteral("CN%1-%2").arg(day.toString("yyMM")).arg(r, 6, 10, QLatin1Char('0'));
            // The lines are written before their note because the note needs their sum. Whole
            // satang keep that sum exact.
            qint64 total = 0;  // satang
            for (int l = 0; l < m_size.linesPerReturn; ++l) {
                const int item = (r * 7 + l * 13) % m_size.items;
                const qint64 amount = 1000 + (r * 31 + l * 17) % 9000;
                total += amount;
                const double baht = double(amount) / 100.0;
                if (!write(lines, {docNo, day, itemCode(item), 1.0, baht, baht, baht, baht, baht,
                                   double(amount * 6 / 10) / 100.0, l, 0, 1}))
                    return false;
            }
            const double gross = double(total) / 100.0;
            // Prices include the tax, so it is taken out as 7/107 and rounded to a satang. Return
            // 1 totals 3144 satang: the tax is 2.06 and the amount before tax 29.38. Subtracting
            // the rounded tax makes the two parts add up to the gross.
            const double tax = double(qRound64(double(total) * kTaxRate / (100.0 + kTaxRate))) / 100.0;
            // Returns 0, 10, 20 and so on carry a coupon for the whole gross; the others have no
            // coupon code and an amount of zero.
            const bool coupon = r % kCouponEvery == 0;
            if (!write(notes,
                       {docNo, day, 1, kWalkIn, kTaxRate, gross, gross, gross - tax, tax, gross, gross, 1.0, kFormat, 0,
                        1, coupon ? QStringLiteral("RC%1").arg(r) : QString(), coupon ? gross : 0.0, 1}))
                return false;
        }
        return true;
    }

    CZDataSource& m_db;
    LargeReturnsSize m_size;
    QString m_error;
};

}  // namespace large_returns

bool GenerateLargeReturns(CZDataSource& company, const LargeReturnsSize& asked, QString* error)
{
    LargeReturnsSize size = asked;
    // A smoke run cuts the number of returns alone; items, periods and lines per return stay as
    // asked.
    size.returns = Sized(size.returns, 300);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Checked before the transaction starts. The item count is a divisor in the generator, and so
    // is the number of returns, so zero must not get that far.
    if (size.returns <= 0 || size.linesPerReturn <= 0 || size.items <= 0 || size.periods <= 0)
        return fail("large returns need returns, lines, items and periods");
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return fail(tx.lastError());
    large_returns::ReturnsGenerator generator(company, size);
    if (!generator.run())
        return fail(generator.error());
    if (!tx.Commit())
        return fail(tx.lastError());
    // SQLite cannot checkpoint inside an open write transaction, so this follows the commit. It
    // moves the write-ahead log into the database file and empties the log, so measuring does not
    // start with a long one.
    if (company.engine() == DbEngine::SQLite && company.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) < 0)
        return fail(company.lastError());
    return true;
}
