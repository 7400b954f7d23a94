// The price comparison over all the large generated company's items (a hundred thousand),
// each with its till band and its back-office bands, run as the user runs it: the
// dialog's statement for the first price level with no range, the report filled with the
// items, their bands merged and the units' names. Against it, the floor: the bare
// statement of what the rows are made of, walked forward only: every item with its name
// (an item without prices still has its row), beside both price tables' rows for it, in
// the report's order (empty units first). The price tables alone, without the items, are
// timed beside it for reference. Report and floor take turns, three each, on SQLite and on PostgreSQL (a server named); the
// medians are printed, never asserted; target lines end "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/large_prices.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/admin/company_schema.h"
#include "reports/cashier/screens/rep_compare_price_view.h"
#include "reports/core/group_key_order.h"

namespace {

const int kRuns = Runs(3);
// The unit is ordered as the report orders it, for the engine it runs on.
QString floorStatement(DbEngine engine)
{
    const QString unit = GroupKeyOrder(QStringLiteral("P.UNITCODE"), engine);
    return QStringLiteral(
               "SELECT KXItem.Code, KXItem.Name1, %1, P.FROMQTY, P.TOQTY, P.SALEPRICE1,"
               " CASE WHEN P.ITEMCODE IS NULL THEN NULL ELSE 1 END"
               " FROM KXItem LEFT JOIN KXPRICELIST P ON P.ITEMCODE = KXItem.Code"
               " UNION ALL SELECT KXItem.Code, KXItem.Name1, %1, P.FROMQTY, P.TOQTY, P.SALEPRICE1,"
               " CASE WHEN P.ITEMCODE IS NULL THEN NULL ELSE 0 END"
               " FROM KXItem LEFT JOIN TRMPRICELIST P ON P.ITEMCODE = KXItem.Code"
               " ORDER BY 1, 3, 4, 5, 7")
        .arg(unit);
}
constexpr int kFloorColumns = 7;
// The price tables alone, equal rows once: neither the items' names nor the items without
// prices.
const QString kPriceTables = QStringLiteral(
    "SELECT ITEMCODE, UNITCODE, FROMQTY, TOQTY, SALEPRICE1 AS SALEPRICE, 1 AS PRICETYPE FROM KXPRICELIST"
    " UNION SELECT ITEMCODE, UNITCODE, FROMQTY, TOQTY, SALEPRICE1 AS SALEPRICE, 0 AS PRICETYPE FROM TRMPRICELIST"
    " ORDER BY ITEMCODE, UNITCODE, FROMQTY, TOQTY, PRICETYPE");
constexpr int kPriceTableColumns = 6;

int measure(const ConnectionSpec* server)
{
    LargeCompanySize size;
    size.billLines = 1000;  // the report reads no bills
    size.members = 100;

    CBillLinesCompany company(server, AddLargePriceLists, size);
    if (!company.IsMade())
        return 1;
    CAppContext& app = company.App();

    CRepComparePriceView report;
    report.resize(1400, 1000);
    report.SetDialogRunner([](CMyBaseReportDialog& dialog) {
        dialog.OnRepStart();
        return dialog.result();
    });
    // Every column: the walk reads each of them.
    const std::vector<int> columns = FirstColumns(kFloorColumns);
    const std::vector<int> tableColumns = FirstColumns(kPriceTableColumns);
    const QString floorSql = floorStatement(app.MainDataSource.engine());
    std::vector<double> fills;
    std::vector<double> floors;
    std::vector<double> tables;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(secondsOf([&] { report.OnReFilter(); }));
        floors.push_back(
            secondsOf([&] { floorsRan = BareWalk(app.MainDataSource, floorSql, {}, columns) >= 0 && floorsRan; }));
        tables.push_back(secondsOf(
            [&] { floorsRan = BareWalk(app.MainDataSource, kPriceTables, {}, tableColumns) >= 0 && floorsRan; }));
    }
    if (!RunSucceeded(floorsRan))
        return 1;
    const double fill = median(fills);
    const double floor = median(floors);
    std::printf("items %d, rows %d, pages %d\n", report.GrandCount(), report.Model().rowCount(), report.GetPageCount());
    std::printf("%-34s %9.3f s  (the price tables alone, without the items)\n", "price tables alone", median(tables));
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "price comparison, all items", fill,
                floor, fill / floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return ReportBenchmarkMain(argc, argv, measure); }
