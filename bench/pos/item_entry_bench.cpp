// Item entry at the till on the large generated company: a typed barcode to its line in
// the bill model, 10,000 entries on bills of twenty lines, on SQLite and on PostgreSQL
// when the POS_TEST_PG_* variables name a server (a schema of its own, dropped
// afterwards). Beside it, the floor: the bare SQL lookups one entry makes (barcode, item,
// unit, customer, promotion price, promotion group, price list), each a QSqlQuery prepared
// once before the run and then only bound and executed. Entry and floor take turns on
// the same barcode, so both meet the same load of the machine; which of the two goes
// first changes every time, since the second finds the pages the first read already in
// the connection's cache. The summary prints the median and the 99th percentile of
// both; its target line ends "ratio R (target <= T)": the median against 1.5 times the
// floor's. Figures are printed, never asserted.
//
// The company has the large item masters (items, barcodes, list and promotion prices,
// members) and no saved bills: entry never reads them, and leaving them out keeps the run
// short.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/quiet_till.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/pos_sale.h"

namespace {

const int kEntries = Runs(10000);
constexpr int kLinesPerBill = 20;
const QString kWalkIn = QStringLiteral("CASH");

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.billLines = 0;
    return size;
}

// A day when many promotion prices are running.
QDate workDate() { return companySize().firstDay.addDays(100); }

// The barcodes typed, the same on every run and engine: pieces and packs of any item.
std::vector<QString> typedBarcodes(CZDataSource& db)
{
    CZRowset rows(&db);
    rows.Open(QStringLiteral("SELECT BarCode FROM KXBarCodeMaster ORDER BY RowOrder"));
    std::vector<QString> all;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        all.push_back(rows.GetFieldValue(1));
    std::mt19937 draw(4242);
    std::vector<QString> typed;
    for (int n = 0; n < kEntries && !all.empty(); ++n)
        typed.push_back(all[draw() % all.size()]);
    return typed;
}

// The lookups of one entry as bare SQL, each prepared once on the connection.
class BareLookups {
public:
    explicit BareLookups(const QSqlDatabase& db)
    {
        const char* statements[] = {
            "SELECT ItemCode, UnitCode, ShelfCode, ActiveStatus FROM KXBarCodeMaster WHERE BarCode = ?",
            "SELECT Code, Name1, Name2, DefSaleUnitCode, GroupCode, PromoType, TypeCode, ColorCode, CategoryCode, "
            "BrandCode, StockType, DefSaleShelf, PicFileName1, ExceptTax, WaveFile FROM KXItem WHERE Code = ?",
            "SELECT Name, WaveFile FROM KXItemUnit WHERE Code = ?",
            "SELECT GroupCode, PriceLevel FROM KXAr WHERE Code = ?",
            "SELECT DiscountWord, SalePrice FROM TRMPromoPrice WHERE ItemCode = ? AND UnitCode = ? AND ? >= FromQty "
            "AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate AND (? >= FromARGroup AND ? <= ToARGroup OR "
            "FromARGroup IS NULL OR ToARGroup IS NULL) ORDER BY RowOrder LIMIT 1",
            "SELECT DiscountWord, SalePrice FROM TRMPromoGroup WHERE ? >= StartItemGroup AND ? <= StopItemGroup AND "
            "? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate AND (? >= FromARGroup AND ? <= "
            "ToARGroup OR FromARGroup IS NULL OR ToARGroup IS NULL) ORDER BY RowOrder LIMIT 1",
            "SELECT SalePrice1 FROM TRMPriceList WHERE ItemCode = ? AND UnitCode = ? AND ? >= FromQty AND ? <= ToQty "
            "ORDER BY RowOrder LIMIT 1",
        };
        for (size_t n = 0; n < m_queries.size(); ++n) {
            m_queries[n] = QSqlQuery(db);
            m_queries[n].setForwardOnly(true);
            if (!m_queries[n].prepare(QString::fromLatin1(statements[n])))
                qFatal("the floor's lookup %zu does not prepare", n);
        }
    }

    void run(const QString& barcode, const QDate& date)
    {
        lookup(kBarcode, {barcode});
        const QString item = value(kBarcode, 0), unit = value(kBarcode, 1);
        lookup(kItem, {item});
        const QString group = value(kItem, 4);
        lookup(kUnit, {unit});
        lookup(kCustomer, {kWalkIn});
        const QString customerGroup = value(kCustomer, 0);
        lookup(kPromotionPrice, {item, unit, 1.0, 1.0, date, date, customerGroup, customerGroup});
        lookup(kPromotionGroup, {group, group, 1.0, 1.0, date, date, customerGroup, customerGroup});
        lookup(kPriceList, {item, unit, 1.0, 1.0});
    }

private:
    enum { kBarcode, kItem, kUnit, kCustomer, kPromotionPrice, kPromotionGroup, kPriceList, kCount };

    // Bound, run and its first row read, as the layer would.
    void lookup(int which, const QVariantList& values)
    {
        QSqlQuery& query = m_queries[size_t(which)];
        for (int n = 0; n < values.size(); ++n)
            query.bindValue(n, values.at(n));
        query.exec();
        m_found[size_t(which)] = query.next();
        if (m_found[size_t(which)])
            benchmark::DoNotOptimize(query.value(0));
    }
    QString value(int which, int column) const
    {
        return m_found[size_t(which)] ? m_queries[size_t(which)].value(column).toString() : QString();
    }

    std::array<QSqlQuery, kCount> m_queries;
    std::array<bool, kCount> m_found{};
};

struct Figures {
    std::vector<double> entries;
    std::vector<double> floor;
    std::vector<double> statements;  // run by each entry
    std::vector<double> prepares;    // of them, prepared anew
};

void runFloor(BareLookups& bare, const QString& barcode, Figures& times)
{
    const auto start = std::chrono::steady_clock::now();
    bare.run(barcode, workDate());
    times.floor.push_back(secondsSince(start));
}

void BM_ItemEntry(benchmark::State& state, const ConnectionSpec& spec, const std::string& engine)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    if (!app.MainDataSource.Connect(spec) || !ApplyCompanySchema(app.MainDataSource, &why) ||
        !GenerateLargeCompany(app.MainDataSource, companySize(), &why)) {
        state.SkipWithError(qPrintable(why + app.MainDataSource.lastError()));
        return;
    }
    app.companyConfig.BeginQty = 1;
    if (engine == "PostgreSQL")
        GatherPlannerStatistics(app.MainDataSource);
    const std::vector<QString> barcodes = typedBarcodes(app.MainDataSource);
    QuietTill quiet;
    CPosSale sale(quiet, quiet);
    sale.SetEntryMode(CPosSale::kEntryBarcode);
    sale.SetWorkDate(workDate());
    auto bare = std::make_unique<BareLookups>(app.MainDataSource.database());
    Figures& times = FiguresByEngine<Figures>()[engine];
    size_t n = 0;
    for (auto _ : state) {
        if (n % kLinesPerBill == 0) {
            sale.bill().Clear();
            sale.bill().BillMember = kWalkIn;
        }
        const QString& barcode = barcodes[n % barcodes.size()];
        // The first of the two reads the barcode's pages from the disk cache into the
        // connection's; the second finds them there. Each goes first every other time.
        const bool floorFirst = n++ % 2 == 1;
        if (floorFirst)
            runFloor(*bare, barcode, times);
        const std::int64_t statements = db.ExecuteCount(), prepares = db.PrepareCount();
        const auto start = std::chrono::steady_clock::now();
        sale.EnterItem(barcode);
        times.entries.push_back(secondsSince(start));
        times.statements.push_back(double(db.ExecuteCount() - statements));
        times.prepares.push_back(double(db.PrepareCount() - prepares));
        if (!floorFirst)
            runFloor(*bare, barcode, times);
    }
    bare.reset();  // its queries go before their connection
    app.MainDataSource.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // A refused entry would open a message box: count it instead.
    int refused = 0;
    SetMessageRecorder([&refused](const QString&) {
        ++refused;
        return false;
    });
    UiServices().beep = [] {};

    QTemporaryDir folder;
    ConnectionSpec sqlite;
    sqlite.fileOrHost = folder.filePath(QStringLiteral("large.db"));
    benchmark::RegisterBenchmark("ItemEntry/SQLite", BM_ItemEntry, sqlite, std::string("SQLite"))
        ->Iterations(kEntries)
        ->Unit(benchmark::kMicrosecond);
    PostgresScratch postgres;
    if (postgres.isValid())
        benchmark::RegisterBenchmark("ItemEntry/PostgreSQL", BM_ItemEntry, postgres.spec(), std::string("PostgreSQL"))
            ->Iterations(kEntries)
            ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    std::printf("\nItem entry, typed barcode to the line in the bill (large company; entry and floor in turn):\n");
    for (const auto& [engine, times] : FiguresByEngine<Figures>()) {
        const double entryMedian = percentile(times.entries, 0.5) * 1e6,
                     entryP99 = percentile(times.entries, 0.99) * 1e6;
        const double floorMedian = percentile(times.floor, 0.5) * 1e6, floorP99 = percentile(times.floor, 0.99) * 1e6;
        std::printf(
            "  %-10s entry         median %8.1f us   99th percentile %8.1f us   (%zu entries; %.0f "
            "statements each, %.0f prepared)\n",
            engine.c_str(), entryMedian, entryP99, times.entries.size(), percentile(times.statements, 0.5),
            percentile(times.prepares, 0.5));
        std::printf(
            "  %-10s floor         median %8.1f us   99th percentile %8.1f us   (the same lookups, prepared "
            "once)\n",
            engine.c_str(), floorMedian, floorP99);
        if (floorMedian > 0)
            std::printf("  %-10s entry median against the floor's: ratio %.2f (target <= 1.50)\n", engine.c_str(),
                        entryMedian / floorMedian);
    }
    if (!postgres.isValid())
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    if (refused > 0)
        std::printf("  %d entries were refused: the figures do not measure what they should\n", refused);
    benchmark::Shutdown();
    return 0;
}
