// The cashiers' daily collection over the large generated company's year of bills
// (POS_BENCH_REPORT_LINES bill lines, a million by default, five to a bill), run as the
// user runs it: the dialog's statement with no range, the report filled with its groups,
// page summaries and totals. Against it, the floor: the bare statement walked forward
// only, reading the columns the report reads. Report and floor take turns, three each,
// on SQLite; the medians are printed. Figures are printed, never asserted; target lines
// end "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/large_company.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"
#include "reports/cashier/screens/rep_cashier_by_date_view.h"

namespace {

constexpr int kRuns = 3;
const char* const kReadColumns[] = {"DocDate",         "CashierCode",   "MachineNo",     "ShiftCode",
                                    "DocNo",           "NetDebtAmount", "SumCashAmount", "ChangeAmount",
                                    "SumCreditAmount", "ChargeAmount",  "CoupongAmount"};

// The floor: the report's statement walked forward only, the report's columns read.
int bareWalk(CZDataSource& db, const CReportStatement& statement)
{
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    query.prepare(statement.sql);
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    query.exec();
    std::vector<int> columns;
    for (const char* name : kReadColumns)
        columns.push_back(query.record().indexOf(QLatin1String(name)));
    int rows = 0;
    while (query.next()) {
        for (int column : columns)
            benchmark::DoNotOptimize(query.value(column));
        ++rows;
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    const LargeCompanySize size = BillLinesCompanySize();

    CAppContext app;
    app.companyConfig.AmountPoint = 2;
    QTemporaryDir folder;
    ConnectionSpec spec;
    spec.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    QString why;
    const double made = secondsOf([&] {
        if (!app.MainDataSource.Connect(spec) || !ApplyCompanySchema(app.MainDataSource, &why) ||
            !GenerateLargeCompany(app.MainDataSource, size, &why))
            std::fprintf(stderr, "the company could not be made: %s\n", qPrintable(why));
    });
    if (!why.isEmpty())
        return 1;
    std::printf("company of %d bill lines made in %.1f s (SQLite)\n", size.billLines, made);

    CRepCashierByDateView report;
    report.resize(1400, 1000);
    CReportStatement statement;
    report.SetDialogRunner([&statement](CMyBaseReportDialog& dialog) {
        dialog.OnRepStart();
        statement = dialog.GetSQLScript();
        return dialog.result();
    });
    std::vector<double> fills;
    std::vector<double> floors;
    for (int run = 0; run < kRuns; ++run) {
        fills.push_back(secondsOf([&] { report.OnReFilter(); }));
        floors.push_back(secondsOf([&] { benchmark::DoNotOptimize(bareWalk(app.MainDataSource, statement)); }));
    }
    const double fill = median(fills);
    const double floor = median(floors);
    std::printf("bills %d, rows %d, pages %d\n", report.GrandCount(), report.Model().rowCount(), report.GetPageCount());
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= 1.5)\n", "collection against the bare walk", fill,
                floor, fill / floor);
    std::printf("%-34s %9.3f s  ratio %.2f (target <= 1.0)\n", "collection against 2 s", fill, fill / 2.0);
    return 0;
}
