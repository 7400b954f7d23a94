// Saving the staff grid on the large generated company (1,000,000 bill lines, every bill
// of cashier K01) with one unused staff code removed: the whole save, in one transaction,
// with its check that the removed code is used nowhere (each column that holds staff
// codes), the table replaced and the user-log row. Measured on SQLite and on PostgreSQL
// when the POS_TEST_PG_* variables name a server.
//
// Beside it, the floor: the existence queries the check needs and nothing more, one per
// column that holds staff codes, prepared once as QSqlQuery statements and run with the
// removed code. Save and floor take turns; the removed staff member is put back between
// runs, untimed. The summary prints both medians, side by side: the floor leaves out the
// save's own writes, so it is no ratio's floor. Figures are printed, never asserted.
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
#include "masters/people/core/grid_master_tables.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"

namespace {

const int kRuns = Runs(10);
constexpr int kStaff = 50;
const QString kRemoved = QStringLiteral("X99");

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.items = 2000;
    size.barcodes = size.items;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 0;
    return size;
}

bool addStaff(CZDataSource& db, const QString& code)
{
    return db.Execute(QStringLiteral("INSERT INTO KXSale (Code, Name) VALUES (?, ?)"), {code, code + " name"}) == 1;
}

struct Figures {
    std::vector<double> work;
    std::vector<double> floor;
    int lines = 0;
};

void BM_StaffGridSave(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    app.UserCode = QStringLiteral("SA");
    app.companyConfig.LogBookUse = 1;
    CZDataSource& db = app.MainDataSource;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, companySize(), &why)) {
        state.SkipWithError(qPrintable(why + db.lastError()));
        return;
    }
    db.Execute(QStringLiteral("DELETE FROM KXSale"));
    for (int n = 1; n <= kStaff; ++n)
        addStaff(db, QStringLiteral("K%1").arg(n, 2, 10, QLatin1Char('0')));
    addStaff(db, kRemoved);
    GatherPlannerStatistics(db);

    std::vector<std::unique_ptr<QSqlQuery>> bare;
    for (const CCodeColumn& column : FindCodeOwner(QStringLiteral("KXSale"))->UsedIn) {
        auto query = std::make_unique<QSqlQuery>(db.database());
        query->setForwardOnly(true);
        if (!query->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(column.Table, column.Column)))
            qFatal("the floor's statement does not prepare for %s", qPrintable(column.Table));
        bare.push_back(std::move(query));
    }
    const auto floorRun = [&] {
        for (auto& query : bare) {
            query->bindValue(0, kRemoved);
            query->exec();
            benchmark::DoNotOptimize(query->next());
        }
    };

    Figures& figures = FiguresByEngine<Figures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    size_t turn = 0;
    for (auto _ : state) {
        QList<QStringList> lines;
        if (!LoadGridMaster(db, OfficerTable(), lines))
            qFatal("the staff do not load: %s", qPrintable(db.lastError()));
        lines.removeIf([](const QStringList& line) { return line.first() == kRemoved; });
        figures.lines = int(lines.size());
        const bool floorFirst = turn++ % 2 == 1;
        if (floorFirst)
            figures.floor.push_back(secondsOf(floorRun));
        figures.work.push_back(secondsOf([&] {
            const CGridMasterResult result = SaveGridMaster(db, OfficerTable(), lines, QStringLiteral("29000"));
            if (result.outcome != CGridMasterResult::Saved)
                qFatal("the staff grid was not saved: %s", qPrintable(result.Error + result.Code));
        }));
        if (!floorFirst)
            figures.floor.push_back(secondsOf(floorRun));
        addStaff(db, kRemoved);
    }
    bare.clear();  // their queries go before their connection
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const BothEnginesRun run = RunOnBothEngines(&argc, argv, "StaffGridSave", BM_StaffGridSave, kRuns);
    if (run.failed)
        return WorkFailed();
    std::printf(
        "\nSaving the staff grid with one unused code removed, over %d bill lines (%d runs; save and floor"
        " in turn):\n",
        companySize().billLines, kRuns);
    for (const auto& [engine, figures] : FiguresByEngine<Figures>()) {
        const double work = median(figures.work), floor = median(figures.floor);
        std::printf("  %-10s save of %d lines  median %8.1f ms   floor (existence queries) %8.1f ms\n", engine.c_str(),
                    figures.lines, work * 1e3, floor * 1e3);
    }
    if (!run.measuredPostgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    return 0;
}
