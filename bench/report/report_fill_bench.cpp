// A detail report over every bill line of the large generated company (1,000,000 lines;
// POS_BENCH_REPORT_LINES makes it smaller): eight columns, a subtotal row per day, filled
// into the report engine through a report view, read through the forward-only rowset
// (its raw values, the amounts written with two decimals). Against it, the floor: the bare walk of
// the same statement, forward only, reading the same columns. Fill and floor take turns,
// three each, on SQLite and on PostgreSQL (a server named); the medians are printed. Then, on the filled report: the peak
// memory of the process (of both runs, the second engine's), the time to show page 5,000 (drawn), and to export the whole
// report to PDF and to CSV. Figures are printed, never asserted; target lines end
// "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "platform/admin/company_schema.h"
#include "platform/db/number_text.h"
#include "platform/preview/base_report_view.h"
#include "platform/preview/kx_rep_process_dlg.h"
#include "platform/preview/report_screen.h"
#include "platform/report/report_export.h"

namespace {

const int kRuns = Runs(3);
constexpr int kColumns = 8;
const QString kLines =
    QStringLiteral("SELECT DocDate, DocNo, MachineNo, ItemCode, UnitCode, Qty, Price, NetAmount FROM KXARInvoiceSub");
const QString kStatement = kLines + QStringLiteral(" ORDER BY DocDate, DocNo, LineNumber");

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The detail report: one row per line, the day's total when the day changes and after the
// last line, the grand total at the end.
class CBillLinesReport : public CBaseReportView {
public:
    explicit CBillLinesReport(CZDataSource& db) : m_db(db), m_rows(&db)
    {
        SetReportTitle(QStringLiteral("Bill lines"));
    }

    int ShowParameterDialog() override { return 1; }
    int OpenReportData() override
    {
        // The progress range from a COUNT(*) of the same lines, unsorted: the order does
        // not change the count, and the sort would be paid twice.
        m_count = int(CountRecords(m_db, kLines));
        return m_count >= 0 && m_rows.OpenForward(kStatement) ? 1 : 0;
    }
    void DefaultData() override
    {
        AddDefaultHeaderItem();
        const char* captions[kColumns] = {"Date", "Bill", "Till", "Item", "Unit", "Qty", "Price", "Net"};
        const int widths[kColumns] = {80, 130, 40, 100, 50, 60, 80, 90};
        for (int c = 0; c < kColumns; ++c)
            InsertColumnData(c, QString::fromLatin1(captions[c]), widths[c], c >= 5 ? 2 : 0, 0);
        AddColumn(0, 0);
    }
    void RunProcess(CKXRepProcessDlg* progress) override
    {
        progress->SetProcessRange(0, m_count);
        QVariant dayValue;
        QString day;
        double dayTotal = 0;
        double total = 0;
        for (bool more = !m_rows.IsEOF(); more && IsRunning(); more = m_rows.FetchRow()) {
            // The day's text is written when the day changes, not on each of its lines.
            if (m_rows.value(0) != dayValue) {
                if (!day.isEmpty())
                    addTotal(day, dayTotal);
                dayValue = m_rows.value(0);
                day = dayValue.toString();
            }
            InsertRowData(0, day);
            for (int c = 1; c < 5; ++c)
                InsertRowData(c, m_rows.value(c).toString());
            for (int c = 5; c < kColumns; ++c)
                InsertRowData(c, zoledb::FixedText(m_rows.value(c).toDouble(), 2));
            AddRow(QStringLiteral("1"), 1, 0, 400);
            const double net = m_rows.value(kColumns - 1).toDouble();
            dayTotal += net;
            total += net;
            progress->StepIt();
        }
        if (!day.isEmpty())
            addTotal(day, dayTotal);
        addTotal(QStringLiteral("Total"), total);
        m_rows.Close();
    }

private:
    void addTotal(const QString& label, double& amount)
    {
        InsertRowData(0, label);
        InsertRowData(7, zoledb::FixedText(amount, 2));
        AddRow(QString(), 1, 1, 700);
        amount = 0;
    }

    CZDataSource& m_db;
    CZRowset m_rows;
    int m_count = 0;
};

void printTarget(const char* what, double value, double floor, double target)
{
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= %.1f)\n", what, value, floor, value / floor,
                target);
}

int measure(const ConnectionSpec* server)
{
    const LargeCompanySize size = BillLinesCompanySize();

    QTemporaryDir folder;
    ConnectionSpec spec;
    if (server)
        spec = *server;
    else
        spec.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    CZDataSource db;
    QString why;
    const double made = secondsOf([&] {
        if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why))
            std::fprintf(stderr, "the company could not be made: %s\n", qPrintable(why));
    });
    if (!why.isEmpty())
        return 1;
    std::printf("company of %d bill lines made in %.1f s (%s)\n", size.billLines, made,
                server ? "PostgreSQL" : "SQLite");

    std::vector<double> fills;
    const std::vector<int> allColumns = FirstColumns(kColumns);
    std::vector<double> floors;
    CBillLinesReport report(db);
    report.resize(1000, 1400);
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        floors.push_back(secondsOf([&] { floorsRan = BareWalk(db, kStatement, {}, allColumns) >= 0 && floorsRan; }));
        fills.push_back(secondsOf([&] { report.RunReport(); }));
    }
    if (!RunSucceeded(floorsRan))
        return 1;
    const double fill = median(fills);
    std::printf("rows %d, pages %d\n", report.Model().rowCount(), report.GetPageCount());
    printTarget("fill against the bare walk", fill, median(floors), 1.5);
    const double memory = peakMemoryMb();
    std::printf("%-34s %9.0f MB  ratio %.2f (target <= 1.0)\n", "peak memory against 1 GB", memory, memory / 1024.0);

    QImage image(report.Screen()->viewport()->size(), QImage::Format_ARGB32);
    const int page = std::min(5000, report.GetPageCount());
    const double shown = secondsOf([&] {
        report.Screen()->ShowPage(page - 1);
        report.Screen()->viewport()->render(&image);
    });
    std::printf("%-34s %9.1f ms\n", qPrintable(QStringLiteral("page %1 shown").arg(page)), shown * 1000);

    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    const QString csv = folder.filePath(QStringLiteral("report.csv"));
    const double pdfTime =
        secondsOf([&] { ExportReportPdf(report.Model(), report.PageLayout(), report.Heading(), pdf); });
    const double csvTime = secondsOf([&] { ExportReportCsv(report.Model(), csv); });
    std::printf("%-34s %9.3f s  (%d pages, %lld MB)\n", "export to PDF", pdfTime, report.GetPageCount(),
                QFileInfo(pdf).size() / (1024 * 1024));
    std::printf("%-34s %9.3f s  (%lld MB)\n", "export to CSV", csvTime, QFileInfo(csv).size() / (1024 * 1024));
    std::printf("%-34s %9.0f MB\n", "peak memory after the exports", peakMemoryMb());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return MeasureOnEachEngine(measure);
}
