// The tax reports over a year of the large company's bill lines (BillLinesCompanySize;
// the three tax kinds, twenty brands and bill discounts added): the VAT split by brand,
// its rows read, each bill's discount shared and the keys written into a sink that keeps
// nothing, against the bare aggregate of the same figures (sums by brand and tax kind
// with the bills' discounts shared in SQL); and the summary by item against its bare
// GROUP BY walked forward. Report and floor take turns, three each, on SQLite and on PostgreSQL (a server named); the medians
// are printed, never asserted; each target line ends "ratio R (target <= T)".

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench/support/bare_walk.h"
#include "bench/support/bill_lines_company.h"
#include "bench/support/large_company.h"
#include "bench/support/large_tax.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/db/dates.h"
#include "reports/profit/core/vat_split_by_item.h"
#include "reports/profit/core/vat_split_report.h"

namespace {

const int kRuns = Runs(3);
constexpr double kTarget = 1.5;

const QString kBrandFloor = QStringLiteral(
    "WITH t AS (SELECT DocNo, SUM(Amount) AS LineTotal FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0"
    " AND POSStatus > 0 AND DocDate BETWEEN ? AND ? GROUP BY DocNo)"
    " SELECT s.BrandCode, s.ExceptTax, SUM(s.Amount), SUM(s.Amount - s.NetAmount),"
    " SUM(CASE WHEN t.LineTotal = 0 THEN 0 ELSE h.DiscountAmount * s.Amount / t.LineTotal END)"
    " FROM KXARInvoiceSub s JOIN t ON t.DocNo = s.DocNo JOIN KXArInvoice h ON h.DocNo = s.DocNo"
    " WHERE s.TransState = 0 AND s.IsCancel = 0 AND s.POSStatus > 0 AND s.DocDate BETWEEN ? AND ?"
    " GROUP BY s.BrandCode, s.ExceptTax ORDER BY s.BrandCode, s.ExceptTax");

class CCountingSink : public CReportRowSink {
public:
    void InsertRowData(int, QStringView text) override { benchmark::DoNotOptimize(text); }
    void InsertOwnerRowData(const CZRowset&, int) override {}
    void AddRow(const QString&, int, int, int) override { ++rows; }
    bool IsRunning() const override { return true; }
    long rows = 0;
};

long runReport(CZDataSource& db, const ReportViewFrame& frame, const ReportRangeQuery& query, const QDate& first,
               const QDate& last)
{
    const BuiltReportRanges built =
        BuildReportRanges(query, {{first.toString("dd/MM/yyyy"), last.toString("dd/MM/yyyy")}},
                          {[](const QString& key) { return key; }, 2, dates::kYearCommon, db.engine()});
    CNameLookups names(db);
    for (const NameLookup& lookup : frame.preloadedNames)
        names.Preload(lookup);
    CZRowset rowset(&db);
    if (!rowset.OpenForward(built.statement.sql, built.statement.values))
        return -1;
    CCountingSink sink;
    const std::unique_ptr<CReportWalk> walk = frame.makeWalk(
        sink, names, [](const QString& key) { return key; }, 2);
    walk->Run(rowset);
    return sink.rows;
}

void printLine(const char* name, const std::vector<double>& works, const std::vector<double>& floors)
{
    const double work = median(works);
    const double floor = median(floors);
    std::printf("%-34s %9.3f s  floor %9.3f s  ratio %.2f (target <= %.1f)\n", name, work, floor, work / floor,
                kTarget);
}

int measure(const ConnectionSpec* server)
{
    CAppContext context;
    context.companyConfig.QtyPoint = 2;

    const LargeCompanySize size = BillLinesCompanySize();
    QTemporaryDir folder;
    ConnectionSpec spec;
    if (server)
        spec = *server;
    else
        spec.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    CZDataSource db;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why) ||
        !AddLargeTaxKinds(db, &why)) {
        std::fprintf(stderr, "the company could not be made: %s\n", qPrintable(why));
        return 1;
    }
    const QDate first = size.firstDay;
    const QDate last = size.firstDay.addDays(size.days - 1);
    std::printf("company of %d items and %d bill lines over %d days (%s)\n", size.items, size.billLines, size.days,
                server ? "PostgreSQL" : "SQLite");

    const ReportViewFrame brand = VatSplitViewFrame(VatSplitMember::Brand);
    const ReportRangeQuery brandQuery = VatSplitRangeQuery(VatSplitMember::Brand, db.engine());
    const ReportViewFrame item = VatSplitByItemViewFrame();
    const ReportRangeQuery itemQuery = VatSplitByItemRangeQuery();
    const BuiltReportRanges itemBuilt =
        BuildReportRanges(itemQuery, {{first.toString("dd/MM/yyyy"), last.toString("dd/MM/yyyy")}},
                          {[](const QString& key) { return key; }, 2, dates::kYearCommon, db.engine()});

    const BuiltReportRanges brandBuilt =
        BuildReportRanges(brandQuery, {{first.toString("dd/MM/yyyy"), last.toString("dd/MM/yyyy")}},
                          {[](const QString& key) { return key; }, 2, dates::kYearCommon, db.engine()});
    std::vector<double> brandStatement;
    WorkAndFloorTimes brandTimes;
    WorkAndFloorTimes itemTimes;
    long brandRows = 0;
    long itemRows = 0;
    bool floorsRan = true;
    for (int run = 0; run < kRuns; ++run) {
        brandTimes.floor.push_back(secondsOf([&] {
            floorsRan = BareWalk(db, kBrandFloor, {first, last, first, last}, FirstColumns(5)) >= 0 && floorsRan;
        }));
        brandTimes.work.push_back(secondsOf([&] { brandRows = runReport(db, brand, brandQuery, first, last); }));
        brandStatement.push_back(secondsOf([&] {
            floorsRan =
                BareWalk(db, brandBuilt.statement.sql, brandBuilt.statement.values, FirstColumns(7)) >= 0 && floorsRan;
        }));
        itemTimes.floor.push_back(secondsOf([&] {
            floorsRan =
                BareWalk(db, itemBuilt.statement.sql, itemBuilt.statement.values, FirstColumns(7)) >= 0 && floorsRan;
        }));
        itemTimes.work.push_back(secondsOf([&] { itemRows = runReport(db, item, itemQuery, first, last); }));
    }
    if (!RunSucceeded(floorsRan && brandRows >= 0 && itemRows >= 0))
        return 1;
    std::printf("report rows: by brand %ld, by item %ld\n", brandRows, itemRows);
    printLine("VAT split by brand over the year", brandTimes.work, brandTimes.floor);
    printLine("summary by item over the year", itemTimes.work, itemTimes.floor);
    // Where the split's time goes: its own statement walked bare, the bills' rows it shares.
    std::printf("%-34s %9.3f s\n", "VAT split statement walked bare", median(brandStatement));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return MeasureOnEachEngine(measure);
}
