// Working off the stock queue on a generated company (thirteen periods, items in pieces
// and packs, a purchase per item and period, a month of bills whose every line queued a
// request): requests per second for one worker on SQLite and for one and two workers on
// PostgreSQL (a schema of its own when the POS_TEST_PG_* variables name a server).
//
// Beside each, the floor: the bare statements of the same rebuilds, prepared once on
// QSqlQuery, an item per transaction: the item's movements read, its figures set back,
// its balance rows cleared, every movement written to the item, its period, warehouse,
// unit and the sold line's cost, the sold lines marked and the requests deleted. Drain
// and floor take turns on the same queue, queued again before each. The summary prints
// both and a line ending "ratio R (target <= T)": the drain's time against twice the
// floor's. Figures are printed, never asserted.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_stock.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "posting/stockjob/stock_queue.h"

namespace {

const int kRounds = Runs(3);
constexpr double kTargetRatio = 2.0;

struct DrainFigures {
    int requests = 0;
    std::vector<double> drain;
    std::vector<double> floor;
};

std::map<std::string, DrainFigures>& figures()
{
    static std::map<std::string, DrainFigures> all;
    return all;
}

// The floor of one item's rebuild, statement by statement, on bare prepared queries.
class BareRebuild {
public:
    explicit BareRebuild(const QSqlDatabase& db)
        : m_items(db),
          m_movements(db),
          m_setItem(db),
          m_clearPeriods(db),
          m_clearWarehouse(db),
          m_clearPacking(db),
          m_period(db),
          m_warehousePeriod(db),
          m_warehouse(db),
          m_packing(db),
          m_cost(db),
          m_markSold(db),
          m_requests(db),
          m_db(db)
    {
        m_items.prepare("SELECT DISTINCT ItemCode FROM ProcessStock ORDER BY ItemCode");
        m_movements.prepare(
            "SELECT MyType, DocNo, DocDate, WHCode, ShelfCode, Qty AS MyQty, UnitCode, HomeAmount AS MyAmount, "
            "RowOrder FROM KXAPINVOICESUB WHERE TransState = 0 AND IsCancel = 0 AND ItemCode = ? UNION ALL "
            "SELECT MyType, DocNo, DocDate, WHCode, ShelfCode, Qty AS MyQty, UnitCode, 0 AS MyAmount, RowOrder "
            "FROM KXARINVOICESUB WHERE TransState = 0 AND IsCancel = 0 AND ItemCode = ? "
            "ORDER BY DocDate, MyType, DocNo");
        m_setItem.prepare("UPDATE KXITEM SET StockQty = ?, AverageCost = ?, Amount = ? WHERE Code = ?");
        m_clearPeriods.prepare(
            "UPDATE KXStkPeriodBal SET EndQty = 0, EndAmount = 0, SaleQty = 0, SaleAmount = 0, "
            "BuyQty = 0, BuyAmount = 0 WHERE ItemCode = ? AND PeriodNo >= 1");
        m_clearWarehouse.prepare("DELETE FROM KXStkWarehouse WHERE ItemCode = ?");
        m_clearPacking.prepare("UPDATE KXStkPacking SET Qty = 0 WHERE ItemCode = ?");
        m_period.prepare(
            "UPDATE KXStkPeriodBal SET EndQty = EndQty + ?, EndAmount = EndAmount + ? "
            "WHERE ItemCode = ? AND PeriodNo = ?");
        m_warehousePeriod.prepare(
            "UPDATE KXStkWHPeriodBal SET Qty = Qty + ?, Amount = Amount + ? "
            "WHERE ItemCode = ? AND PeriodNo = ? AND WHCode = ? AND UnitCode = ?");
        m_warehouse.prepare(
            "UPDATE KXStkWarehouse SET Qty = Qty + ?, Amount = Amount + ? "
            "WHERE ItemCode = ? AND WHCode = ? AND UnitCode = ?");
        m_packing.prepare("UPDATE KXStkPacking SET Qty = Qty + ? WHERE ItemCode = ? AND UnitCode = ?");
        m_cost.prepare("UPDATE KXARINVOICESUB SET SumOfCost = ? WHERE RowOrder = ?");
        m_markSold.prepare("UPDATE KXARINVOICESUB SET CnQty = Qty, IsProcess = 1 WHERE ItemCode = ? AND IsProcess = 0");
        m_requests.prepare("DELETE FROM ProcessStock WHERE ItemCode = ?");
    }

    // False when a statement failed.
    bool run()
    {
        if (!m_items.exec())
            return false;
        QStringList items;
        while (m_items.next())
            items << m_items.value(0).toString();
        m_items.finish();
        bool ran = true;
        for (const QString& item : items) {
            m_db.transaction();
            ran = rebuild(item) && ran;
            ran = m_db.commit() && ran;
        }
        return ran;
    }

private:
    bool exec(QSqlQuery& query, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        m_ran = query.exec() && m_ran;
        return m_ran;
    }

    bool rebuild(const QString& item)
    {
        m_ran = true;
        exec(m_setItem, {0.0, 0.0, 0.0, item});
        exec(m_clearPeriods, {item});
        exec(m_clearWarehouse, {item});
        exec(m_clearPacking, {item});
        exec(m_movements, {item, item});
        double qty = 0, amount = 0;
        while (m_movements.next()) {
            const int kind = m_movements.value(0).toInt();
            const double lineQty = m_movements.value(5).toDouble();
            const double sign = kind == 4 ? -1 : 1;
            const double value = kind == 4 && qty != 0 ? amount / qty * lineQty : m_movements.value(7).toDouble();
            qty += sign * lineQty;
            amount += sign * value;
            const QString wh = m_movements.value(3).toString(), unit = m_movements.value(6).toString();
            exec(m_setItem, {qty, qty != 0 ? amount / qty : 0.0, amount, item});
            exec(m_period, {sign * lineQty, sign * value, item, 1});
            exec(m_warehousePeriod, {sign * lineQty, sign * value, item, 1, wh, unit});
            exec(m_warehouse, {sign * lineQty, sign * value, item, wh, unit});
            exec(m_packing, {sign * lineQty, item, unit});
            if (kind == 4)
                exec(m_cost, {value, m_movements.value(8)});
        }
        m_movements.finish();
        exec(m_markSold, {item});
        return exec(m_requests, {item});
    }

    QSqlQuery m_items, m_movements, m_setItem, m_clearPeriods, m_clearWarehouse, m_clearPacking, m_period,
        m_warehousePeriod, m_warehouse, m_packing, m_cost, m_markSold, m_requests;
    QSqlDatabase m_db;
    bool m_ran = true;  // every statement of the item's rebuild ran
};

int queuedRequests(CZDataSource& db)
{
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ProcessStock")) ? rows.GetFieldValueInt("n") : 0;
}

// The queue worked off by `workers` workers at once, each on its own connection.
double drainSeconds(const ConnectionSpec& spec, int workers)
{
    return secondsOf([&] {
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w)
            threads.emplace_back([&spec] {
                CZDataSource db;
                if (!db.Connect(spec))
                    return;
                const std::atomic<bool> never{false};
                DrainStockQueue(db, never);
                db.Disconnect();
            });
        for (std::thread& thread : threads)
            thread.join();
    });
}

void BM_StockDrain(benchmark::State& state, const ConnectionSpec& spec, int workers)
{
    const bool sqlite = spec.engine == DbEngine::SQLite;
    if (sqlite && workers > 1) {
        state.SkipWithError("SQLite's writers take turns: one worker is measured");
        return;
    }
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    const LargeStockSize size;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeStock(db, size, &why)) {
        state.SkipWithError(qPrintable(why.isEmpty() ? db.lastError() : why));
        return;
    }
    const std::string name =
        std::string(sqlite ? "SQLite" : "PostgreSQL") + (workers > 1 ? ", two workers" : ", one worker");
    DrainFigures& figure = figures()[name];
    for (auto _ : state) {
        state.PauseTiming();
        QueueLargeStockRequests(db);
        figure.requests = queuedRequests(db);
        state.ResumeTiming();
        figure.drain.push_back(drainSeconds(spec, workers));
        state.PauseTiming();
        if (queuedRequests(db) != 0)
            state.SkipWithError("requests were left in the queue");
        QueueLargeStockRequests(db);
        BareRebuild bare(db.database());
        bool floorRan = false;
        figure.floor.push_back(secondsOf([&] { floorRan = bare.run(); }));
        if (!floorRan)
            state.SkipWithError("a floor statement failed");
        state.ResumeTiming();
    }
    db.Disconnect();
}

void BM_OneWorker(benchmark::State& state, const ConnectionSpec& spec) { BM_StockDrain(state, spec, 1); }
void BM_TwoWorkers(benchmark::State& state, const ConnectionSpec& spec) { BM_StockDrain(state, spec, 2); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir oneFolder, twoFolder;
    PostgresScratch onePostgres, twoPostgres;
    RegisterOnBothEngines("StockDrainOneWorker", BM_OneWorker, kRounds, oneFolder, onePostgres);
    if (twoPostgres.isValid())
        benchmark::RegisterBenchmark("StockDrainTwoWorkers/PostgreSQL", BM_TwoWorkers, twoPostgres.spec())
            ->Iterations(kRounds)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();

    std::printf("\nWorking off a month of stock requests (%d rounds each):\n", kRounds);
    for (const auto& [name, figure] : figures()) {
        const double drain = median(figure.drain), floor = median(figure.floor);
        if (drain <= 0 || floor <= 0)
            continue;
        std::printf("  %-26s %5d requests  drain %8.1f ms  %7.1f requests/s   floor %8.1f ms  %7.1f requests/s\n",
                    name.c_str(), figure.requests, drain * 1e3, figure.requests / drain, floor * 1e3,
                    figure.requests / floor);
        std::printf("  %-26s drain against the floor: ratio %.2f (target <= %.2f)\n", name.c_str(), drain / floor,
                    kTargetRatio);
    }
    benchmark::Shutdown();
    return 0;
}
