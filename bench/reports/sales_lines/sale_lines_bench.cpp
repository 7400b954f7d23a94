// The bills with their lines and the sale lines by date over the large generated company's
// year (POS_BENCH_REPORT_LINES bill lines, a million by default, five to a bill), run as
// the user runs them with no range: the bills report with its lines shown, the by-date
// report with its groups, item names, page summaries and totals. Against each, its floor:
// the cashiers' and items' names read as the report reads them, then the bills' and the
// lines' bare statements walked forward side by side reading the same columns; and the
// by-date statement with the item names joined in. Report and floor take
// turns, three each, on SQLite and on PostgreSQL when a server is named; the medians are
// printed, never asserted; target lines end
// "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "reports/core/name_lookups.h"
#include "reports/sales/screens/rep_trm_invoice_dlg.h"
#include "reports/sales/screens/rep_trm_invoice_sub_views.h"
#include "reports/sales/screens/rep_trm_invoice_view.h"

namespace {

const int kRuns = Runs(3);
constexpr int kBillColumns = 11;
constexpr int kLineColumns = 7;
// Where the bills' and the lines' statements give the bill number.
constexpr int kBillDocNo = 1;
constexpr int kLineDocNo = 0;
constexpr int kDateColumns = 9;

// The by-date statement with the item names joined in, as a bare statement gives them.
const QString kLinesWithNames = QStringLiteral(
    "SELECT l.DocDate, l.DocNo, l.ItemCode, l.MachineNo, l.UnitCode, l.Qty, l.Price, l.Amount,"
    " l.Amount - l.NetAmount AS LineTax, i.Name1 FROM KXARInvoiceSub l LEFT JOIN KXItem i ON i.Code = l.ItemCode"
    " WHERE l.TransState = 0 AND l.IsCancel = 0 AND l.POSStatus > 0"
    " ORDER BY l.DocDate, l.DocNo, l.CashierCode, l.ItemCode, l.LineNumber");

void printRatio(const char* name, const std::vector<double>& runs, const std::vector<double>& floors)
{
    const double report = median(runs);
    const double floor = median(floors);
    std::printf("%-36s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", name, report, floor, report / floor);
}

int measure(const ConnectionSpec* server)
{
    CBillLinesCompany company(server);
    if (!company.IsMade())
        return 1;

    CRepTRMInvoiceView bills;
    bills.resize(1400, 1000);
    CReportStatement billStatement;
    bills.SetDialogRunner([&billStatement](CMyBaseReportDialog& shown) {
        auto& dialog = dynamic_cast<CRepTRMInvoiceDlg&>(shown);
        dialog.ShowLinesBox()->setChecked(true);
        dialog.OnRepStart();
        billStatement = dialog.GetSQLScript();
        return dialog.result();
    });
    CRepTRMInvoiceSubDateView byDate;
    byDate.resize(1400, 1000);
    CReportStatement dateStatement;
    byDate.SetDialogRunner(StartKeepingStatement(dateStatement));

    std::vector<double> billRuns, billFloors, dateRuns, dateFloors;
    bool floorsRan = true;
    int floorLines = 0;
    for (int run = 0; run < kRuns; ++run) {
        billRuns.push_back(secondsOf([&] { bills.OnReFilter(); }));
        billFloors.push_back(secondsOf([&] {
            for (const NameLookup& names : {BillsCashierNames(), ItemNameLookup()})
                floorsRan = BareWalk(company.Source(), NameLookupStatement(names), {}, FirstColumns(2)) >= 0 && floorsRan;
            const CReportStatement lines = BillLinesStatement(billStatement);
            const SideBySideRows walked = BareWalkSideBySide(
                company.Source(), {billStatement.sql, kBillDocNo, FirstColumns(kBillColumns)},
                {lines.sql, kLineDocNo, FirstColumns(kLineColumns)}, billStatement.values);
            floorsRan = walked.outer >= 0 && floorsRan;
            floorLines = walked.inner;
        }));
        dateRuns.push_back(secondsOf([&] { byDate.OnReFilter(); }));
        dateFloors.push_back(secondsOf([&] {
            floorsRan =
                BareWalk(company.Source(), kLinesWithNames, {}, FirstColumns(kDateColumns + 1)) >= 0 && floorsRan;
        }));
    }
    // Side by side, every line of the lines' statement found its bill, as in the report.
    const CReportStatement lines = BillLinesStatement(billStatement);
    if (!RunSucceeded(floorsRan && floorLines == BareWalk(company.Source(), lines.sql, lines.values, {})))
        return 1;
    std::printf("bills %d, rows %d, pages %d\n", bills.BillCount(), bills.Model().rowCount(), bills.GetPageCount());
    std::printf("lines %d, rows %d, pages %d\n", byDate.GrandCount(), byDate.Model().rowCount(), byDate.GetPageCount());
    printRatio("bills with lines against bare walks", billRuns, billFloors);
    printRatio("lines by date against the bare walk", dateRuns, dateFloors);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return ReportBenchmarkMain(argc, argv, measure); }
