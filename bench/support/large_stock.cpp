/*
 * Builds periods, items, purchases and then bills with their stock requests, stopping at the first
 * refused row. Purchases and bills use the same item codes, units and warehouse, so sales draw on
 * stock that was bought. Item, unit and quantity of a bill line come from a seeded generator; the
 * rest is computed from counters. QueueLargeStockRequests later refills the request queue from the
 * bill lines already stored, without generating them again.
 */
#include "large_stock.h"

#include <cstdint>
#include <random>

#include "bench/support/large_company.h"
#include "bench/support/smoke_run.h"
#include "platform/admin/row_writer.h"

namespace {

constexpr std::uint32_t kStockSeed = 1000033;
constexpr int kPeriodDays = 28;
constexpr int kPackRate = 6;
constexpr int kPurchaseQty = 120;  // pieces of each item bought in a period
const QString kStockPiece = QStringLiteral("PCS");
const QString kStockPack = QStringLiteral("PAK");
const QString kStockWarehouse = QStringLiteral("WH1");

QString stockItemCode(int n) { return QStringLiteral("S%1").arg(n, 5, 10, QLatin1Char('0')); }

// Keeps references to the company and the size, so both must outlive it. The caller owns the
// transaction around run().
class StockGenerator {
public:
    StockGenerator(CZDataSource& company, const LargeStockSize& size) : m_db(company), m_size(size) {}

    bool run() { return periods() && items() && purchases() && bills(); }
    QString error() const { return m_error.isEmpty() ? m_db.lastError() : m_error; }

private:
    bool write(RowWriter& writer, const QVariantList& values)
    {
        if (writer.write(values))
            return true;
        m_error = writer.error();
        return false;
    }

    bool periods()
    {
        RowWriter writer(m_db, QStringLiteral("KXPeriod"), {"PeriodNo", "StartDate", "StopDate"},
                         kGeneratedRowsPerStatement);
        for (int p = 1; p <= m_size.periods; ++p) {
            // Periods count from 1 and follow each other without a gap: with the defaults, period
            // 13 starts 336 days in, on 2026-12-07, and stops 27 days later.
            const QDate start = m_size.firstDay.addDays((p - 1) * kPeriodDays);
            if (!write(writer, {p, start, start.addDays(kPeriodDays - 1)}))
                return false;
        }
        return true;
    }

    bool items()
    {
        RowWriter item(m_db, QStringLiteral("KXItem"),
                       {"Code", "Name1", "DefStkUnitCode", "UnitType", "StockType", "CostType"},
                       kGeneratedRowsPerStatement);
        RowWriter packing(m_db, QStringLiteral("KXStkPacking"), {"ItemCode", "UnitCode", "Rate"},
                          kGeneratedRowsPerStatement);
        for (int n = 1; n <= m_size.items; ++n) {
            const QString code = stockItemCode(n);
            // Each item gets two packing rows: the piece at rate 1 and the pack at rate 6.
            if (!write(item, {code, code, kStockPiece, 1, 0, 0}) || !write(packing, {code, kStockPiece, 1}) ||
                !write(packing, {code, kStockPack, kPackRate}))
                return false;
        }
        return true;
    }

    bool purchases()
    {
        RowWriter writer(m_db, QStringLiteral("KXAPInvoiceSub"),
                         {"DocNo", "ItemCode", "UnitCode", "WHCode", "DocDate", "LineNumber", "MyType", "Qty",
                          "HomeAmount", "TransState", "IsCancel", "ApCode"},
                         kGeneratedRowsPerStatement);
        // Stops before the last period, which holds the bills, so purchases come earlier than
        // sales. Each period has one document, dated its second day, with a line for each item.
        for (int p = 1; p < m_size.periods; ++p) {
            const QDate day = m_size.firstDay.addDays((p - 1) * kPeriodDays + 1);
            const QString docNo = QStringLiteral("PI%1").arg(p, 3, 10, QLatin1Char('0'));
            for (int n = 1; n <= m_size.items; ++n) {
                // Cost differs between items and rises by 0.25 each period, so the purchases of an
                // item differ in cost. Item 20 in period 4 costs 10 + 3 + 1 = 14.00, and its 120
                // pieces 1680.
                const double unitCost = 10.0 + (n % 17) + p * 0.25;
                if (!write(writer, {docNo, stockItemCode(n), kStockPiece, kStockWarehouse, day, n, 2, kPurchaseQty,
                                    unitCost * kPurchaseQty, 0, 0, QStringLiteral("AP01")}))
                    return false;
            }
        }
        return true;
    }

    bool bills()
    {
        RowWriter lines(
            m_db, QStringLiteral("KXARInvoiceSub"),
            {"DocNo", "ItemCode", "UnitCode", "WHCode", "DocDate", "LineNumber", "MyType", "Qty", "Price", "Amount",
             "NetAmount", "HomeAmount", "CnQty", "TransState", "IsCancel", "IsProcess", "PackingRate1", "PackingRate2"},
            kGeneratedRowsPerStatement);
        RowWriter requests(m_db, QStringLiteral("ProcessStock"),
                           {"ItemCode", "DocDate", "ProcessFlag", "FlowStatus", "ProcessType", "ProcessCase"},
                           kGeneratedRowsPerStatement);
        for (int i = 0; i < m_size.billLines; ++i) {
            const int bill = i / m_size.linesPerBill;
            // Three draws per line, in this order: item, unit, quantity. Adding, dropping or
            // reordering a draw changes all the data after it. Plain remainders are used because
            // the output of mt19937 is fixed by the standard, while that of the library's
            // distributions is not.
            const QString item = stockItemCode(int(m_draw() % std::uint32_t(m_size.items)) + 1);
            const bool pack = m_draw() % 4 == 0;
            const int qty = int(m_draw() % 3) + 1;
            // A pack costs six times a piece, 6 * 25 = 150, so the price per piece is the same in
            // both units.
            const double price = pack ? 150.0 : 25.0;
            const QDate day = LargeStockBillDay(m_size, bill);
            // The line and its request are written together, with the same item and day. Two lines
            // for one item on one day leave two requests.
            if (!write(lines,
                       {QStringLiteral("B%1").arg(bill + 1, 6, 10, QLatin1Char('0')), item,
                        pack ? kStockPack : kStockPiece, kStockWarehouse, day, i % m_size.linesPerBill + 1, 4, qty,
                        price, price * qty, price * qty, price * qty, qty, 0, 0, 0, pack ? kPackRate : 1, 1}) ||
                !write(requests, {item, day, 0, 1, 11, 1}))
                return false;
        }
        return true;
    }

    CZDataSource& m_db;
    const LargeStockSize& m_size;
    std::mt19937 m_draw{kStockSeed};
    QString m_error;
};

bool failWith(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

// Bill n counts from 0. With 400 bills over 28 days, bill 200 falls 14 days into the last period,
// on 2026-12-21. Pass the size the bills were made with, since their number sets the spacing; n
// below that number stays inside the period. The lower limit of 1 avoids dividing by zero when
// there are fewer lines than one bill holds.
QDate LargeStockBillDay(const LargeStockSize& size, int n)
{
    const QDate lastPeriod = size.firstDay.addDays((size.periods - 1) * kPeriodDays);
    const int bills = qMax(1, size.billLines / size.linesPerBill);
    return lastPeriod.addDays(qint64(n) * kPeriodDays / bills);
}

bool GenerateLargeStock(CZDataSource& company, const LargeStockSize& asked, QString* error)
{
    // The cut-down copy is declared before the generator, which refers to it until it is
    // destroyed.
    LargeStockSize size = asked;
    size.items = Sized(size.items, 20);
    size.billLines = Sized(size.billLines, 100);
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return failWith(error, tx.lastError());
    StockGenerator generator(company, size);
    if (!generator.run())
        return failWith(error, generator.error());
    return tx.Commit() || failWith(error, tx.lastError());
}

bool QueueLargeStockRequests(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return failWith(error, tx.lastError());
    // Emptying the queue first keeps requests from an earlier round from being counted twice, and
    // IsProcess goes back to the 0 that bills() wrote.
    tx.Execute(QStringLiteral("DELETE FROM ProcessStock"));
    tx.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess = 0"));
    // The constants repeat those that bills() gives its requests; keep the two in step.
    tx.Execute(
        QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, "
                       "ProcessCase) SELECT ItemCode, DocDate, 0, 1, 11, 1 FROM KXARInvoiceSub"));
    return tx.Commit() || failWith(error, tx.lastError());
}
