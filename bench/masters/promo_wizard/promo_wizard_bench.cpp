// The promotion price wizard on the large generated company (100,000 items with one
// price-list row each, 50,000 promotion prices), measured on SQLite and on PostgreSQL when
// the POS_TEST_PG_* variables name a server:
// - Process over every item (CPromoWizard::Process, no range), from the statement to the
//   candidates made, beside its floor: the one statement of the price rows with their
//   items and the existence test joined in, prepared once as a QSqlQuery, every column of
//   every row read. Work and floor take turns. Target: at most 2 times the floor.
// - Saving 10,000 ticked candidates in one transaction: the time is printed.
// Figures are printed, never asserted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "masters/prices/core/promo_wizard.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"

namespace {

const int kRuns = Runs(5);
constexpr double kTargetRatio = 2.0;
const int kSavedCandidates = Sized(10000, 100);

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.barcodes = size.items;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 0;
    size.billLines = 0;
    return size;
}

// A month from the generated promotions' first day, quantities 1 to 99999, level 1 less 10%.
CPromoWizardConditions everyItem(const LargeCompanySize& size)
{
    CPromoWizardConditions conditions;
    conditions.FromDate = size.firstDay.toString(QStringLiteral("dd/MM/yyyy"));
    conditions.ToDate = size.firstDay.addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    conditions.FromQty = QStringLiteral("1");
    conditions.ToQty = QStringLiteral("99999");
    conditions.Adjust = kAdjustMinus;
    conditions.Ratio = QStringLiteral("10%");
    return conditions;
}

// The bare statement Process needs, with its values.
const QString kFloor = QStringLiteral(
    "SELECT p.ItemCode, p.UnitCode, p.BarCode, p.SalePrice1 AS LevelPrice,"
    " CASE WHEN EXISTS (SELECT 1 FROM TRMPromoPrice s WHERE s.ItemCode = p.ItemCode"
    " AND s.UnitCode = p.UnitCode AND COALESCE(s.BarCode, '') = COALESCE(p.BarCode, '')"
    " AND s.FromQty = ? AND s.ToQty = ? AND s.FromDate = ? AND s.ToDate = ?"
    " AND COALESCE(s.FromARGroup, '') = COALESCE(?, '') AND COALESCE(s.ToARGroup, '') = COALESCE(?, ''))"
    " THEN 1 ELSE 0 END"
    " AS Stored FROM TRMPriceList p INNER JOIN KXItem i ON i.Code = p.ItemCode"
    " WHERE (i.PromoType = 0 OR i.PromoType = 1) ORDER BY p.RowOrder");

int runFloor(QSqlQuery& query, const QVariantList& values)
{
    for (int n = 0; n < values.size(); ++n)
        query.bindValue(n, values.at(n));
    query.exec();
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
        ++rows;
    }
    return rows;
}

struct Figures {
    WorkAndFloorTimes process;
    std::vector<double> save;
    int candidates = 0;
    int floorRows = 0;
};

void BM_PromoWizard(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    const LargeCompanySize size = companySize();
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why) ||
        !GatherPlannerStatistics(db)) {
        state.SkipWithError(qPrintable(why + db.lastError()));
        return;
    }
    db.SetYearType(YearCommon);
    CPromoWizardSettings settings;
    settings.YearType = YearCommon;
    settings.AfterDecimalMode = 0;
    const CPromoWizardConditions conditions = everyItem(size);
    const QVariantList floorValues{1.0, 99999.0, size.firstDay, size.firstDay.addDays(30), QString(), QString()};
    QSqlQuery floor(db.database());
    floor.setForwardOnly(true);
    if (!floor.prepare(kFloor))
        qFatal("the floor's statement does not prepare: %s", qPrintable(floor.lastError().text()));

    Figures& figures = FiguresByEngine<Figures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    CPromoWizard wizard(db, settings);
    CPromoRun run;
    QList<CPromoCandidate> candidates;
    size_t turn = 0;
    for (auto _ : state) {
        const auto work = [&] {
            figures.process.work.push_back(secondsOf([&] {
                CPromoProcessResult result = wizard.Process(conditions, [](int) { return true; });
                run = result.Run;
                candidates = std::move(result.Candidates);
            }));
            figures.candidates = int(candidates.size());
        };
        const auto bare = [&] {
            figures.process.floor.push_back(secondsOf([&] { figures.floorRows = runFloor(floor, floorValues); }));
        };
        if (turn++ % 2 == 1) {
            bare();
            work();
        } else {
            work();
            bare();
        }
    }
    // The save, once per engine: the first candidates ticked, the rest not.
    for (int n = 0; n < candidates.size(); ++n)
        candidates[n].Ticked = n < kSavedCandidates;
    QString error;
    figures.save.push_back(secondsOf([&] {
        if (!wizard.SavePromoPrices(run, candidates, QStringLiteral("bench"), &error))
            qFatal("the save failed: %s", qPrintable(error));
    }));
    floor.finish();
    floor = QSqlQuery();
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const BothEnginesRun run = RunOnBothEngines(&argc, argv, "PromoWizard", BM_PromoWizard, kRuns);
    if (run.failed)
        return WorkFailed();
    std::printf("\nThe promotion price wizard on the large company (%d runs; work and floor in turn):\n", kRuns);
    for (const auto& [engine, figures] : FiguresByEngine<Figures>()) {
        const double work = median(figures.process.work), floor = median(figures.process.floor);
        std::printf("  %-10s Process, every item    median %8.1f ms   floor %8.1f ms   (%d candidates, %d rows)\n",
                    engine.c_str(), work * 1e3, floor * 1e3, figures.candidates, figures.floorRows);
        if (floor > 0)
            std::printf("  %-10s Process against the floor: ratio %.2f (target <= %.2f)\n", engine.c_str(),
                        work / floor, kTargetRatio);
        const double save = median(figures.save);
        std::printf("  %-10s saving %d ticked candidates: %.2f s\n", engine.c_str(), kSavedCandidates, save);
    }
    if (!run.measuredPostgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    return 0;
}
