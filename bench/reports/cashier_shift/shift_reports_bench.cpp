// Two reports over the large generated company's year of bills (POS_BENCH_REPORT_LINES
// lines, a million by default), run as the user runs them, with no range:
// - the price changes by item: the lines re-priced at the till (one in fifty) with the
//   item, unit, cashier and approver names, grouped by item; against the bare statement
//   of the same lines with the four names joined in, in the same order;
// - the open shifts: every shift of the year left open (two per till and day) with the
//   sums of their bills; against one bare aggregate of the same sums over the bills.
// Report and floor take turns, three each, on SQLite and on PostgreSQL (a server named); the medians are printed, never
// asserted; target lines end "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/large_shifts.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/admin/company_schema.h"
#include "reports/cashier/screens/rep_chashier_price_views.h"
#include "reports/cashier/screens/rep_open_work.h"

namespace {

const int kRuns = Runs(3);
const QString kPriceFloor = QStringLiteral(
    "SELECT l.ItemCode, l.CashierCode, l.USERCODE, l.Qty, l.Price, l.Amount, l.NetAmount, l.DocDate, l.DocNo,"
    " l.MachineNo, l.UnitCode, i.Name1, u.Name, c.Name, a.Name"
    " FROM KXARInvoiceSub l LEFT JOIN KXItem i ON i.Code = l.ItemCode LEFT JOIN KXItemUnit u ON u.Code = l.UnitCode"
    " LEFT JOIN KXSale c ON c.Code = l.CashierCode LEFT JOIN KXSale a ON a.Code = l.USERCODE"
    " WHERE l.PosStatus > 0 AND l.UserModify = 1 ORDER BY l.ItemCode, l.UnitCode, l.DocDate, l.DocNo");
const QString kShiftFloor = QStringLiteral(
    "SELECT WorkNo, CashierCode, ShiftCode, MachineNo, DocDate, SUM(SumCashAmount), SUM(ChangeAmount),"
    " SUM(SumCreditAmount), SUM(CoupongAmount) FROM KXArInvoice WHERE IsCancel <> 1 AND PosStatus <> 0"
    " GROUP BY WorkNo, CashierCode, ShiftCode, MachineNo, DocDate");

// The report run from its dialog, Start pressed at once.
template <class View>
void startAtOnce(View& report)
{
    report.resize(1400, 1000);
    report.SetDialogRunner([](CMyBaseReportDialog& dialog) {
        dialog.OnRepStart();
        return dialog.result();
    });
}

// False, with no ratio printed, when the report or its floor failed.
template <class View>
bool measureReport(const char* name, View& report, CZDataSource& db, const QString& floorSql, int floorColumns)
{
    startAtOnce(report);
    const std::vector<int> columns = FirstColumns(floorColumns);
    std::vector<double> fills;
    std::vector<double> floors;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(secondsOf([&] { report.OnReFilter(); }));
        floors.push_back(secondsOf([&] { floorsRan = BareWalk(db, floorSql, {}, columns) >= 0 && floorsRan; }));
    }
    if (!RunSucceeded(floorsRan))
        return false;
    const double fill = median(fills);
    const double floor = median(floors);
    std::printf("%s: rows %d, pages %d\n", name, report.GrandCount(), report.GetPageCount());
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", name, fill, floor, fill / floor);
    return true;
}

int measure(const ConnectionSpec* server)
{
    CBillLinesCompany company(server, AddLargeShiftFigures);
    if (!company.IsMade())
        return 1;
    CAppContext& app = company.App();

    CRepChashierPriceByItemView prices;
    CRepOpenWorkView shifts;
    return measureReport("price changes by item", prices, app.MainDataSource, kPriceFloor, 15) &&
                   measureReport("open shifts", shifts, app.MainDataSource, kShiftFloor, 9)
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) { return ReportBenchmarkMain(argc, argv, measure); }
