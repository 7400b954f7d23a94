// The cashiers' daily collection over the large generated company's year of bills
// (POS_BENCH_REPORT_LINES bill lines, a million by default, five to a bill), run as the
// user runs it: the dialog's statement with no range, the report filled with its groups,
// page summaries and totals. Against it, the floor: the bare statement walked forward
// only, reading the columns the report reads. Report and floor take turns, three each,
// on SQLite and on PostgreSQL when a server is named; the medians are printed. Figures are printed, never asserted; target lines
// end "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "reports/cashier/screens/rep_cashier_by_date_view.h"

namespace {

const int kRuns = Runs(3);
// The statement's columns, every one of which the report reads.
constexpr int kReadColumns = 11;

int measure(const ConnectionSpec* server)
{
    CBillLinesCompany company(server);
    if (!company.IsMade())
        return 1;

    CRepCashierByDateView report;
    report.resize(1400, 1000);
    CReportStatement statement;
    report.SetDialogRunner(StartKeepingStatement(statement));
    const std::vector<int> readColumns = FirstColumns(kReadColumns);
    std::vector<double> fills;
    std::vector<double> floors;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(secondsOf([&] { report.OnReFilter(); }));
        floors.push_back(secondsOf([&] {
            floorsRan = BareWalk(company.Source(), statement.sql, statement.values, readColumns) >= 0 && floorsRan;
        }));
    }
    if (!RunSucceeded(floorsRan))
        return 1;
    const double fill = median(fills);
    const double floor = median(floors);
    std::printf("bills %d, rows %d, pages %d\n", report.GrandCount(), report.Model().rowCount(), report.GetPageCount());
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "collection against the bare walk", fill,
                floor, fill / floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return ReportBenchmarkMain(argc, argv, measure); }
