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
// Both sides read every column of every row. The two sides of each comparison take turns
// in rounds: a block of runs of one side, then a block of the other, the first of the two
// changing every round, so that both meet the same load of the machine and the same state
// of the caches (a change of either between rounds falls on both alike, not on the side
// that happened to run then). The summary prints, per run, the median block of each side,
// and each side's first block apart (the first blocks of a comparison run cold: caches
// empty, memory not yet taken). Each target is the ratio of the medians, layer over bare.
// Beside the times: the page faults per run (a buffered result takes fresh memory from the
// system when the heap gave the last one back, and on some virtual machines a page fault
// costs tens of microseconds), and the statements the layer prepared per run.
#include <benchmark/benchmark.h>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kColumns = 6;
const QString kAllRows = QStringLiteral("SELECT id, code, name, qty, price, sold FROM item");
const QString kOneRow = QStringLiteral("SELECT id, code, name, qty, price, sold FROM item WHERE id = ?");

// One database the benchmarks read: the item table and two connections to it, one with
// the statement cache and one without.
struct BenchDatabase {
    const char* engine = "";
    int rows = 0;
    int keyedBlock = 0;   // runs in a block of the single-row comparisons
    int keyedRounds = 0;  // and their rounds
    CZDataSource source;
    CZDataSource uncached;
    std::optional<QSqlQuery> bareOneRow;  // prepared once; goes before source
};

// Rounds of the comparisons of whole results, one run a block.
const int kResultRounds = Runs(100);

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

int keyFor(int64_t iteration, int rows) { return int((iteration * 7919) % rows) + 1; }

bool readForward(QSqlQuery& query, int expectedRows)
{
    int rows = 0;
    while (query.next()) {
        for (int i = 0; i < kColumns; ++i)
            benchmark::DoNotOptimize(query.value(i));
        ++rows;
    }
    return rows == expectedRows;
}

bool readRowset(CZRowset& rs, int expectedRows)
{
    if (rs.GetRecordCount() != expectedRows)
        return false;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        for (int i = 0; i < kColumns; ++i)
            benchmark::DoNotOptimize(rs.value(i));
    return true;
}

// One run of one side of a comparison; false when its result had the wrong number of rows.
using Side = std::function<bool()>;

Side bareAllRows(BenchDatabase& db)
{
    return [&db] {
        QSqlQuery query(db.source.database());
        query.setForwardOnly(true);
        query.exec(kAllRows);
        return readForward(query, db.rows);
    };
}

Side layerAllRows(BenchDatabase& db)
{
    return [&db] {
        CZRowset rs(&db.source);
        rs.Open(kAllRows);
        return readRowset(rs, db.rows);
    };
}

Side layerForwardRows(BenchDatabase& db)
{
    return [&db] {
        CZRowset rs(&db.source);
        rs.OpenForward(kAllRows);
        int rows = 0;
        for (; !rs.IsEOF(); rs.FetchRow(), ++rows)
            for (int i = 0; i < kColumns; ++i)
                benchmark::DoNotOptimize(rs.value(i));
        return rows == db.rows;
    };
}

// The keyed statement prepared once on the connection, bound and run again and again.
Side bareRepeated(BenchDatabase& db)
{
    db.bareOneRow.emplace(db.source.database());
    db.bareOneRow->setForwardOnly(true);
    db.bareOneRow->prepare(kOneRow);
    return [&db, key = int64_t(0)]() mutable {
        QSqlQuery& query = *db.bareOneRow;
        query.addBindValue(keyFor(key++, db.rows));
        query.exec();
        return readForward(query, 1);
    };
}

Side barePreparedEachRun(BenchDatabase& db)
{
    return [&db, key = int64_t(0)]() mutable {
        QSqlQuery query(db.source.database());
        query.setForwardOnly(true);
        query.prepare(kOneRow);
        query.addBindValue(keyFor(key++, db.rows));
        query.exec();
        return readForward(query, 1);
    };
}

// The layer's run of the keyed statement on a connection with its statement cache or
// without: one rowset opened again and again.
Side layerRepeated(CZDataSource& source, int rows)
{
    return [rs = std::make_shared<CZRowset>(&source), rows, key = int64_t(0)]() mutable {
        rs->Open(kOneRow, QVariantList{keyFor(key++, rows)});
        return readRowset(*rs, 1);
    };
}

// A block of runs of one side: the seconds, page faults and statements the layer prepared,
// each per run.
struct Figure {
    double seconds = 0;
    double faults = 0;
    double prepares = 0;
};

// The bare query and the layer compared, with the blocks each ran.
struct Comparison {
    std::string what;
    double target = 0;
    int block = 1;  // runs a block
    Side bare;
    Side layer;
    const CZDataSource* layerSource = nullptr;  // whose prepares are counted
    std::vector<Figure> bareBlocks;
    std::vector<Figure> layerBlocks;
};

Figure timeBlock(const Side& side, int runs, const CZDataSource* layer, bool* right)
{
    const long faults = pageFaults();
    const std::int64_t prepares = layer ? layer->PrepareCount() : 0;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < runs; ++n)
        *right = side() && *right;
    const double seconds = secondsSince(start);
    return {seconds / runs, double(pageFaults() - faults) / runs,
            layer ? double(layer->PrepareCount() - prepares) / runs : 0.0};
}

// One round an iteration: a block of each side, the bare one first every other round.
void BM_Compare(benchmark::State& state, Comparison* compared)
{
    int64_t round = 0;
    for (auto _ : state) {
        bool right = true;
        const bool bareFirst = round++ % 2 == 0;
        for (const bool bare : {bareFirst, !bareFirst}) {
            if (bare)
                compared->bareBlocks.push_back(timeBlock(compared->bare, compared->block, nullptr, &right));
            else
                compared->layerBlocks.push_back(
                    timeBlock(compared->layer, compared->block, compared->layerSource, &right));
        }
        if (!right) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}

// The median block, by time, with the counters of that block.
Figure medianBlock(std::vector<Figure> blocks)
{
    std::sort(blocks.begin(), blocks.end(), [](const Figure& a, const Figure& b) { return a.seconds < b.seconds; });
    return blocks[blocks.size() / 2];
}

void printComparison(const Comparison& compared)
{
    if (compared.bareBlocks.empty() || compared.layerBlocks.empty())
        return;
    const Figure bare = medianBlock(compared.bareBlocks), layer = medianBlock(compared.layerBlocks);
    const Figure bareFirst = compared.bareBlocks.front(), layerFirst = compared.layerBlocks.front();
    std::printf("%-46s bare %9.1f us   layer %9.1f us   ratio %.2f (target <= %.2f)\n", compared.what.c_str(),
                bare.seconds * 1e6, layer.seconds * 1e6, layer.seconds / bare.seconds, compared.target);
    std::printf("%-46s bare %9.1f us   layer %9.1f us   page faults %.1f / %.1f, layer prepares %.4f per run\n",
                "    first block (cold)", bareFirst.seconds * 1e6, layerFirst.seconds * 1e6, bareFirst.faults,
                layerFirst.faults, layerFirst.prepares);
}

void printGain(const std::string& what, const Comparison& cached, const Comparison& uncached)
{
    if (cached.layerBlocks.empty() || uncached.layerBlocks.empty())
        return;
    const double with = medianBlock(cached.layerBlocks).seconds, without = medianBlock(uncached.layerBlocks).seconds;
    std::printf("%-46s %9.1f us with it, %9.1f us without: %.2f times as fast\n", what.c_str(), with * 1e6,
                without * 1e6, without / with);
}

// Every comparison, registered in the order they run: the bare query and the layer in
// rounds of a block of runs each.
struct Comparisons {
    std::vector<std::unique_ptr<Comparison>> all;

    Comparison& add(const std::string& name, std::string what, double target, int block, int rounds, Side bare,
                    Side layer, const CZDataSource* layerSource)
    {
        all.push_back(std::make_unique<Comparison>(
            Comparison{std::move(what), target, block, std::move(bare), std::move(layer), layerSource, {}, {}}));
        benchmark::RegisterBenchmark(name.c_str(), BM_Compare, all.back().get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(rounds);
        return *all.back();
    }
};

struct KeyedComparisons {
    Comparison* repeated = nullptr;
    Comparison* preparedEachRun = nullptr;
};

Comparison& addForwardRows(Comparisons& comparisons, BenchDatabase& db)
{
    const std::string engine = db.engine;
    return comparisons.add("AllRows/" + engine + "/forward",
                           "forward walk of all rows, " + engine + ", " + std::to_string(db.rows) + " rows", 1.15, 1,
                           kResultRounds, bareAllRows(db), layerForwardRows(db), &db.source);
}

KeyedComparisons addKeyedRows(Comparisons& comparisons, BenchDatabase& db)
{
    const std::string engine = db.engine;
    KeyedComparisons keyed;
    keyed.repeated =
        &comparisons.add("Repeated/" + engine, "repeated statement, keyed row, " + engine, 1.10, db.keyedBlock,
                         db.keyedRounds, bareRepeated(db), layerRepeated(db.source, db.rows), &db.source);
    keyed.preparedEachRun =
        &comparisons.add("PreparedEachRun/" + engine, "prepared each run, keyed row, " + engine, 1.30, db.keyedBlock,
                         db.keyedRounds, barePreparedEachRun(db), layerRepeated(db.uncached, db.rows), &db.uncached);
    return keyed;
}

void printKeyedRows(const KeyedComparisons& keyed, const std::string& engine)
{
    printComparison(*keyed.repeated);
    printComparison(*keyed.preparedEachRun);
    printGain("statement cache, keyed row, " + engine, *keyed.repeated, *keyed.preparedEachRun);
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
    sqlite->keyedBlock = Sized(1000, 10);
    sqlite->keyedRounds = Runs(200);
    if (!makeItems(*sqlite, sqliteSpec))
        qFatal("cannot make the SQLite benchmark database: %s", qPrintable(sqlite->source.lastError()));
    // A server answers a statement in tens of microseconds: fewer rows and runs do.
    PostgresScratch server;
    auto postgres = std::make_unique<BenchDatabase>();
    postgres->engine = "PostgreSQL";
    postgres->rows = Sized(10000, 1000);
    postgres->keyedBlock = Sized(500, 10);
    postgres->keyedRounds = Runs(100);
    const bool onPostgres = server.isValid() && makeItems(*postgres, server.spec());
    if (server.isValid() && !onPostgres)
        qFatal("cannot make the PostgreSQL benchmark database: %s", qPrintable(postgres->source.lastError()));

    Comparisons comparisons;
    const Comparison& allRows = comparisons.add(
        "AllRows/SQLite/buffered", "open + read all rows, SQLite, " + std::to_string(sqlite->rows) + " rows", 1.30, 1,
        kResultRounds, bareAllRows(*sqlite), layerAllRows(*sqlite), &sqlite->source);
    const Comparison& forward = addForwardRows(comparisons, *sqlite);
    const KeyedComparisons keyed = addKeyedRows(comparisons, *sqlite);
    const Comparison* serverForward = nullptr;
    KeyedComparisons serverKeyed;
    if (onPostgres) {
        serverForward = &addForwardRows(comparisons, *postgres);
        serverKeyed = addKeyedRows(comparisons, *postgres);
    }

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    std::printf(
        "\nThe layer against a bare QSqlQuery (per run, the median block of each side, taking turns; the "
        "first block apart):\n");
    printComparison(allRows);
    printComparison(forward);
    printKeyedRows(keyed, sqlite->engine);
    if (onPostgres) {
        printComparison(*serverForward);
        printKeyedRows(serverKeyed, postgres->engine);
    } else
        std::printf("PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    // Qt's table of connections goes with the static destructors: close ours before them.
    comparisons.all.clear();
    postgres.reset();
    sqlite.reset();
    return 0;
}
