// The stock worker beside a shop's tills, one of them left on yesterday's date: the tills
// sell the same few items, and their bills arrive in batches while the worker works, each
// batch saved after one of its units (never worked off to the end between batches, which
// would hide a unit that leaves today's work behind). The same bills are sold once with
// every till on today, on a company of its own: that run is the floor, the work the
// requests ask for when nothing is late. The yesterday till's run is made twice: with
// bills only, and with a same-day return of one of its bills in every few.
//
// Per engine and run, the summary prints lines ending "ratio R (target <= T)":
//   - the movements the worker posted per request against the floor's (target <= 1.5): a
//     late bill costs its own movements and those whose value it moves; the movements
//     after it that keep their value are only walked again (their record rewritten), and
//     are printed beside, with the worker's time a request against the floor's (no target:
//     it shows what the walk costs);
//   - the share of today's lines older than one unit's work (saved before the unit before
//     the last began) left uncosted, the worst after any unit (target <= 0);
//   - the program's resident memory at the end against its start (target <= 1.25).
// A run whose saves or drain fail stops the program with exit status 1 and no ratio.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

#include "bench/support/bench_run.h"
#include "bench/support/large_stock.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "posting/stockjob/stock_queue.h"

namespace {

constexpr int kItems = 3;
constexpr int kTodayTills = 3;
// The batches saved in a run: fewer in a smoke run, which only shows that the work runs.
int batches() { return Sized(12, 3); }
constexpr int kReturnsEvery = 5;  // of the yesterday till's bills, in the run with returns
constexpr double kTargetMovements = 1.5;
constexpr double kTargetMemory = 1.25;
// The batch sizes measured: bills per till and batch (the smallest first).
constexpr int kSmallBatch = 4;
constexpr int kFullBatch = 40;

enum class Shop { AllToday, OneYesterday, OneYesterdayWithReturns };

struct RunFigures {
    int requests = 0;
    int movements = 0;
    int walked = 0;  // movements walked again, not posted
    int units = 0;
    double workerSeconds = 0;  // in the worker's units, the tills' saves left out
    double worstUncosted = 0;  // the share of today's lines older than a unit left uncosted
    double residentStart = 0;
    double residentEnd = 0;
};

std::map<std::string, std::map<int, std::map<Shop, RunFigures>>>& figures()
{
    static std::map<std::string, std::map<int, std::map<Shop, RunFigures>>> all;
    return all;
}

// The program's resident memory in megabytes.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

QString itemCode(int n) { return QStringLiteral("S%1").arg(n + 1, 5, 10, QLatin1Char('0')); }

double number(CZDataSource& db, const QString& sql, const QVariantList& values = {})
{
    CZRowset rows(&db);
    return rows.Open(sql, values) && !rows.IsEOF() ? rows.value(0).toDouble() : -1;
}

// A till's bill of one piece of every item, with the requests its save queues, in one
// transaction as the till saves it.
bool saveBill(CZDataSource& db, const QString& docNo, const QDate& day)
{
    CZTransaction tx(db);
    bool ok = tx.StartTransaction() &&
              tx.Execute(QStringLiteral("INSERT INTO KXArInvoice (DocNo, DocDate, PosStatus) VALUES (?, ?, 1)"),
                         {docNo, day}) == 1;
    for (int n = 0; ok && n < kItems; ++n)
        ok = tx.Execute(QStringLiteral("INSERT INTO KXARInvoiceSub (DocNo, DocDate, ItemCode, UnitCode, WHCode, "
                                       "LineNumber, MyType, Qty, CnQty, Price, Amount, NetAmount, HomeAmount, "
                                       "TransState, IsCancel, IsProcess, PosStatus, PackingRate1, PackingRate2) "
                                       "VALUES (?, ?, ?, 'PCS', 'WH1', ?, 4, 1, 1, 25, 25, 25, 25, 0, 0, 0, 1, 1, 1)"),
                        {docNo, day, itemCode(n), n + 1}) == 1 &&
             tx.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, "
                                       "ProcessType, ProcessCase) VALUES (?, ?, 0, 1, 11, 1)"),
                        {itemCode(n), day}) == 1;
    return ok && tx.Commit();
}

// A same-day return of the bill's first line, as the goods-return desk saves it: the note,
// its line, its processdoc row and its request, and the bill's line to be looked at again.
bool saveReturn(CZDataSource& db, const QString& noteNo, const QString& billNo, const QDate& day)
{
    CZTransaction tx(db);
    return tx.StartTransaction() &&
           tx.Execute(QStringLiteral("INSERT INTO KXCreditNote (DocNo, DocDate, ReturnMoney, IsPos) VALUES (?, ?, 1, 1)"),
                      {noteNo, day}) == 1 &&
           tx.Execute(QStringLiteral("INSERT INTO KXCreditNoteSub (DocNo, DocDate, ItemCode, InvoiceNo, UnitCode, "
                                     "WHCode, DiscQty, RefLineNumber, LineNumber, IsPos) VALUES (?, ?, ?, ?, 'PCS', "
                                     "'WH1', 1, 1, 0, 1)"),
                      {noteNo, day, itemCode(0), billNo}) == 1 &&
           tx.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 5)"), {noteNo}) == 1 &&
           tx.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, "
                                     "ProcessType, ProcessCase) VALUES (?, ?, 0, 1, 12, 1)"),
                      {itemCode(0), day}) == 1 &&
           tx.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess = 0 WHERE DocNo = ?"), {billNo}) >= 0 &&
           tx.Commit();
}

// One run: the company made, its tills' batches saved one after each unit of the worker
// (a drain that runs out of work before the batches do starts again on the next batch),
// and the queue worked off to the end. False with the reason when a save or unit failed.
bool runShop(CZDataSource& db, Shop shop, int perTill, RunFigures& run, QString* why)
{
    LargeStockSize size;
    size.items = kItems;
    size.billLines = 0;
    if (!ApplyCompanySchema(db, why) || !GenerateLargeStock(db, size, why))
        return false;
    // The decimals the stock job rounds costs and amounts to, stock enough for every bill
    // (a sale from an empty stock has no cost), and every item's history to be worked off
    // with the first day's bills.
    if (db.Execute(QStringLiteral("INSERT INTO KXConfigurations (QtyPoint, PricePoint, CostPoint, AmountPoint) "
                                  "VALUES (2, 2, 4, 2)")) != 1 ||
        db.Execute(QStringLiteral("INSERT INTO KXAPINVOICESUB (DocNo, DocDate, ItemCode, UnitCode, WHCode, LineNumber, "
                                  "MyType, Qty, HomeAmount, TransState, IsCancel) SELECT 'PO-OPEN', ?, Code, 'PCS', "
                                  "'WH1', 0, 2, 1000000, 10000000, 0, 0 FROM KXItem"),
                   {size.firstDay}) != kItems ||
        db.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag, FlowStatus, ProcessType, "
                                  "ProcessCase) SELECT Code, ?, 0, 1, 12, 1 FROM KXItem"),
                   {size.firstDay}) != kItems) {
        *why = db.lastError();
        return false;
    }
    const QDate today = LargeStockBillDay(size, 0).addDays(10);
    const QDate yesterday = today.addDays(-1);
    const bool late = shop != Shop::AllToday;
    // A day of each already sold and worked off: the items' marks lie on today.
    for (int b = 0; b < 5 * perTill; ++b)
        if (!saveBill(db, QStringLiteral("Y0%1").arg(b, 5, 10, QLatin1Char('0')), yesterday) ||
            !saveBill(db, QStringLiteral("T0%1").arg(b, 5, 10, QLatin1Char('0')), today)) {
            *why = db.lastError();
            return false;
        }
    const std::atomic<bool> never{false};
    if (const CStockDrainResult drained = DrainStockQueue(db, never); drained.failed != 0) {
        *why = drained.firstError;
        return false;
    }
    int batch = 0;
    int bills = 0;
    int returns = 0;
    QString saveFailure;
    const auto lastLine = [&] {
        return qint64(number(db, QStringLiteral("SELECT COALESCE(MAX(RowOrder), 0) FROM KXARInvoiceSub")));
    };
    // Today's lines saved before the unit that runs now: it must leave none of them uncosted.
    qint64 savedBefore = lastLine();
    const auto saveBatch = [&] {
        for (int b = 0; b < perTill && saveFailure.isEmpty(); ++b)
            for (int till = 0; till <= kTodayTills && saveFailure.isEmpty(); ++till) {
                const bool yesterdayTill = late && till == kTodayTills;
                // Numbered in the order saved, as one sequence, so that a till's bill never
                // slips in among those of today saved before it.
                const QString bill = QStringLiteral("%1%2-%3")
                                         .arg(yesterdayTill ? QLatin1Char('Y') : QLatin1Char('T'))
                                         .arg(++bills, 6, 10, QLatin1Char('0'))
                                         .arg(till + 1);
                if (!saveBill(db, bill, yesterdayTill ? yesterday : today)) {
                    saveFailure = db.lastError();
                    break;
                }
                run.requests += kItems;
                if (yesterdayTill && shop == Shop::OneYesterdayWithReturns && bills % kReturnsEvery == 0) {
                    if (!saveReturn(db, QStringLiteral("R%1").arg(++returns, 6, 10, QLatin1Char('0')), bill, yesterday))
                        saveFailure = db.lastError();
                    ++run.requests;
                }
            }
        ++batch;
        savedBefore = lastLine();
    };
    const auto uncostedShare = [&](qint64 upTo) {
        const double lines = number(
            db, QStringLiteral("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocDate = ? AND RowOrder <= ?"), {today, upTo});
        const double uncosted = number(db,
                                       QStringLiteral("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocDate = ? AND "
                                                      "RowOrder <= ? AND (IsProcess <> 1 OR COALESCE(SumOfCost, 0) = 0)"),
                                       {today, upTo});
        return lines > 0 ? uncosted / lines : 0.0;
    };
    run.residentStart = residentMegabytes();
    // The last line saved before the unit that runs now, and before the one before it: the
    // lines older than one unit's work are those before the latter.
    qint64 unitStartedAfter = savedBefore;
    qint64 unitBeforeStartedAfter = savedBefore;
    using Clock = std::chrono::steady_clock;
    Clock::duration inHook{};
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        const Clock::time_point hookStart = Clock::now();
        run.movements += unit.movements;
        run.walked += unit.walked;
        ++run.units;
        run.worstUncosted = std::max(run.worstUncosted, uncostedShare(unitBeforeStartedAfter));
        if (batch < batches() && saveFailure.isEmpty())
            saveBatch();
        unitBeforeStartedAfter = unitStartedAfter;
        unitStartedAfter = savedBefore;
        inHook += Clock::now() - hookStart;
    });
    const auto queued = [&] { return number(db, QStringLiteral("SELECT COUNT(*) FROM ProcessStock")); };
    CStockDrainResult drained;
    while (saveFailure.isEmpty() && drained.failed == 0 && (batch < batches() || queued() > 0)) {
        if (batch < batches() && queued() == 0) {
            saveBatch();
            unitStartedAfter = savedBefore;
        }
        const Clock::time_point drainStart = Clock::now();
        drained = DrainStockQueue(db, never);
        run.workerSeconds += std::chrono::duration<double>(Clock::now() - drainStart).count();
    }
    run.workerSeconds -= std::chrono::duration<double>(inHook).count();
    SetStockDrainHook({});
    run.residentEnd = residentMegabytes();
    if (!saveFailure.isEmpty())
        *why = QStringLiteral("a bill was not saved: ") + saveFailure;
    else if (drained.failed != 0)
        *why = drained.firstError;
    else if (number(db, QStringLiteral("SELECT COUNT(*) FROM processdoc")) != 0)
        *why = QStringLiteral("a goods return was left unmarked");
    return why->isEmpty();
}

// Each run on an empty company of its own: a file in `folder` on SQLite, a schema of its
// own on PostgreSQL.
void BM_YesterdayTillBesideToday(benchmark::State& state, const QTemporaryDir* folder, const std::string& engine)
{
    const int perTill = int(state.range(0));
    static int company = 0;
    for (auto _ : state) {
        for (const Shop shop : {Shop::AllToday, Shop::OneYesterday, Shop::OneYesterdayWithReturns}) {
            PostgresScratch postgres;
            ConnectionSpec spec = postgres.spec();
            if (folder) {
                spec = {};
                spec.fileOrHost = folder->filePath(QStringLiteral("beside-%1.db").arg(++company));
            }
            CZDataSource db;
            QString why;
            RunFigures run;
            if (!db.Connect(spec) || !runShop(db, shop, perTill, run, &why)) {
                state.SkipWithError(qPrintable(why.isEmpty() ? db.lastError() : why));
                return;
            }
            figures()[engine][perTill][shop] = run;
            db.Disconnect();
        }
    }
}

void registerEngine(const QTemporaryDir* folder, const std::string& engine)
{
    auto* run = benchmark::RegisterBenchmark(("StockYesterdayTillBesideToday/" + engine).c_str(),
                                             BM_YesterdayTillBesideToday, folder, engine)
                    ->Arg(kSmallBatch)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
    if (!SmokeRun())
        run->Arg(kFullBatch);
}

const char* shopName(Shop shop)
{
    switch (shop) {
    case Shop::AllToday:
        return "every till on today";
    case Shop::OneYesterday:
        return "one till on yesterday";
    case Shop::OneYesterdayWithReturns:
        return "one till on yesterday, with returns";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CAppContext app;  // the drain's texts
    QTemporaryDir folder;
    registerEngine(&folder, "SQLite");
    const bool postgres = PostgresScratch().isValid();
    if (postgres)
        registerEngine(nullptr, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    benchmark::Shutdown();
    std::printf("\nThe stock worker beside %d tills on today and one on yesterday, %d batches saved one after each "
                "unit, %d items:\n",
                kTodayTills, batches(), kItems);
    for (const auto& [engine, bySize] : figures())
        for (const auto& [perTill, byShop] : bySize) {
            const auto floor = byShop.find(Shop::AllToday);
            if (floor == byShop.end() || floor->second.requests == 0 || floor->second.movements == 0)
                continue;
            const double floorPerRequest = double(floor->second.movements) / floor->second.requests;
            for (const auto& [shop, run] : byShop) {
                const std::string name = engine + ", " + std::to_string(perTill) + " bills/till";
                std::printf("  %-32s %-36s %6d requests %7d movements (%.2f a request), %7d walked again (%.2f a "
                            "request) in %4d units, %.3f s\n",
                            name.c_str(), shopName(shop), run.requests, run.movements,
                            run.requests > 0 ? double(run.movements) / run.requests : 0.0, run.walked,
                            run.requests > 0 ? double(run.walked) / run.requests : 0.0, run.units, run.workerSeconds);
                if (shop == Shop::AllToday)
                    continue;
                std::printf("  %-32s %-36s movements a request against every till on today: ratio %.2f (target <= %.2f)\n",
                            name.c_str(), shopName(shop),
                            run.requests > 0 ? double(run.movements) / run.requests / floorPerRequest : 0.0,
                            kTargetMovements);
                const double floorTime = floor->second.workerSeconds / floor->second.requests;
                std::printf("  %-32s %-36s the worker's time a request against every till on today: ratio %.2f\n",
                            name.c_str(), shopName(shop),
                            run.requests > 0 && floorTime > 0 ? run.workerSeconds / run.requests / floorTime : 0.0);
                std::printf("  %-32s %-36s today's lines older than a unit left uncosted: ratio %.2f (target <= 0.00)\n",
                            name.c_str(), shopName(shop), run.worstUncosted);
                std::printf("  %-32s %-36s memory %.1f MB at the end against %.1f MB at the start: ratio %.2f "
                            "(target <= %.2f)\n",
                            name.c_str(), shopName(shop), run.residentEnd, run.residentStart,
                            run.residentStart > 0 ? run.residentEnd / run.residentStart : 0.0, kTargetMemory);
            }
        }
    if (!postgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    return 0;
}
