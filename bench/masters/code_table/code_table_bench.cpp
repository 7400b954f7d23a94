// Saving a code table on a company with a year of bills (1,000,000 bill lines), measured
// on SQLite and on PostgreSQL when the POS_TEST_PG_* variables name a server: the units
// table saved with one unit renamed and one deleted, so the save first looks for both old
// codes in every column that holds units (the bill lines among them) and then writes the
// table line by line with its log row. Beside it, the floor: the bare existence queries of
// both codes, each prepared once and run with its value. Work and floor take turns. The
// summary prints the medians; its target line ends "ratio R (target <= T)": the save's
// median against the floor's. Figures are printed, never asserted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "masters/core/code_usage.h"
#include "masters/setup/core/code_tables.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"

namespace {

const int kRuns = Runs(10);
constexpr double kFloorRatio = 2.0;
const QString kUnits = QStringLiteral("KXItemUnit");

struct Figures {
    WorkAndFloorTimes times;
    int lines = 0;
    int billLines = 0;
};

// The existence queries of one code, each prepared once.
class BareUse {
public:
    BareUse(const QSqlDatabase& db, const QString& code) : m_code(code)
    {
        for (const CCodeColumn& column : FindCodeOwner(kUnits)->UsedIn) {
            auto query = std::make_unique<QSqlQuery>(db);
            query->setForwardOnly(true);
            if (!query->prepare(
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(column.Table, column.Column)))
                qFatal("the floor's statement does not prepare");
            m_queries.push_back(std::move(query));
        }
    }
    void run()
    {
        for (auto& query : m_queries) {
            query->bindValue(0, m_code);
            query->exec();
            if (query->next())
                return;
        }
    }

private:
    QString m_code;
    std::vector<std::unique_ptr<QSqlQuery>> m_queries;
};

void BM_CodeTableSave(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    app.UserCode = QStringLiteral("SA");
    app.companyConfig.LogBookUse = 1;
    QString why;
    LargeCompanySize size = BillLinesCompanySize();
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why) ||
        !GatherPlannerStatistics(db)) {
        state.SkipWithError(qPrintable(why + db.lastError()));
        return;
    }
    Figures& figures = FiguresByEngine<Figures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    CZRowset count(&db);
    count.Open(QStringLiteral("SELECT COUNT(*) FROM KXARInvoiceSub"));
    figures.billLines = count.GetFieldValueInt(1);

    int turn = 0;
    for (auto _ : state) {
        // Two units nobody uses, one to rename and one to delete.
        const QString renamed = QStringLiteral("ZR%1").arg(turn), erased = QStringLiteral("ZD%1").arg(turn);
        if (db.Execute(QStringLiteral("INSERT INTO KXItemUnit (Code, Name) VALUES (?, 'to rename'), (?, 'to erase')"),
                       {renamed, erased}) != 2)
            qFatal("the units to change: %s", qPrintable(db.lastError()));
        QList<CCodeLine> lines;
        LoadCodeTable(db, kUnits, lines);
        for (CCodeLine& line : lines) {
            if (line.Code == renamed)
                line.Code = QStringLiteral("ZN%1").arg(turn);
            else if (line.Code == erased)
                line.Code.clear();
        }
        figures.lines = int(lines.size());
        BareUse bareRenamed(db.database(), renamed), bareErased(db.database(), erased);
        const auto floor = [&] {
            return secondsOf([&] {
                bareRenamed.run();
                bareErased.run();
            });
        };
        const bool floorFirst = turn % 2 == 1;
        if (floorFirst)
            figures.times.floor.push_back(floor());
        figures.times.work.push_back(secondsOf([&] {
            if (!SaveCodeTable(db, kUnits, lines, QStringLiteral("bench"), 10024).Saved)
                qFatal("the save failed: %s", qPrintable(db.lastError()));
        }));
        if (!floorFirst)
            figures.times.floor.push_back(floor());
        ++turn;
    }
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const BothEnginesRun run = RunOnBothEngines(&argc, argv, "CodeTableSave", BM_CodeTableSave, kRuns);
    if (run.failed)
        return WorkFailed();
    std::printf("\nSaving the units table, one renamed and one deleted (%d runs; work and floor in turn):\n", kRuns);
    for (const auto& [engine, figures] : FiguresByEngine<Figures>()) {
        const double work = median(figures.times.work), floor = median(figures.times.floor);
        std::printf("  %-10s save median %8.1f ms   existence queries %8.1f ms   (%d lines, %d bill lines)\n",
                    engine.c_str(), work * 1e3, floor * 1e3, figures.lines, figures.billLines);
        if (floor > 0)
            std::printf("  %-10s save against the existence queries: ratio %.2f (target <= %.2f)\n", engine.c_str(),
                        work / floor, kFloorRatio);
    }
    if (!run.measuredPostgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    return 0;
}
