// The sales by hour of the day per cashier and date over the large company's year (a
// million bill lines in 200,000 bills of four cashiers; POS_BENCH_REPORT_LINES makes them
// fewer), 08:00 to 17:00: the report's one aggregate walked into its slot rows, into a
// sink that keeps nothing. Against it, the floor: the bare aggregate of the same counts
// and sums, read forward only. Report and floor take turns, five each, each going first
// in turn, on SQLite and, when a server is named, on PostgreSQL; the medians are printed,
// never asserted; the target line ends "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/support/large_company.h"
#include "bench/support/large_sales_time.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/program_texts.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/text_tables.h"
#include "platform/admin/company_schema.h"
#include "reports/sales/core/hour_slot_walk.h"

namespace {

const int kRuns = Runs(5);
constexpr int kStartHour = 8;
constexpr int kEndHour = 17;

class CCountingSink : public CReportRowSink {
public:
    void InsertRowData(int, QStringView text) override { benchmark::DoNotOptimize(text); }
    void InsertOwnerRowData(const CZRowset&, int) override {}
    void AddRow(const QString&, int, int, int) override { ++rows; }
    bool IsRunning() const override { return true; }
    long rows = 0;
};

// The program's texts, loaded once in main before anything is measured.
TextTables& programTexts()
{
    static TextTables texts;
    return texts;
}

ReportKeyText keys()
{
    return [](const QString& key) { return programTexts().GetText(key); };
}

BuiltHourSlotQuery reportQuery(DbEngine engine)
{
    HourSlotEntries entries;
    entries.startTime = QStringLiteral("08:00");
    entries.endTime = QStringLiteral("17:00");
    return BuildHourSlotQuery(HourSlotGrouping::ByDay, entries, {keys(), 2, 0, engine});
}

long runReport(CZDataSource& db)
{
    const BuiltHourSlotQuery query = reportQuery(db.engine());
    CZRowset rowset(&db);
    if (!rowset.OpenForward(query.statement.sql, query.statement.values))
        return -1;
    CCountingSink sink;
    CNameLookups names(db);
    names.Preload(HourSlotCashierNames());
    CHourSlotWalk walk(HourSlotGrouping::ByDay, query.startHour, query.endHour, 2, sink, names, keys());
    walk.Run(rowset);
    return sink.rows;
}

// The same counts and sums by cashier, date and slot, nothing more.
long bareAggregate(CZDataSource& db)
{
    const HourSlotExpression slot = HourSlotSql(kStartHour, kEndHour);
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT CashierCode, DocDate, ") + slot.sql +
                  QStringLiteral(" AS Slot, COUNT(*), SUM(NetDebtAmount) FROM KXArInvoice"
                                 " WHERE IsCancel = 0 AND PosStatus > 0 GROUP BY CashierCode, DocDate, 3"
                                 " ORDER BY DocDate, CashierCode, 3"));
    for (const QVariant& value : slot.values)
        query.addBindValue(value);
    if (!query.exec())
        return -1;
    long rows = 0;
    while (query.next()) {
        for (int c = 0; c < 5; ++c)
            benchmark::DoNotOptimize(query.value(c));
        ++rows;
    }
    return rows;
}

bool measure(const ConnectionSpec& spec, const char* engine)
{
    CZDataSource db;
    QString why;
    const LargeCompanySize size = BillLinesCompanySize();
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why) ||
        !SpreadLargeCompanyCashiers(db, &why)) {
        std::fprintf(stderr, "the company could not be made on %s: %s\n", engine, qPrintable(why));
        return false;
    }
    std::printf("company of %d bill lines over %d days, four cashiers (%s)\n", size.billLines, size.days, engine);
    std::vector<double> reports;
    std::vector<double> floors;
    long rows = 0;
    long floorRows = 0;
    // Each goes first in turn: the first read after the company was made pays for what the
    // server still settles on its new rows, and a loaded machine weighs on both alike.
    for (int run = 0; run < kRuns; ++run) {
        const auto timeFloor = [&] { floors.push_back(secondsOf([&] { floorRows = bareAggregate(db); })); };
        const auto timeReport = [&] { reports.push_back(secondsOf([&] { rows = runReport(db); })); };
        if (run % 2 == 0) {
            timeFloor();
            timeReport();
        } else {
            timeReport();
            timeFloor();
        }
    }
    if (rows < 0 || floorRows < 0) {
        std::fprintf(stderr, "the %s on %s failed\n", rows < 0 ? "report" : "floor", engine);
        return false;
    }
    const double report = percentile(reports, 0.5);
    const double floor = percentile(floors, 0.5);
    std::printf("report rows %ld from %ld aggregate rows\n", rows, floorRows);
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n",
                (QStringLiteral("hourly sales by day, ") + QLatin1String(engine)).toUtf8().constData(), report, floor,
                report / floor);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    if (!LoadProgramTexts(programTexts(), folder.path(), 0))
        return 1;
    ConnectionSpec sqlite;
    sqlite.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    bool ok = measure(sqlite, "SQLite");
    const PostgresScratch postgres;
    if (postgres.isValid())
        ok = measure(postgres.spec(), "PostgreSQL") && ok;
    return ok ? 0 : 1;
}
