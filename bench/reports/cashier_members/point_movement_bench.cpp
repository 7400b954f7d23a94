// The point movement report over every member of the large generated company (twenty
// thousand members, their bills of a year of POS_BENCH_REPORT_LINES bill lines, a million
// by default, with the bills' point counters, and four redemptions per member) over the
// second half of the year, run as the user runs it: the dialog's statements,
// the balances brought forward, the movements walked with the running balances, the
// members' names. Against it, the floor: the same two statements bare, the union of the
// movements and the brought-forward aggregate, walked forward only. Report and floor take
// turns, three each, on SQLite and on PostgreSQL (a server named); the medians are printed, never asserted; target lines end
// "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/large_members.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/db/dates.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/screens/rep_point_movement_dlg.h"
#include "reports/cashier/screens/rep_point_movement_view.h"

namespace {

const int kRuns = Runs(3);
const int kMembers = Sized(20000, 50);
// The columns the walk reads of the movements and of the balances brought forward.
constexpr int kMovementColumns = 10;
constexpr int kBroughtForwardColumns = 5;

int measure(const ConnectionSpec* server)
{
    LargeCompanySize size = BillLinesCompanySize();
    size.members = kMembers;

    CBillLinesCompany company(
        server, [&size](CZDataSource& db, QString* why) { return AddLargeMemberFigures(db, size.firstDay, why); },
        size);
    if (!company.IsMade())
        return 1;
    CAppContext& app = company.App();

    const int yearType = CKMergeEdit::CompanyYearType();
    const QString fromDate = dates::toDisplay(size.firstDay.addDays(size.days / 2), yearType);
    const QString toDate = dates::toDisplay(size.firstDay.addDays(size.days - 1), yearType);
    const QList<RangeTexts> texts = {{}, {fromDate, toDate}};
    const BuiltPointMovement built = BuildPointMovement(texts, {AppKeyText(), 2, yearType, company.Source().engine()});

    CRepPointMovementView report;
    report.resize(1400, 1000);
    report.SetDialogRunner([&fromDate, &toDate](CMyBaseReportDialog& shown) {
        auto& dialog = dynamic_cast<CRepPointMovementDlg&>(shown);
        dialog.OnInitDialog();
        dialog.FromEdit(kPointMoveRangeDate)->SetData(fromDate);
        dialog.ToEdit(kPointMoveRangeDate)->SetData(toDate);
        dialog.OnRepStart();
        return dialog.result();
    });
    std::vector<double> fills;
    std::vector<double> floors;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(secondsOf([&] { report.OnReFilter(); }));
        floors.push_back(secondsOf([&] {
            floorsRan = BareWalk(app.MainDataSource, built.broughtForward.sql, built.broughtForward.values,
                                 FirstColumns(kBroughtForwardColumns)) >= 0 &&
                        floorsRan;
            floorsRan = BareWalk(app.MainDataSource, built.statement.sql, built.statement.values,
                                 FirstColumns(kMovementColumns)) >= 0 &&
                        floorsRan;
        }));
    }
    if (!RunSucceeded(floorsRan))
        return 1;
    const double fill = median(fills);
    const double floor = median(floors);
    std::printf("from %s to %s: movements %d, rows %d, pages %d\n", qPrintable(fromDate), qPrintable(toDate),
                report.GrandCount(), report.Model().rowCount(), report.GetPageCount());
    std::printf("%-40s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "point movement, all members, from date",
                fill, floor, fill / floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return ReportBenchmarkMain(argc, argv, measure); }
