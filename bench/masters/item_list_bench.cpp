// The item lists on the large generated company (100,000 items), measured on SQLite and
// on PostgreSQL when the POS_TEST_PG_* variables name a server:
// - the item list every item lookup opens (CExZList::Browse2 on "ItemTransConfig"), from
//   the statement to the list filled and a row chosen;
// - the item search's "Process" (CDlgItemSearch::SearchItems) with no filter, and with
//   one item group (a twentieth of the items), from the statement to the list filled.
// Beside each, the floor: its bare statement, prepared once as a QSqlQuery, run with the
// same values and every column of every row read. Work and floor take turns. The summary
// prints the medians; its target lines end "ratio R (target <= T)": each median against
// the floor's (at most 2). Figures are printed, never asserted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "masters/setup/screens/dlg_item_search.h"
#include "platform/admin/company_schema.h"
#include "platform/core/list_config.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"

namespace {

const int kRuns = Runs(10);
constexpr double kTargetRatio = 2.0;
const QString kItemList = QStringLiteral("ItemTransConfig");
const QString kOneGroup = QStringLiteral("07");

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.barcodes = size.items;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 0;
    size.billLines = 0;
    return size;
}

enum Case { kBrowse, kSearchAll, kSearchGroup, kCaseCount };
const char* const kCaseNames[kCaseCount] = {"item list (Browse2)", "search, no filter", "search, one group"};

// A statement prepared once, run with its values and read whole, every column of every row.
class BareStatement {
public:
    BareStatement(const QSqlDatabase& db, const QString& sql, QVariantList values)
        : m_query(db), m_values(std::move(values))
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            qFatal("the floor's statement does not prepare: %s", qPrintable(sql));
    }

    int run()
    {
        for (int n = 0; n < m_values.size(); ++n)
            m_query.bindValue(n, m_values.at(n));
        m_query.exec();
        int rows = 0;
        const int columns = m_query.record().count();
        while (m_query.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(m_query.value(c));
            ++rows;
        }
        return rows;
    }

private:
    QSqlQuery m_query;
    QVariantList m_values;
};

// The statement the list runs, as the configuration builds it; the search's is in row
// order.
QString listStatement(CZDataSource& db, const QStringList& conditions, bool inRowOrder)
{
    CZRowset rows(&db);
    ListConfig config;
    QString sql, why;
    if (!LoadListConfig(rows, kItemList, config, &why))
        qFatal("the item list's configuration: %s", qPrintable(why));
    if (inRowOrder)
        config.sortBy = QStringLiteral("KXItem.RowOrder");
    if (!BuildListQuery(config, conditions, sql, &why))
        qFatal("the item list's configuration: %s", qPrintable(why));
    return sql;
}

struct Figures {
    std::vector<double> work[kCaseCount];
    std::vector<double> floor[kCaseCount];
    int rows[kCaseCount] = {};
};

void BM_ItemLists(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, companySize(), &why) ||
        !GatherPlannerStatistics(db)) {
        state.SkipWithError(qPrintable(why + db.lastError()));
        return;
    }
    const QString active = QStringLiteral("KXITEM.ActiveStatus = 1");
    std::vector<std::unique_ptr<BareStatement>> bare;
    bare.push_back(std::make_unique<BareStatement>(db.database(), listStatement(db, {}, false), QVariantList{}));
    bare.push_back(std::make_unique<BareStatement>(db.database(), listStatement(db, {active}, true), QVariantList{}));
    bare.push_back(std::make_unique<BareStatement>(
        db.database(), listStatement(db, {active, QStringLiteral("KXITEM.GroupCode = ?")}, true),
        QVariantList{kOneGroup}));

    Figures& figures = FiguresByEngine<Figures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    CExZList::SetChooser([](const CExZList& list) { return list.RowCount() - 1; });
    size_t turn = 0;
    for (auto _ : state) {
        const auto works = [&](int which) {
            switch (which) {
            case kBrowse:
                return secondsOf([&] {
                    CZRowset rowset(&db);
                    CExZList list;
                    if (list.Browse2(&rowset, kItemList, QString()) != 1)
                        qFatal("the item list chose no row: %s", qPrintable(list.LastError()));
                    figures.rows[kBrowse] = rowset.GetRecordCount();  // the list lets go of its rows once chosen
                });
            default: {
                // Only the search is timed: the dialog opens, chooses the group, and ends.
                double seconds = 0;
                CDlgItemSearch dialog(nullptr, [&](QDialog&) {
                    if (which == kSearchGroup)
                        static_cast<CKMergeEdit*>(dialog.Control(kItemSearchGroup))->SetComboData(kOneGroup);
                    seconds = secondsOf([&] { dialog.SearchItems(); });
                    figures.rows[which] = dialog.RowCount();
                    return 0;
                });
                CZRowset chosen(&db);
                dialog.RunSearch(&chosen, kItemList);
                return seconds;
            }
            }
        };
        for (int which = 0; which < kCaseCount; ++which) {
            // Each goes first every other time: the second finds the pages the first read.
            const bool floorFirst = turn % 2 == 1;
            if (floorFirst)
                figures.floor[which].push_back(secondsOf([&] { bare[size_t(which)]->run(); }));
            figures.work[which].push_back(works(which));
            if (!floorFirst)
                figures.floor[which].push_back(secondsOf([&] { bare[size_t(which)]->run(); }));
        }
        ++turn;
    }
    CExZList::SetChooser({});
    bare.clear();  // their queries go before their connection
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const BothEnginesRun run = RunOnBothEngines(&argc, argv, "ItemLists", BM_ItemLists, kRuns);
    if (run.failed)
        return WorkFailed();
    std::printf("\nThe item lists on the large company (%d runs each; work and floor in turn):\n", kRuns);
    for (const auto& [engine, figures] : FiguresByEngine<Figures>()) {
        for (int which = 0; which < kCaseCount; ++which) {
            const double work = median(figures.work[which]), floor = median(figures.floor[which]);
            std::printf("  %-10s %-20s median %8.1f ms   floor %8.1f ms   (%d rows)\n", engine.c_str(),
                        kCaseNames[which], work * 1e3, floor * 1e3, figures.rows[which]);
            if (floor > 0)
                std::printf("  %-10s %s against the floor: ratio %.2f (target <= %.2f)\n", engine.c_str(),
                            kCaseNames[which], work / floor, kTargetRatio);
        }
    }
    if (!run.measuredPostgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    return 0;
}
