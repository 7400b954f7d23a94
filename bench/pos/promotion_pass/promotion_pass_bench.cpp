// The promotion pass at the till over a bill of fifty lines on the large generated company
// (items of every promotion type, 5,000 promotion sets, promotions over item groups):
// lines re-priced by the bill's quantity and by the running quantity, sets counted,
// completed and rewarded, the special-promotion count of the bill. Measured on SQLite,
// and on PostgreSQL when the POS_TEST_PG_* variables name a server. Beside it, the floor:
// the bare SQL lookups the pass makes for the same bill (the attributes and price lookups
// of the lines it prices again, each set with its required items and rewards, the
// counter), each a QSqlQuery prepared once on the same database in the same run. The summary prints the median and the
// 99th percentile of both (target: within 2 times the floor's). Figures are printed, never asserted.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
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
#include "pos/core/promotions.h"

namespace {

const int kPasses = Runs(200);
constexpr int kLinesPerBill = 50;
const QString kWalkIn = QStringLiteral("CASH");

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.billLines = 0;  // the pass reads no saved bill
    return size;
}

QDate workDate() { return companySize().firstDay.addDays(100); }

// Ten groups of five lines over items of every type: a set of two pieces with its
// required item in every other group (complete: its reward waits or is applied), two
// pieces without it in the others; an item priced by the bill's quantity on one or two
// lines, one priced by the running quantity.
QStringList billItems()
{
    QStringList codes;
    for (int group = 0; group < kLinesPerBill / 5; ++group) {
        // Within the items a smoke run makes, as within the whole catalogue.
        const int base = 20 * ((group * 397 + 11) % (SmokeSized(companySize()).items / 20));
        const QList<int> offsets = group % 2 == 0 ? QList<int>{1, 2, 3, 3, 4} : QList<int>{1, 1, 2, 3, 3};
        for (int offset : offsets)
            codes << LargeItemCode(base + offset).toLower();
    }
    return codes;
}

bool makeCompany(CZDataSource& db, const ConnectionSpec& spec, QString* why)
{
    if (!db.Connect(spec)) {
        *why = db.lastError();
        return false;
    }
    if (!ApplyCompanySchema(db, why) || !GenerateLargeCompany(db, companySize(), why))
        return false;
    // Every third bill earns the special promotion: each pass counts its bill.
    if (db.Execute(QStringLiteral("INSERT INTO TRmConfig (BillCount, PromoCount, PromotionType) VALUES (3, 0, 1)")) !=
        1) {
        *why = db.lastError();
        return false;
    }
    return true;
}

// The bare statements, each prepared once on the connection and run again with new
// values, as the layer's statement cache keeps them.
class BareStatements {
public:
    explicit BareStatements(QSqlDatabase db) : m_db(std::move(db)) {}

    // Binds the values, runs the statement and reads its rows.
    void run(const QString& sql, const QVariantList& values)
    {
        auto found = m_queries.find(sql);
        if (found == m_queries.end()) {
            QSqlQuery query(m_db);
            query.setForwardOnly(true);
            query.prepare(sql);
            found = m_queries.emplace(sql, std::move(query)).first;
        }
        QSqlQuery& query = found->second;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        query.exec();
        while (query.next())
            benchmark::DoNotOptimize(query.value(0));
    }

private:
    QSqlDatabase m_db;
    std::map<QString, QSqlQuery> m_queries;
};

// What the pass reads to price a line again: the item's attributes, the customer, the
// promotion price, the promotion over its group and the list price.
void bareReprice(BareStatements& bare, const CPosBillLine& line, double quantity)
{
    const QDate date = workDate();
    bare.run(QStringLiteral("SELECT TypeCode, ColorCode, CategoryCode, BrandCode FROM KXItem WHERE Code = ?"),
             {line.ItemCode});
    bare.run(QStringLiteral("SELECT GroupCode, PriceLevel FROM KXAr WHERE Code = ?"), {kWalkIn});
    bare.run(QStringLiteral("SELECT DiscountWord, SalePrice FROM TRMPromoPrice WHERE ItemCode = ? AND UnitCode = ? "
                            "AND ? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate AND (? >= "
                            "FromARGroup AND ? <= ToARGroup OR FromARGroup IS NULL OR ToARGroup IS NULL) "
                            "ORDER BY RowOrder LIMIT 1"),
             {line.ItemCode, line.UnitCode, quantity, quantity, date, date, QString(), QString()});
    bare.run(QStringLiteral("SELECT DiscountWord, SalePrice FROM TRMPromoGroup WHERE ? >= StartItemGroup AND ? <= "
                            "StopItemGroup AND ? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate "
                            "AND (? >= FromARGroup AND ? <= ToARGroup OR FromARGroup IS NULL OR ToARGroup IS "
                            "NULL) ORDER BY RowOrder LIMIT 1"),
             {line.GroupCode, line.GroupCode, quantity, quantity, date, date, QString(), QString()});
    bare.run(QStringLiteral("SELECT SalePrice1 FROM TRMPriceList WHERE ItemCode = ? AND UnitCode = ? AND ? >= "
                            "FromQty AND ? <= ToQty ORDER BY RowOrder LIMIT 1"),
             {line.ItemCode, line.UnitCode, quantity, quantity});
}

// What the pass reads of an item's set: the set, its required items and its rewards.
void bareSet(BareStatements& bare, const CPosBillLine& line)
{
    const QDate date = workDate();
    bare.run(QStringLiteral("SELECT Code, Qty FROM TRMPromotion WHERE ItemCode = ? AND UnitCode = ? AND ? >= "
                            "StartDate AND ? <= StopDate ORDER BY Code LIMIT 1"),
             {line.ItemCode, line.UnitCode, date, date});
    const QString code = QStringLiteral("S%1").arg(line.ItemCode.mid(1).toInt() / 20, 5, 10, QLatin1Char('0'));
    bare.run(QStringLiteral("SELECT ItemCode, UnitCode, Qty FROM TRMPromotionSub1 WHERE PromoCode = ? ORDER BY "
                            "LineNumber"),
             {code});
    bare.run(QStringLiteral("SELECT ItemCode, UnitCode, PromoStatus, DiscountWord, PromoPrice, PromoQty, "
                            "ExchangeDiscount, Qty FROM TRMPromotionSub2 WHERE PromoCode = ? ORDER BY RowOrder"),
             {code});
}

// The least the pass has to read for the bill: each item priced by the bill's quantity
// once, each line priced by the running quantity, each set item's set once; then the
// count of the bill.
void bareFloor(BareStatements& bare, const QList<CPosBillLine>& lines)
{
    QSet<QString> done;
    for (const CPosBillLine& line : lines) {
        const int type = line.PromoType.toInt();
        if (type == 2)
            bareReprice(bare, line, line.Quantity.Value());
        else if ((type == 1 || type == 3) && !done.contains(line.ItemCode)) {
            done.insert(line.ItemCode);
            if (type == 1)
                bareReprice(bare, line, line.Quantity.Value());
            else
                bareSet(bare, line);
        }
    }
    bare.run(QStringLiteral("UPDATE TRmConfig SET PromoCount = CASE WHEN PromoCount + 1 >= BillCount THEN 0 ELSE "
                            "PromoCount + 1 END WHERE BillCount > 0 RETURNING PromoCount"),
             {});
}

void BM_PromotionPass(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    QString why;
    if (!makeCompany(app.MainDataSource, spec, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    app.companyConfig.BeginQty = 1;
    app.posConfig.PromotionType = 1;
    app.posConfig.GroupItemStatus = 1;
    QuietTill quiet;
    CPosSale sale(quiet, quiet);
    sale.SetEntryMode(CPosSale::kEntryItemCode);
    sale.SetWorkDate(workDate());
    CPromotions promotions(sale, quiet, quiet, app.MainDataSource);
    sale.bill().BillMember = kWalkIn;
    for (const QString& code : billItems())
        sale.EnterItem(code);
    const QList<CPosBillLine> entered = sale.bill().lines();
    if (entered.size() != kLinesPerBill) {
        state.SkipWithError("the bill's items were not all entered");
        return;
    }

    auto bare = std::make_unique<BareStatements>(app.MainDataSource.database());
    WorkAndFloorTimes& times =
        FiguresByEngine<WorkAndFloorTimes>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    for (auto _ : state) {
        state.PauseTiming();
        sale.bill().Clear();
        sale.bill().BillMember = kWalkIn;
        for (const CPosBillLine& line : entered)
            sale.bill().AppendLine(line);
        promotions.ClearPendingPromotions();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        promotions.ProcessPromotions();
        times.work.push_back(secondsSince(start));

        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        bareFloor(*bare, entered);
        times.floor.push_back(secondsSince(start));
        state.ResumeTiming();
    }
    bare.reset();  // its queries go before their connection
    app.MainDataSource.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The rewards and the special promotion are announced: count them instead.
    int announced = 0;
    SetMessageRecorder([&announced](const QString&) {
        ++announced;
        return true;
    });
    UiServices().beep = [] {};

    QTemporaryDir folder;
    PostgresScratch postgres;
    RegisterOnBothEngines("PromotionPass", BM_PromotionPass, kPasses, folder, postgres);

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    std::printf("\nThe promotion pass over a bill of %d lines (%d passes each; large company):\n", kLinesPerBill,
                kPasses);
    for (const auto& [name, times] : FiguresByEngine<WorkAndFloorTimes>()) {
        const double passMedian = percentile(times.work, 0.5), floorMedian = percentile(times.floor, 0.5);
        std::printf("  %-10s pass          median %7.2f ms   99th percentile %7.2f ms\n", name.c_str(),
                    passMedian * 1e3, percentile(times.work, 0.99) * 1e3);
        std::printf("  %-10s bare lookups  median %7.2f ms   99th percentile %7.2f ms\n", name.c_str(),
                    floorMedian * 1e3, percentile(times.floor, 0.99) * 1e3);
        if (floorMedian > 0)
            std::printf("  %-10s median ratio %.2f (target <= 2.00)\n", name.c_str(), passMedian / floorMedian);
    }
    std::printf("  %d announcements (rewards and special promotions) were counted, not shown\n", announced);
    benchmark::Shutdown();
    return 0;
}
