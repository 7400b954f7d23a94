// The back office's batch tools on the large generated company (100,000 items, 200,000
// barcodes, 20,000 members, a year of 1,000,000 bill lines; POS_BENCH_TOOL_LINES makes the
// lines fewer), on SQLite and on PostgreSQL when the POS_TEST_PG_* variables name a server:
// - the set-based sale-price import of every price (ImportPrices, mode all) beside its
//   floor: the same deletes, the same joined selects walked forward and one prepared
//   insert per row, in one transaction. Target: at most 1.5 times the floor.
// - the reprocess of every member's points (ReprocessMemberPoints) beside its floor: the
//   same reads of the bills and redemptions and the same per-member update prepared once,
//   in one transaction, for the same members. Target: at most 1.5 times the floor.
// Work and floor take turns. Figures are printed, never asserted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backoffice/core/member_points.h"
#include "backoffice/core/sale_price_import.h"
#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "posting/core/member_counters.h"
#include "posting/core/sale_returns.h"
#include "posting/stockjob/stock_sql.h"

namespace {

const int kRuns = Runs(3);
constexpr double kTargetRatio = 1.5;

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    if (const char* lines = std::getenv("POS_BENCH_TOOL_LINES"))
        size.billLines = std::max(1, std::atoi(lines));
    return size;
}

// The accounting product's price tables, filled from the till's: one price row per item
// and unit, half of them without VAT; promotion prices as the till has them.
bool addAccountingPrices(CZDataSource& db)
{
    return db.Execute(QStringLiteral(
               "INSERT INTO KXPriceList (ItemCode, UnitCode, LineNumber, FromQty, ToQty, TaxType, SalePrice1,"
               " SalePrice2, SalePrice3) SELECT ItemCode, UnitCode, 0, FromQty, ToQty, RowOrder % 2, SalePrice1,"
               " SalePrice2, SalePrice3 FROM TRMPriceList")) > 0 &&
           db.Execute(QStringLiteral(
               "INSERT INTO KXPriceList (ItemCode, UnitCode, LineNumber, FromQty, ToQty, TaxType, SalePrice1)"
               " SELECT DISTINCT ItemCode, 'PAK', 1, 0, 99999, 1, 100 FROM KXBarCodeMaster WHERE UnitCode = 'PAK'")) >=
               0 &&
           db.Execute(QStringLiteral(
               "INSERT INTO KXPromoPrice (ItemCode, UnitCode, FromQty, ToQty, TaxType, SalePrice, FromDate, ToDate)"
               " SELECT ItemCode, UnitCode, FromQty, ToQty, 1, SalePrice, FromDate, ToDate FROM TRMPromoPrice")) > 0;
}

// Runs a statement prepared once, or stops the program: a floor that fails measures nothing.
void run(QSqlQuery& query, const QVariantList& values = {})
{
    for (int n = 0; n < values.size(); ++n)
        query.bindValue(n, values.at(n));
    if (!query.exec())
        qFatal("the floor's statement fails: %s", qPrintable(query.lastError().text()));
}

QSqlQuery prepared(CZDataSource& db, const QString& sql)
{
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        qFatal("the floor's statement does not prepare: %s", qPrintable(query.lastError().text()));
    return query;
}

// The import's bare statements: for the prices and the promotion prices, the delete, the
// joined select walked forward and one insert per row, every value read and bound.
int importFloor(CZDataSource& db)
{
    int rows = 0;
    db.beginTransaction();
    struct Table {
        const char* deleteSql;
        const char* selectSql;
        const char* insertSql;
        int columns;  // selected in the order the insert takes them
    };
    const Table tables[] = {
        {"DELETE FROM TRmPriceList WHERE ItemCode IN (SELECT DISTINCT a.ItemCode FROM KXPriceList a, KXBarCodeMaster b"
         " WHERE a.ItemCode = b.ItemCode AND a.UnitCode = b.UnitCode)",
         "SELECT b.BarCode, a.ItemCode, a.UnitCode, a.FromQty, a.ToQty, a.SalePrice1, a.SalePrice2, a.SalePrice3,"
         " a.SalePrice4, a.SalePrice5, a.SalePrice6, a.SalePrice7, a.SalePrice8, a.Remark, a.TaxType, a.LineNumber"
         " FROM KXPriceList a, KXBarCodeMaster b WHERE a.ItemCode = b.ItemCode"
         " AND a.UnitCode = b.UnitCode ORDER BY a.ItemCode, a.UnitCode, a.FromQty, b.BarCode",
         "INSERT INTO TRmPriceList (BarCode, ItemCode, UnitCode, FromQty, ToQty, SalePrice1, SalePrice2, SalePrice3,"
         " SalePrice4, SalePrice5, SalePrice6, SalePrice7, SalePrice8, Remark, TAXTYPE, LineNumber)"
         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         16},
        {"DELETE FROM TRMPromoPrice WHERE ItemCode IN (SELECT DISTINCT a.ItemCode FROM KXPromoPrice a, KXBarCodeMaster b"
         " WHERE a.ItemCode = b.ItemCode AND a.UnitCode = b.UnitCode)",
         "SELECT b.BarCode, a.ItemCode, a.UnitCode, a.FromQty, a.ToQty, a.SalePrice, a.DiscountWord, a.FromDate,"
         " a.ToDate, a.FromARGroup, a.ToARGroup, a.TaxType FROM KXPromoPrice a, KXBarCodeMaster b"
         " WHERE a.ItemCode = b.ItemCode"
         " AND a.UnitCode = b.UnitCode ORDER BY a.ItemCode, a.UnitCode, a.FromQty, b.BarCode",
         "INSERT INTO TRMPromoPrice (BarCode, ItemCode, UnitCode, FromQty, ToQty, SalePrice, DiscountWord,"
         " FromDate, ToDate, FromARGroup, ToARGroup, TaxType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         12}};
    for (const Table& table : tables) {
        QSqlQuery remove = prepared(db, QString::fromLatin1(table.deleteSql));
        run(remove);
        QSqlQuery select = prepared(db, QString::fromLatin1(table.selectSql));
        QSqlQuery insert = prepared(db, QString::fromLatin1(table.insertSql));
        run(select);
        // Read whole before the first insert, as the import's walk is: a statement run on the
        // connection while a forward select is still being read ends that select on
        // PostgreSQL, and the floor would insert its first rows only.
        std::vector<QVariantList> selected;
        while (select.next()) {
            QVariantList values;
            for (int column = 0; column < table.columns; ++column)
                values << select.value(column);
            selected.push_back(std::move(values));
        }
        if (select.lastError().isValid())
            qFatal("the floor's select fails: %s", qPrintable(select.lastError().text()));
        for (const QVariantList& values : selected) {
            run(insert, values);
            ++rows;
        }
    }
    db.commitTransaction();
    return rows;
}

// The reprocess's bare statements: the members locked, what the bills earned by holder and
// the bills with a live return and what the redemptions spent by member, each read once,
// then one update per member prepared once. (The large company has no goods returns.)
int reprocessFloor(CZDataSource& db)
{
    db.beginTransaction();
    QSqlQuery members =
        prepared(db, QStringLiteral("SELECT Code FROM KXAr WHERE COALESCE(MemberID, '') <> '' ORDER BY Code") +
                         stockjob::ForUpdate(db));
    run(members);
    QStringList codes;
    while (members.next())
        codes << members.value(0).toString();
    QHash<QString, std::array<double, 4>> held;
    const QString holder = BillPointHolderSql(QStringLiteral("b"));
    QSqlQuery earned =
        prepared(db, QStringLiteral("SELECT %1, SUM(COALESCE(b.SumMarkCount1, 0)),"
                                    " SUM(COALESCE(b.SumMarkCount2, 0)), SUM(COALESCE(b.SumMarkValue1, 0)),"
                                    " SUM(COALESCE(b.SumMarkValue2, 0)) FROM KXArInvoice b"
                                    " WHERE b.PosStatus > 0 AND b.IsCancel = 0 GROUP BY %1")
                         .arg(holder));
    run(earned);
    while (earned.next())
        held[earned.value(0).toString()] = {earned.value(1).toDouble(), earned.value(2).toDouble(),
                                            earned.value(3).toDouble(), earned.value(4).toDouble()};
    // The bills with a live return (none here): each would have its returns read.
    QSqlQuery returned = prepared(
        db,
        QStringLiteral("SELECT b.DocNo, %1 FROM KXArInvoice b WHERE b.PosStatus > 0 AND b.IsCancel = 0 AND %1 IS NOT"
                       " NULL AND EXISTS (SELECT 1 FROM KXCreditNoteSub c WHERE c.InvoiceNo = b.DocNo"
                       " AND COALESCE(c.IsCancel, 0) = 0 AND COALESCE(c.TransState, 0) = 0 AND %2)")
            .arg(holder, ReturnLineNoteStands(QStringLiteral("c"))));
    run(returned);
    while (returned.next())
        qFatal("the large company has a goods return the floor does not read");
    QSqlQuery spent = prepared(
        db, QStringLiteral("SELECT ArCode, SUM(CASE WHEN REWARDTYPE = 1 AND PromoType = 0 THEN MARKUSE ELSE 0 END),"
                           " SUM(CASE WHEN REWARDTYPE = 1 AND PromoType = 1 THEN MARKUSE ELSE 0 END),"
                           " SUM(CASE WHEN REWARDTYPE = 0 AND PromoType = 0 THEN MARKUSE ELSE 0 END),"
                           " SUM(CASE WHEN REWARDTYPE = 0 AND PromoType = 1 THEN MARKUSE ELSE 0 END)"
                           " FROM KXMMBREWARDSUB GROUP BY ArCode"));
    run(spent);
    while (spent.next())
        for (int i = 0; i < 4; ++i)
            held[spent.value(0).toString()][size_t(i)] -= spent.value(i + 1).toDouble();
    QSqlQuery update = prepared(db, QStringLiteral("UPDATE KXAr SET SumOfMark1 = ?, SumOfMark2 = ?, SumOfAmount1 = ?,"
                                                   " SumOfAmount2 = ? WHERE Code = ?"));
    for (const QString& code : codes) {
        const std::array<double, 4> figures = held.value(code);
        run(update, {qint64(std::llround(figures[0])), qint64(std::llround(figures[1])), figures[2], figures[3], code});
    }
    db.commitTransaction();
    return int(codes.size());
}

struct Figures {
    WorkAndFloorTimes import;
    WorkAndFloorTimes reprocess;
    int importRows = 0;
    int floorRows = 0;
    int members = 0;
};

void BM_BackofficeTools(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, companySize(), &why) ||
        !addAccountingPrices(db) || !GatherPlannerStatistics(db)) {
        state.SkipWithError(qPrintable(why + db.lastError()));
        return;
    }
    CPriceImportChoice everything;
    everything.Mode = PriceImportMode::All;
    CPriceImportSettings priceSettings;
    CMemberPointSettings pointSettings;
    pointSettings.MemberMode = 1;
    pointSettings.MarkType = 2;
    pointSettings.ValuePerMark1 = 25;
    pointSettings.ValuePerMark2 = 50;
    pointSettings.MARKCON = 0;

    Figures& figures = FiguresByEngine<Figures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    size_t turn = 0;
    for (auto _ : state) {
        const auto work = [&] {
            figures.import.work.push_back(secondsOf([&] {
                const CPriceImportResult result = ImportPrices(db, everything, priceSettings);
                if (!result.Ok)
                    qFatal("the import failed: %s", qPrintable(result.Error));
                figures.importRows = result.PriceRows + result.PromoRows;
            }));
            figures.reprocess.work.push_back(secondsOf([&] {
                const CMemberPointRun run = ReprocessMemberPoints(db, pointSettings, {});
                if (!run.Ok)
                    qFatal("the reprocess failed: %s", qPrintable(run.Error));
                figures.members = run.Members;
            }));
        };
        const auto bare = [&] {
            figures.import.floor.push_back(secondsOf([&] { figures.floorRows = importFloor(db); }));
            figures.reprocess.floor.push_back(secondsOf([&] { reprocessFloor(db); }));
        };
        if (turn++ % 2 == 1) {
            bare();
            work();
        } else {
            work();
            bare();
        }
    }
    db.Disconnect();
}

void printRatio(const char* engine, const char* what, const WorkAndFloorTimes& times)
{
    const double work = median(times.work), floor = median(times.floor);
    std::printf("  %-10s %-34s median %8.1f ms   floor %8.1f ms\n", engine, what, work * 1e3, floor * 1e3);
    if (floor > 0)
        std::printf("  %-10s %s against the floor: ratio %.2f (target <= %.2f)\n", engine, what, work / floor,
                    kTargetRatio);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const BothEnginesRun run = RunOnBothEngines(&argc, argv, "BackofficeTools", BM_BackofficeTools, kRuns);
    if (run.failed)
        return WorkFailed();
    std::printf("\nThe back office's batch tools on the large company (%d runs; work and floor in turn):\n", kRuns);
    for (const auto& [engine, figures] : FiguresByEngine<Figures>()) {
        std::printf("  %-10s import wrote %d rows (floor %d); reprocess of %d members\n", engine.c_str(),
                    figures.importRows, figures.floorRows, figures.members);
        printRatio(engine.c_str(), "sale-price import, every price", figures.import);
        printRatio(engine.c_str(), "members' points, every member", figures.reprocess);
    }
    if (!run.measuredPostgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    return 0;
}
