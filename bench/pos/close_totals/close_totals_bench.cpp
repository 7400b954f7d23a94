// The totals a shift's close writes, for the busiest shift of one till on the large
// generated company (a year of bills of four tills, each till's day one shift, 200,000
// bills): the bill range, the sums and counts of the bills and the quantity of their
// lines. Measured on SQLite, and on PostgreSQL when the POS_TEST_PG_* variables name a
// server. Beside it, the floor: the four bare aggregate statements that count the same
// bills by cashier, shift code, machine and date, each a QSqlQuery prepared once on the
// same database in the same run. Totals and floor take turns, one each. The summary
// prints the median and 99th percentile of both; its target line ends
// "ratio R (target <= T)": the median against the floor's (at most 1.5). Figures are
// printed, never asserted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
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
#include "platform/admin/company_schema.h"
#include "pos/core/close_shift.h"

namespace {

const int kRuns = Runs(200);
constexpr double kTargetRatio = 1.5;

LargeCompanySize companySize()
{
    LargeCompanySize size;
    // The close reads bills only: few masters, the full year of bills.
    size.items = 2000;
    size.barcodes = 2000;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 100;
    return size;
}

// The four statements of a close that counts bills by cashier, shift code, machine and
// date, each prepared once and run again with the shift's values.
class BareAggregates {
public:
    explicit BareAggregates(const QSqlDatabase& db)
    {
        const QString shift =
            QStringLiteral("(CashierCode = ?) AND (ShiftCode = ?) AND (MachineNo = ?) AND (DocDate = ?)");
        const QStringList sql = {
            "SELECT MIN(DocNo) AS StartDocNo, MAX(DocNo) AS StopDocNo FROM KXArInvoice WHERE (PosStatus IN (1, 2)) AND " +
                shift,
            "SELECT COUNT(DocNo) AS SaleCount, SUM(SumCashAmount), SUM(ChangeAmount), SUM(SumCreditAmount),"
            " SUM(SumChqAmount), SUM(SumOfItemAmount), SUM(TaxAmount), SUM(ExceptTaxAmount), SUM(ZeroTaxAmount),"
            " SUM(DiscountAmount), SUM(HomeAmount) FROM KXArInvoice WHERE (IsCancel <> 1) AND (PosStatus IN (1, 2))"
            " AND " +
                shift,
            "SELECT SUM(KXArInvoiceSub.Qty) FROM KXArInvoice, KXArInvoiceSub WHERE (KXArInvoice.DocNo ="
            " KXArInvoiceSub.DocNo) AND (KXArInvoice.IsCancel <> 1) AND (KXArInvoiceSub.PosStatus = 1) AND"
            " (KXArInvoiceSub.CashierCode = ?) AND (KXArInvoiceSub.ShiftCode = ?) AND (KXArInvoiceSub.MachineNo = ?)"
            " AND (KXArInvoiceSub.DocDate = ?)",
            "SELECT COUNT(DocNo) AS CashPayCount FROM KXArInvoice WHERE (IsCancel <> 1) AND (PosStatus = 1) AND " +
                shift +
                " AND (SumCashAmount <> 0) AND (SumChqAmount = 0) AND (SumCreditAmount = 0) AND (SumBankAmount = 0)"
                " AND (CoupongAmount = 0)",
        };
        for (const QString& statement : sql) {
            m_queries.emplace_back(db);
            m_queries.back().setForwardOnly(true);
            m_queries.back().prepare(statement);
        }
    }

    void run(const CClosingShift& shift)
    {
        for (QSqlQuery& query : m_queries) {
            const QVariantList values{shift.CashierCode, shift.ShiftCode, shift.MachineNo, shift.DocDate};
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, values[i]);
            query.exec();
            while (query.next())
                benchmark::DoNotOptimize(query.value(0));
        }
    }

private:
    std::vector<QSqlQuery> m_queries;
};

bool makeCompany(CZDataSource& db, const ConnectionSpec& spec, QString* why)
{
    if (!db.Connect(spec)) {
        *why = db.lastError();
        return false;
    }
    if (!ApplyCompanySchema(db, why) || !GenerateLargeCompany(db, companySize(), why))
        return false;
    // Statistics as a database in use has them, so that each engine plans with the
    // numbers of rows it holds.
    if (!GatherPlannerStatistics(db)) {
        *why = db.lastError();
        return false;
    }
    return true;
}

// The shift of the till's day with the most bills.
CClosingShift busiestShift(CZDataSource& db)
{
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT WorkNo, COUNT(*) AS Bills FROM KXArInvoice WHERE MachineNo = ?"
                                  " GROUP BY WorkNo ORDER BY COUNT(*) DESC, WorkNo LIMIT 1"),
                   {QStringLiteral("L1")}) ||
        rows.IsEOF())
        return {};
    return LoadShift(db, QStringLiteral("K01"), rows.GetFieldValue(QStringLiteral("WorkNo")));
}

void BM_CloseTotals(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    QString why;
    if (!makeCompany(app.MainDataSource, spec, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    const CClosingShift shift = busiestShift(app.MainDataSource);
    if (!shift.Loaded) {
        state.SkipWithError("no shift of till L1");
        return;
    }
    const CShiftTotals first = ComputeTotals(app.MainDataSource, shift, 2, 2);
    std::printf("  %s: shift %s of %s, %d bills, %.0f pieces, net %.2f\n",
                spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL", qPrintable(shift.DocNo),
                qPrintable(shift.DocDate.toString(Qt::ISODate)), first.SaleCount, first.SumOfQty, first.NetAmount);
    auto bare = std::make_unique<BareAggregates>(app.MainDataSource.database());
    WorkAndFloorTimes& times =
        FiguresByEngine<WorkAndFloorTimes>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ComputeTotals(app.MainDataSource, shift, 2, 2));
        times.work.push_back(secondsSince(start));
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        bare->run(shift);
        times.floor.push_back(secondsSince(start));
        state.ResumeTiming();
    }
    bare.reset();  // its queries go before their connection
    app.MainDataSource.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    PostgresScratch postgres;
    RegisterOnBothEngines("CloseTotals", BM_CloseTotals, kRuns, folder, postgres);

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    std::printf("\nThe totals of a shift's close, the busiest shift of one till (%d runs each; large company):\n",
                kRuns);
    for (const auto& [name, times] : FiguresByEngine<WorkAndFloorTimes>()) {
        const double median = percentile(times.work, 0.5), floorMedian = percentile(times.floor, 0.5);
        std::printf("  %-10s totals              median %7.2f ms   99th percentile %7.2f ms\n", name.c_str(),
                    median * 1e3, percentile(times.work, 0.99) * 1e3);
        std::printf("  %-10s bare aggregates     median %7.2f ms   99th percentile %7.2f ms\n", name.c_str(),
                    floorMedian * 1e3, percentile(times.floor, 0.99) * 1e3);
        if (floorMedian > 0)
            std::printf("  %-10s totals against the floor: ratio %.2f (target <= %.2f)\n", name.c_str(),
                        median / floorMedian, kTargetRatio);
    }
    benchmark::Shutdown();
    return 0;
}
