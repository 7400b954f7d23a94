// Item entry at the till on the large generated company: a typed barcode to its line in
// the bill model, 10,000 entries on bills of twenty lines. Beside it, the floor: the bare
// SQL lookups one entry makes (barcode, item, unit, customer, promotion price, promotion
// group, price list), each a prepared QSqlQuery on the same SQLite file. The summary
// prints the median and the 99th percentile of both (targets: 99th percentile of an entry
// under 10 ms, its median within 3 times the floor's). Figures are printed, never asserted.
//
// The company has the large item masters (items, barcodes, list and promotion prices,
// members) and no saved bills: entry never reads them, and leaving them out keeps the run
// short.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/support/large_company.h"
#include "bench/support/quiet_till.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/pos_sale.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kLinesPerBill = 20;
const QString kWalkIn = QStringLiteral("CASH");

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.billLines = 0;
    return size;
}

// The program's context on the large company, made once for every benchmark.
CAppContext& till()
{
    static QTemporaryDir dir;
    static CAppContext app;
    if (app.MainDataSource.IsConnect())
        return app;
    ConnectionSpec spec;
    spec.fileOrHost = dir.filePath(QStringLiteral("large.db"));
    QString why;
    if (!app.MainDataSource.Connect(spec) || !ApplyCompanySchema(app.MainDataSource, &why) ||
        !GenerateLargeCompany(app.MainDataSource, companySize(), &why))
        qFatal("cannot make the large company: %s", qPrintable(why + app.MainDataSource.lastError()));
    app.companyConfig.BeginQty = 1;
    return app;
}

// The barcodes typed, the same on every run: pieces and packs of any item.
const std::vector<QString>& typedBarcodes()
{
    static const std::vector<QString> barcodes = [] {
        CZRowset rows(&till().MainDataSource);
        rows.Open(QStringLiteral("SELECT BarCode FROM KXBarCodeMaster ORDER BY RowOrder"));
        std::vector<QString> all;
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            all.push_back(rows.GetFieldValue(1));
        std::mt19937 draw(4242);
        std::vector<QString> typed;
        for (int n = 0; n < kEntries; ++n)
            typed.push_back(all[draw() % all.size()]);
        return typed;
    }();
    return barcodes;
}

// A day when many promotion prices are running.
QDate workDate() { return companySize().firstDay.addDays(100); }

std::vector<double>& entryTimes()
{
    static std::vector<double> times;
    return times;
}

std::vector<double>& floorTimes()
{
    static std::vector<double> times;
    return times;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ItemEntry(benchmark::State& state)
{
    till();
    QuietTill quiet;
    CPosSale sale(quiet, quiet);
    sale.SetEntryMode(CPosSale::kEntryBarcode);
    sale.SetWorkDate(workDate());
    sale.bill().BillMember = kWalkIn;
    const std::vector<QString>& barcodes = typedBarcodes();
    std::vector<double>& times = entryTimes();
    times.clear();
    size_t n = 0;
    for (auto _ : state) {
        if (n % kLinesPerBill == 0) {
            sale.bill().Clear();
            sale.bill().BillMember = kWalkIn;
        }
        const auto start = std::chrono::steady_clock::now();
        sale.EnterItem(barcodes[n % barcodes.size()]);
        times.push_back(secondsSince(start));
        ++n;
    }
}

// One bare lookup: prepared, bound, run and its first row read, as the layer would.
void bareLookup(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.exec();
    if (query.next())
        benchmark::DoNotOptimize(query.value(0));
}

void BM_BareLookups(benchmark::State& state)
{
    QSqlDatabase db = till().MainDataSource.database();
    const QString date = workDate().toString(Qt::ISODate);
    const std::vector<QString>& barcodes = typedBarcodes();
    std::vector<double>& times = floorTimes();
    times.clear();
    size_t n = 0;
    for (auto _ : state) {
        const QString& barcode = barcodes[n++ % barcodes.size()];
        const auto start = std::chrono::steady_clock::now();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        bareLookup(query,
                   QStringLiteral("SELECT ItemCode, UnitCode, ShelfCode, ActiveStatus FROM KXBarCodeMaster "
                                  "WHERE BarCode = ?"),
                   {barcode});
        const QString item = query.value(0).toString(), unit = query.value(1).toString();
        bareLookup(
            query,
            QStringLiteral("SELECT Code, Name1, Name2, DefSaleUnitCode, GroupCode, PromoType, TypeCode, ColorCode, "
                           "CategoryCode, BrandCode, StockType, DefSaleShelf, PicFileName1, ExceptTax, "
                           "WaveFile FROM KXItem WHERE Code = ?"),
            {item});
        const QString group = query.value(4).toString();
        bareLookup(query, QStringLiteral("SELECT Name, WaveFile FROM KXItemUnit WHERE Code = ?"), {unit});
        bareLookup(query, QStringLiteral("SELECT GroupCode, PriceLevel FROM KXAr WHERE Code = ?"), {kWalkIn});
        const QString customerGroup = query.value(0).toString();
        bareLookup(
            query,
            QStringLiteral("SELECT DiscountWord, SalePrice FROM TRMPromoPrice WHERE ItemCode = ? AND UnitCode = ? "
                           "AND ? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate AND (? >= "
                           "FromARGroup AND ? <= ToARGroup OR FromARGroup IS NULL OR ToARGroup IS NULL) "
                           "ORDER BY RowOrder LIMIT 1"),
            {item, unit, 1.0, 1.0, date, date, customerGroup, customerGroup});
        bareLookup(
            query,
            QStringLiteral("SELECT DiscountWord, SalePrice FROM TRMPromoGroup WHERE ? >= StartItemGroup AND ? <= "
                           "StopItemGroup AND ? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate "
                           "AND (? >= FromARGroup AND ? <= ToARGroup OR FromARGroup IS NULL OR ToARGroup IS "
                           "NULL) ORDER BY RowOrder LIMIT 1"),
            {group, group, 1.0, 1.0, date, date, customerGroup, customerGroup});
        bareLookup(query,
                   QStringLiteral("SELECT SalePrice1 FROM TRMPriceList WHERE ItemCode = ? AND UnitCode = ? AND ? >= "
                                  "FromQty AND ? <= ToQty ORDER BY RowOrder LIMIT 1"),
                   {item, unit, 1.0, 1.0});
        times.push_back(secondsSince(start));
    }
}

BENCHMARK(BM_BareLookups)->Iterations(kEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemEntry)->Iterations(kEntries)->Unit(benchmark::kMicrosecond);

double percentile(std::vector<double> times, double p)
{
    if (times.empty())
        return 0;
    const size_t at = std::min(times.size() - 1, size_t(p * double(times.size())));
    std::nth_element(times.begin(), times.begin() + long(at), times.end());
    return times[at];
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double entryMedian = percentile(entryTimes(), 0.5), entryP99 = percentile(entryTimes(), 0.99);
    const double floorMedian = percentile(floorTimes(), 0.5), floorP99 = percentile(floorTimes(), 0.99);
    std::printf("\nItem entry, typed barcode to the line in the bill (%zu entries; large company, SQLite):\n",
                entryTimes().size());
    std::printf("  entry           median %8.1f us   99th percentile %8.1f us   (target: 99th under 10000 us)\n",
                entryMedian * 1e6, entryP99 * 1e6);
    std::printf("  bare lookups    median %8.1f us   99th percentile %8.1f us\n", floorMedian * 1e6, floorP99 * 1e6);
    if (floorMedian > 0)
        std::printf("  median ratio    %.2f (target <= 3.00)\n", entryMedian / floorMedian);
    if (refused > 0)
        std::printf("  %d entries were refused: the figures do not measure what they should\n", refused);
    benchmark::Shutdown();
    // Qt's table of connections goes with the static destructors: close ours before them.
    till().MainDataSource.Disconnect();
    return 0;
}
