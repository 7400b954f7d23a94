// The report frame's grouped walk over the bill lines of the large generated company
// (100,000 items; 300,000 lines, POS_BENCH_FRAME_LINES changes it): grouped by item, each
// group headed by the item's name, which the report's statement joins in as the frame
// has it do (JoinReportNames), the amounts summed exactly, into a sink that keeps
// nothing. Against it, the floor: the bare statement that gives the same rows with the
// names joined in, walked forward only. Walk and floor take turns, three each, on SQLite
// and on PostgreSQL (a server named); the medians are printed, never asserted; the target
// line ends "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "platform/admin/company_schema.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/joined_names.h"

namespace {

const int kRuns = Runs(3);
const QString kLines = QStringLiteral(
    "SELECT ItemCode, DocNo, DocDate, Qty, Amount FROM KXARInvoiceSub ORDER BY ItemCode, DocNo, LineNumber");
const QString kFloor = QStringLiteral(
    "SELECT l.ItemCode, i.Name1, l.DocNo, l.DocDate, l.Qty, l.Amount FROM KXARInvoiceSub l "
    "LEFT JOIN KXItem i ON i.Code = l.ItemCode ORDER BY l.ItemCode, l.DocNo, l.LineNumber");

class CCountingSink : public CReportRowSink {
public:
    void InsertRowData(int, QStringView text) override { benchmark::DoNotOptimize(text); }
    void InsertOwnerRowData(const CZRowset&, int) override {}
    void AddRow(const QString&, int, int, int) override { ++rows; }
    bool IsRunning() const override { return true; }
    long rows = 0;
};

GroupedReport byItem()
{
    GroupedReport report;
    report.groups = {{QStringLiteral("ItemCode"),
                      true,
                      {QStringLiteral("KXItem"), QStringLiteral("Code"), QStringLiteral("Name1")},
                      {}}};
    report.details = {{QStringLiteral("DocNo"), 1},
                      {QStringLiteral("DocDate"), 2},
                      {QStringLiteral("Qty"), 3, true, true},
                      {QStringLiteral("Amount"), 4, true, true}};
    return report;
}

long walkReport(CZDataSource& db)
{
    // As the report frame runs it: the names its statement can take joined in, the names
    // left to look up read, then the rows opened.
    const NamesJoinedRun run = JoinReportNames({kLines, {}}, byItem());
    if (run.rows.groups.front().nameField.isEmpty()) {
        std::fprintf(stderr, "the report's statement did not take the names' join\n");
        return -1;
    }
    CNameLookups names(db);
    PreloadReportNames(run.rows, names);
    CZRowset rowset(&db);
    if (!rowset.OpenForward(run.statement.sql))
        return -1;
    CCountingSink sink;
    CGroupedWalk walk(run.rows, sink, names, [](const QString& key) { return key; });
    walk.Run(rowset);
    return sink.rows;
}

long bareWalk(CZDataSource& db)
{
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    if (!query.exec(kFloor))
        return -1;
    long rows = 0;
    while (query.next()) {
        for (int c = 0; c < 6; ++c)
            benchmark::DoNotOptimize(query.value(c));
        ++rows;
    }
    return rows;
}

int measure(const ConnectionSpec* server)
{
    LargeCompanySize size;
    size.barcodes = size.items;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 100;
    size.billLines = 300000;
    if (qEnvironmentVariableIsSet("POS_BENCH_FRAME_LINES"))
        size.billLines = qEnvironmentVariableIntValue("POS_BENCH_FRAME_LINES");

    QTemporaryDir folder;
    ConnectionSpec spec;
    if (server)
        spec = *server;
    else
        spec.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    CZDataSource db;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why)) {
        std::fprintf(stderr, "the company could not be made: %s\n", qPrintable(why));
        return 1;
    }
    std::printf("company of %d items and %d bill lines (%s)\n", size.items, size.billLines,
                server ? "PostgreSQL" : "SQLite");

    std::vector<double> walks;
    std::vector<double> floors;
    long rows = 0;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        floors.push_back(secondsOf([&] { floorsRan = bareWalk(db) >= 0 && floorsRan; }));
        walks.push_back(secondsOf([&] { rows = walkReport(db); }));
    }
    if (!RunSucceeded(floorsRan && rows >= 0))
        return 1;
    const double walk = percentile(walks, 0.5);
    const double floor = percentile(floors, 0.5);
    std::printf("report rows %ld\n", rows);
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "grouped walk with item names", walk,
                floor, walk / floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return MeasureOnEachEngine(measure);
}
