// Gross profit by brand over the large generated company's year of bill lines
// (POS_BENCH_REPORT_LINES, a million by default), each line with its cost, brand and
// currency, run as the user runs it: the dialog's statement with no range, the report
// filled with item and unit names and the currencies' symbols, its groups, page
// summaries and totals. Against it, the floor: the bare statement of the same lines with
// the item, unit, brand and currency names joined in, in the same order, walked forward
// only. Report and floor take turns, three each, on SQLite and on PostgreSQL (a server named); the medians are printed, never
// asserted; target lines end "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/large_profit.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/admin/company_schema.h"
#include "reports/core/group_key_order.h"
#include "reports/profit/screens/rep_profit_views.h"

namespace {

const int kRuns = Runs(3);
// The same lines, whole as the report's statement gives them (a user's layout may show
// any of their columns), with the four names joined in, in the report's order.
QString floorStatement(DbEngine engine)
{
    return QStringLiteral(
               "SELECT i.Name1, u.Name, b.Name, c.Symbol, l.*"
               " FROM KXARInvoiceSub l LEFT JOIN KXItem i ON i.Code = l.ItemCode"
               " LEFT JOIN KXItemUnit u ON u.Code = l.UnitCode LEFT JOIN KXItemBrand b ON b.Code = l.BrandCode"
               " LEFT JOIN KXCurrency c ON c.Code = l.CurrencyCode"
               " WHERE l.TransState = 0 AND l.IsCancel = 0 AND l.PosStatus > 0"
               " ORDER BY %1, l.DocDate, l.DocNo, l.ItemCode, l.LineNumber")
        .arg(GroupKeyOrder(QStringLiteral("l.BrandCode"), engine));
}
// The names and the twelve columns of the line the report shows.
constexpr int kShownColumns = 16;

// Every column of the statement.
int statementColumns(CZDataSource& db, const QString& floor)
{
    CZRowset rows(&db);
    return rows.Open(floor + QStringLiteral(" LIMIT 1")) ? rows.GetColumnCount() : 0;
}

int measure(const ConnectionSpec* server)
{
    const LargeCompanySize size = BillLinesCompanySize();

    CBillLinesCompany company(server, AddLargeProfitFigures);
    if (!company.IsMade())
        return 1;
    CAppContext& app = company.App();
    app.companyConfig.CurrencySymbol = 1;

    CRepProfitBrandCodeView report;
    report.resize(1400, 1000);
    report.SetDialogRunner([](CMyBaseReportDialog& dialog) {
        dialog.OnRepStart();
        return dialog.result();
    });
    const QString floorSql = floorStatement(app.MainDataSource.engine());
    const std::vector<int> wholeLines = FirstColumns(statementColumns(app.MainDataSource, floorSql));
    const std::vector<int> shownColumns = FirstColumns(kShownColumns);
    std::vector<double> fills;
    std::vector<double> floors;
    std::vector<double> shownFloors;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(secondsOf([&] { report.OnReFilter(); }));
        floors.push_back(
            secondsOf([&] { floorsRan = BareWalk(app.MainDataSource, floorSql, {}, wholeLines) >= 0 && floorsRan; }));
        shownFloors.push_back(
            secondsOf([&] { floorsRan = BareWalk(app.MainDataSource, floorSql, {}, shownColumns) >= 0 && floorsRan; }));
    }
    if (!RunSucceeded(floorsRan))
        return 1;
    const double fill = median(fills);
    const double floor = median(floors);
    const double shownFloor = median(shownFloors);
    std::printf("lines %d, rows %d, pages %d, %d columns\n", report.GrandCount(), report.Model().rowCount(),
                report.GetPageCount(), int(wholeLines.size()));
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "gross profit by brand, whole lines",
                fill, floor, fill / floor);
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "gross profit by brand, shown columns",
                fill, shownFloor, fill / shownFloor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return ReportBenchmarkMain(argc, argv, measure); }
