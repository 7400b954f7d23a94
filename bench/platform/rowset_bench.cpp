// What the database layer costs over a bare QSqlQuery on the same SQLite file: a
// 100,000-row result opened and read whole, and a single row found by its key. The layer
// buffers the result and reads through it; the bare query reads forward only. Both read
// every column of every row. The summary prints each pair and their ratio (target: the
// layer within 1.3 times the bare query). Each figure comes with the page faults per
// iteration: a buffered result takes fresh memory from the system when the heap gave the
// last one back, and on some virtual machines a page fault costs tens of microseconds.
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/db/zoledb.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 6;
const QString kAllRows = QStringLiteral("SELECT id, code, name, qty, price, sold FROM item");
const QString kOneRow = QStringLiteral("SELECT id, code, name, qty, price, sold FROM item WHERE id = ?");

// One company file with kRows rows, made once for every benchmark.
CZDataSource& company()
{
    static QTemporaryDir dir;
    static CZDataSource source;
    if (source.IsConnect())
        return source;
    ConnectionSpec spec;
    spec.fileOrHost = dir.filePath(QStringLiteral("bench.db"));
    if (!source.Connect(spec))
        qFatal("cannot open the benchmark database: %s", qPrintable(source.lastError()));
    source.Execute(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE, name TEXT, "
                                  "qty INTEGER, price REAL, sold DATE)"));
    CZTransaction fill(source);
    fill.StartTransaction();
    QSqlQuery insert(source.database());
    insert.prepare(QStringLiteral("INSERT INTO item (id, code, name, qty, price, sold) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int id = 1; id <= kRows; ++id) {
        insert.addBindValue(id);
        insert.addBindValue(QStringLiteral("C%1").arg(id, 6, 10, QLatin1Char('0')));
        insert.addBindValue(QString::fromUtf8("สินค้าทดสอบ %1").arg(id));
        insert.addBindValue(id % 50);
        insert.addBindValue(id * 1.25);
        insert.addBindValue(QDate(2024, 1, 1).addDays(id % 365).toString(Qt::ISODate));
        insert.exec();
    }
    if (!fill.Commit())
        qFatal("cannot fill the benchmark database: %s", qPrintable(source.lastError()));
    return source;
}

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Counts the page faults of the timed loop while it is alive.
class FaultCounter {
public:
    explicit FaultCounter(benchmark::State& state) : m_state(state), m_start(pageFaults()) {}
    ~FaultCounter()
    {
        m_state.counters["faults"] = benchmark::Counter(double(pageFaults() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long m_start;
};

int keyFor(int64_t iteration) { return int((iteration * 7919) % kRows) + 1; }

void BM_BareQuery_AllRows(benchmark::State& state)
{
    CZDataSource& source = company();
    FaultCounter faults(state);
    for (auto _ : state) {
        QSqlQuery query(source.database());
        query.setForwardOnly(true);
        query.exec(kAllRows);
        int rows = 0;
        while (query.next()) {
            for (int i = 0; i < kColumns; ++i)
                benchmark::DoNotOptimize(query.value(i));
            ++rows;
        }
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
}

void BM_Rowset_AllRows(benchmark::State& state)
{
    CZDataSource& source = company();
    FaultCounter faults(state);
    for (auto _ : state) {
        CZRowset rs(&source);
        rs.Open(kAllRows);
        if (rs.GetRecordCount() != kRows)
            state.SkipWithError("wrong row count");
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            for (int i = 0; i < kColumns; ++i)
                benchmark::DoNotOptimize(rs.value(i));
    }
}

void BM_BareQuery_KeyedRow(benchmark::State& state)
{
    CZDataSource& source = company();
    int64_t n = 0;
    FaultCounter faults(state);
    for (auto _ : state) {
        QSqlQuery query(source.database());
        query.setForwardOnly(true);
        query.prepare(kOneRow);
        query.addBindValue(keyFor(n++));
        query.exec();
        if (!query.next())
            state.SkipWithError("row not found");
        for (int i = 0; i < kColumns; ++i)
            benchmark::DoNotOptimize(query.value(i));
    }
}

void BM_Rowset_KeyedRow(benchmark::State& state)
{
    CZDataSource& source = company();
    CZRowset rs(&source);
    int64_t n = 0;
    FaultCounter faults(state);
    for (auto _ : state) {
        rs.Open(kOneRow, QVariantList{keyFor(n++)});
        if (rs.GetRecordCount() != 1)
            state.SkipWithError("row not found");
        for (int i = 0; i < kColumns; ++i)
            benchmark::DoNotOptimize(rs.value(i));
    }
}

// Each benchmark runs several times; the summary takes the fastest run of each, the figure
// least disturbed by whatever else the machine is doing.
constexpr int kRepetitions = 10;
BENCHMARK(BM_BareQuery_AllRows)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_Rowset_AllRows)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_BareQuery_KeyedRow)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_Rowset_KeyedRow)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Prints the usual table and keeps each benchmark's fastest time per iteration.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            Figure& figure = figures[run.run_name.function_name];
            if (figure.seconds > 0 && figure.seconds <= seconds)
                continue;
            figure.seconds = seconds;
            const auto faults = run.counters.find("faults");
            figure.faults = faults == run.counters.end() ? 0.0 : faults->second.value;
        }
    }

    void printRatio(const char* what, const std::string& bare, const std::string& layer) const
    {
        const auto b = figures.find(bare);
        const auto l = figures.find(layer);
        if (b == figures.end() || l == figures.end())
            return;
        std::printf("%-22s bare %10.1f us   layer %10.1f us   ratio %.2f (target <= 1.30)   page faults %.0f / %.0f\n",
                    what, b->second.seconds * 1e6, l->second.seconds * 1e6, l->second.seconds / b->second.seconds,
                    b->second.faults, l->second.faults);
    }

    struct Figure {
        double seconds = 0;
        double faults = 0;
    };
    std::map<std::string, Figure> figures;
};

}  // namespace

int main(int argc, char** argv)
{
    // Runs of the bare query and of the layer take turns, so that a change in the machine's
    // load falls on both alike; a flag given on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nThe layer against a bare QSqlQuery (SQLite, %d rows; fastest of %d runs):\n", kRows, kRepetitions);
    reporter.printRatio("open + read all rows", "BM_BareQuery_AllRows", "BM_Rowset_AllRows");
    reporter.printRatio("keyed single row", "BM_BareQuery_KeyedRow", "BM_Rowset_KeyedRow");
    benchmark::Shutdown();
    // Qt's table of connections goes with the static destructors: close ours before them.
    company().Disconnect();
    return 0;
}
