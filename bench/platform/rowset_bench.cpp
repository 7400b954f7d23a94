// What the database layer costs over a bare QSqlQuery on the same database:
// - a 100,000-row result opened and read whole (SQLite). The layer buffers the result and
//   reads through it; the bare query reads forward only.
// - the same result walked forward by the layer (OpenForward), which holds one row at a
//   time as the bare query does; on PostgreSQL too, with 10,000 rows.
// - one statement run again and again, each time for the single row of another key, on
//   SQLite and on PostgreSQL when the POS_TEST_PG_* variables name a server. The layer
//   keeps the statement prepared on its connection; the bare query is prepared once and
//   reused the same way.
// - the same statement prepared afresh on every run: the bare query against the layer with
//   its statement cache off (what every statement cost the layer before it kept them).
// Both sides read every column of every row. Each benchmark runs a fixed number of
// iterations ten times, with no warm-up before the first: the summary prints the median
// run, and the first run (cold: caches empty, memory not yet taken) apart. Each target is
// the ratio of the medians, layer over bare. Beside the times: the page faults per
// iteration (a buffered result takes fresh memory from the system when the heap gave the
// last one back, and on some virtual machines a page fault costs tens of microseconds),
// and the statements the layer prepared per iteration.
#include <benchmark/benchmark.h>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kColumns = 6;
const int kRepetitions = Runs(10);
const QString kAllRows = QStringLiteral("SELECT id, code, name, qty, price, sold FROM item");
const QString kOneRow = QStringLiteral("SELECT id, code, name, qty, price, sold FROM item WHERE id = ?");

// One database the benchmarks read: the item table and two connections to it, one with
// the statement cache and one without.
struct BenchDatabase {
    const char* engine = "";
    int rows = 0;
    int repeatedRuns = 0;  // iterations of the benchmarks of single rows
    CZDataSource source;
    CZDataSource uncached;
    std::optional<QSqlQuery> bareOneRow;  // prepared once, on the first run; goes before source
};

bool makeItems(BenchDatabase& db, const ConnectionSpec& spec)
{
    const bool sqlite = spec.engine == DbEngine::SQLite;
    if (!db.source.Connect(spec) || !db.uncached.Connect(spec))
        return false;
    db.uncached.SetStatementCacheCapacity(0);
    db.source.Execute(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, code %1, name TEXT, qty INTEGER, "
                                     "price %2, sold DATE)")
                          .arg(sqlite ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("citext"),
                               sqlite ? QStringLiteral("REAL") : QStringLiteral("NUMERIC(18,4)")));
    CZTransaction fill(db.source);
    fill.StartTransaction();
    const QString insert =
        QStringLiteral("INSERT INTO item (id, code, name, qty, price, sold) VALUES (?, ?, ?, ?, ?, ?)");
    for (int id = 1; id <= db.rows; ++id)
        fill.Execute(insert, {id, QStringLiteral("C%1").arg(id, 6, 10, QLatin1Char('0')),
                              QString::fromUtf8("สินค้าทดสอบ %1").arg(id), id % 50, id * 1.25,
                              QDate(2024, 1, 1).addDays(id % 365)});
    return fill.Commit();
}

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Counts the page faults of the timed loop, and the statements prepared through the data
// source, while it is alive.
class LoopCounters {
public:
    LoopCounters(benchmark::State& state, const CZDataSource* layer)
        : m_state(state), m_layer(layer), m_faults(pageFaults()), m_prepares(layer ? layer->PrepareCount() : 0)
    {
    }
    ~LoopCounters()
    {
        const auto perIteration = benchmark::Counter::kAvgIterations;
        m_state.counters["faults"] = benchmark::Counter(double(pageFaults() - m_faults), perIteration);
        if (m_layer)
            m_state.counters["prepares"] =
                benchmark::Counter(double(m_layer->PrepareCount() - m_prepares), perIteration);
    }

private:
    benchmark::State& m_state;
    const CZDataSource* m_layer;
    long m_faults;
    std::int64_t m_prepares;
};

int keyFor(int64_t iteration, int rows) { return int((iteration * 7919) % rows) + 1; }

void readForward(benchmark::State& state, QSqlQuery& query, int expectedRows)
{
    int rows = 0;
    while (query.next()) {
        for (int i = 0; i < kColumns; ++i)
            benchmark::DoNotOptimize(query.value(i));
        ++rows;
    }
    if (rows != expectedRows)
        state.SkipWithError("wrong row count");
}

void readRowset(benchmark::State& state, CZRowset& rs, int expectedRows)
{
    if (rs.GetRecordCount() != expectedRows)
        state.SkipWithError("wrong row count");
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        for (int i = 0; i < kColumns; ++i)
            benchmark::DoNotOptimize(rs.value(i));
}

void BM_BareAllRows(benchmark::State& state, BenchDatabase* db)
{
    LoopCounters counters(state, nullptr);
    for (auto _ : state) {
        QSqlQuery query(db->source.database());
        query.setForwardOnly(true);
        query.exec(kAllRows);
        readForward(state, query, db->rows);
    }
}

void BM_LayerAllRows(benchmark::State& state, BenchDatabase* db)
{
    LoopCounters counters(state, &db->source);
    for (auto _ : state) {
        CZRowset rs(&db->source);
        rs.Open(kAllRows);
        readRowset(state, rs, db->rows);
    }
}

void BM_LayerForwardRows(benchmark::State& state, BenchDatabase* db)
{
    LoopCounters counters(state, &db->source);
    for (auto _ : state) {
        CZRowset rs(&db->source);
        rs.OpenForward(kAllRows);
        int rows = 0;
        for (; !rs.IsEOF(); rs.FetchRow(), ++rows)
            for (int i = 0; i < kColumns; ++i)
                benchmark::DoNotOptimize(rs.value(i));
        if (rows != db->rows)
            state.SkipWithError("wrong row count");
    }
}

void BM_BareRepeated(benchmark::State& state, BenchDatabase* db)
{
    if (!db->bareOneRow) {
        db->bareOneRow.emplace(db->source.database());
        db->bareOneRow->setForwardOnly(true);
        db->bareOneRow->prepare(kOneRow);
    }
    QSqlQuery& query = *db->bareOneRow;
    int64_t n = 0;
    LoopCounters counters(state, nullptr);
    for (auto _ : state) {
        query.addBindValue(keyFor(n++, db->rows));
        query.exec();
        readForward(state, query, 1);
    }
}

void BM_BarePreparedEachRun(benchmark::State& state, BenchDatabase* db)
{
    int64_t n = 0;
    LoopCounters counters(state, nullptr);
    for (auto _ : state) {
        QSqlQuery query(db->source.database());
        query.setForwardOnly(true);
        query.prepare(kOneRow);
        query.addBindValue(keyFor(n++, db->rows));
        query.exec();
        readForward(state, query, 1);
    }
}

void layerRepeated(benchmark::State& state, CZDataSource& source, int rows)
{
    CZRowset rs(&source);
    int64_t n = 0;
    LoopCounters counters(state, &source);
    for (auto _ : state) {
        rs.Open(kOneRow, QVariantList{keyFor(n++, rows)});
        readRowset(state, rs, 1);
    }
}

void BM_LayerRepeated(benchmark::State& state, BenchDatabase* db) { layerRepeated(state, db->source, db->rows); }

void BM_LayerUncached(benchmark::State& state, BenchDatabase* db) { layerRepeated(state, db->uncached, db->rows); }

// One run of a benchmark: its time and counters per iteration.
struct Figure {
    double seconds = 0;
    double faults = 0;
    double prepares = 0;
};

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name)
{
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

// Prints the usual table and keeps every run of each benchmark in the order they ran.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_runs[run.run_name.function_name].push_back({run.real_accumulated_time / double(run.iterations),
                                                              counter(run, "faults"), counter(run, "prepares")});
    }

    // The median run: by time, with the counters of that run.
    std::optional<Figure> median(const std::string& name) const
    {
        const auto found = m_runs.find(name);
        if (found == m_runs.end() || found->second.empty())
            return std::nullopt;
        std::vector<Figure> sorted = found->second;
        std::sort(sorted.begin(), sorted.end(), [](const Figure& a, const Figure& b) { return a.seconds < b.seconds; });
        return sorted[sorted.size() / 2];
    }

    std::optional<Figure> first(const std::string& name) const
    {
        const auto found = m_runs.find(name);
        if (found == m_runs.end() || found->second.empty())
            return std::nullopt;
        return found->second.front();
    }

    void printPair(const std::string& what, const std::string& bare, const std::string& layer, double target) const
    {
        const auto b = median(bare), l = median(layer), bFirst = first(bare), lFirst = first(layer);
        if (!b || !l)
            return;
        std::printf("%-46s bare %9.1f us   layer %9.1f us   ratio %.2f (target <= %.2f)\n", what.c_str(),
                    b->seconds * 1e6, l->seconds * 1e6, l->seconds / b->seconds, target);
        std::printf("%-46s bare %9.1f us   layer %9.1f us   page faults %.1f / %.1f, layer prepares %.4f per run\n",
                    "    first run (cold)", bFirst->seconds * 1e6, lFirst->seconds * 1e6, bFirst->faults,
                    lFirst->faults, lFirst->prepares);
    }

    void printGain(const std::string& what, const std::string& cached, const std::string& uncached) const
    {
        const auto c = median(cached), u = median(uncached);
        if (c && u)
            std::printf("%-46s %9.1f us with it, %9.1f us without: %.2f times as fast\n", what.c_str(),
                        c->seconds * 1e6, u->seconds * 1e6, u->seconds / c->seconds);
    }

private:
    std::map<std::string, std::vector<Figure>> m_runs;
};

void registerForwardRows(BenchDatabase& db)
{
    const std::string engine = db.engine;
    for (const auto& [name, function] : {std::pair{"AllRows/" + engine + "/bare", &BM_BareAllRows},
                                         std::pair{"AllRows/" + engine + "/forward", &BM_LayerForwardRows}})
        benchmark::RegisterBenchmark(name.c_str(), function, &db)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(Runs(10))
            ->Repetitions(kRepetitions);
}

void printForwardRows(const SummaryReporter& reporter, const BenchDatabase& db)
{
    const std::string engine = db.engine;
    reporter.printPair("forward walk of all rows, " + engine + ", " + std::to_string(db.rows) + " rows",
                       "AllRows/" + engine + "/bare", "AllRows/" + engine + "/forward", 1.15);
}

void registerSingleRows(BenchDatabase& db)
{
    const std::string engine = db.engine;
    const auto add = [&](const std::string& name, void (*function)(benchmark::State&, BenchDatabase*)) {
        benchmark::RegisterBenchmark(name.c_str(), function, &db)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(db.repeatedRuns)
            ->Repetitions(kRepetitions);
    };
    add("Repeated/" + engine + "/bare", BM_BareRepeated);
    add("Repeated/" + engine + "/layer", BM_LayerRepeated);
    add("PreparedEachRun/" + engine + "/bare", BM_BarePreparedEachRun);
    add("PreparedEachRun/" + engine + "/layer", BM_LayerUncached);
}

void printSingleRows(const SummaryReporter& reporter, const BenchDatabase& db)
{
    const std::string engine = db.engine;
    reporter.printPair("repeated statement, keyed row, " + engine, "Repeated/" + engine + "/bare",
                       "Repeated/" + engine + "/layer", 1.10);
    reporter.printPair("prepared each run, keyed row, " + engine, "PreparedEachRun/" + engine + "/bare",
                       "PreparedEachRun/" + engine + "/layer", 1.30);
    reporter.printGain("statement cache, keyed row, " + engine, "Repeated/" + engine + "/layer",
                       "PreparedEachRun/" + engine + "/layer");
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    ConnectionSpec sqliteSpec;
    sqliteSpec.fileOrHost = folder.filePath(QStringLiteral("bench.db"));
    auto sqlite = std::make_unique<BenchDatabase>();
    sqlite->engine = "SQLite";
    sqlite->rows = Sized(100000, 1000);
    sqlite->repeatedRuns = Sized(20000, 10);
    if (!makeItems(*sqlite, sqliteSpec))
        qFatal("cannot make the SQLite benchmark database: %s", qPrintable(sqlite->source.lastError()));
    // A server answers a statement in tens of microseconds: fewer rows and runs do.
    PostgresScratch server;
    auto postgres = std::make_unique<BenchDatabase>();
    postgres->engine = "PostgreSQL";
    postgres->rows = Sized(10000, 1000);
    postgres->repeatedRuns = Sized(5000, 10);
    const bool onPostgres = server.isValid() && makeItems(*postgres, server.spec());
    if (server.isValid() && !onPostgres)
        qFatal("cannot make the PostgreSQL benchmark database: %s", qPrintable(postgres->source.lastError()));

    registerForwardRows(*sqlite);
    benchmark::RegisterBenchmark("AllRows/SQLite/layer", BM_LayerAllRows, sqlite.get())
        ->Unit(benchmark::kMillisecond)
        ->Iterations(Runs(10))
        ->Repetitions(kRepetitions);
    registerSingleRows(*sqlite);
    if (onPostgres) {
        registerForwardRows(*postgres);
        registerSingleRows(*postgres);
    }

    // Runs of the bare query and of the layer take turns, so that a change in the machine's
    // load falls on both alike; a flag given on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nThe layer against a bare QSqlQuery (median of %d runs; the first run apart):\n", kRepetitions);
    reporter.printPair("open + read all rows, SQLite, 100000 rows", "AllRows/SQLite/bare", "AllRows/SQLite/layer",
                       1.30);
    printForwardRows(reporter, *sqlite);
    printSingleRows(reporter, *sqlite);
    if (onPostgres) {
        printForwardRows(reporter, *postgres);
        printSingleRows(reporter, *postgres);
    } else
        std::printf("PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    // Qt's table of connections goes with the static destructors: close ours before them.
    postgres.reset();
    sqlite.reset();
    return 0;
}
