// Saving a sale at the till: a bill of twenty lines (taxable and exempt) paid with cash, a
// card and a coupon, stored whole in one transaction with its lines, stock requests,
// money, card and coupon rows, the shift's cash, the user log and the member's points.
// Measured on the sample company in SQLite, and in PostgreSQL when the POS_TEST_PG_*
// variables name a server (a schema of its own, dropped afterwards). Only the save is
// timed; entering the lines is not. The summary prints the median and the 99th
// percentile (target: median under 20 ms on SQLite). Figures are printed, never asserted.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "app/sample/sample_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/quiet_till.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_sale.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/sale_saver.h"

namespace {

constexpr int kSaves = 200;
const QStringList kItems{"P01001", "P01002", "P01003", "P01004", "P01005", "P01006", "P01007",
                         "P01008", "P01009", "P01010", "P01011", "P01012", "P01013", "P01014",
                         "P01015", "P01016", "P08001", "P08002", "P08003", "P08004"};
const QString kMember = QStringLiteral("C0001");
const QString kShift = QStringLiteral("B0001");
const QDateTime kNow(QDate(2026, 12, 13), QTime(12, 0));

// The quiet till, with members passing, as the host of the save.
class QuietSaveTill : public QuietTill, public CSaleSaveHost {
public:
    QuietSaveTill() : QuietTill(true) {}
    bool IsBillOpen() const override { return true; }
    void ResetCommandLine() override {}
    void ShowTotalDisplay(double) override {}
    void ShowBillNo(const QString&) override {}
    CSaleShift Shift() const override { return {QStringLiteral("01"), QStringLiteral("01"), kShift}; }
    bool ProcessPromotions() override { return true; }
    QString NextBillNo() override { return {}; }
    void OpenCashDrawer() override {}
    void PrintReceipt() override {}
    void PrintDocument() override {}
    void CheckTillLimit() override {}
    void ShowChange(double, double) override {}
    void OnRecNew() override {}
};

// The company of the engine: the schema, the sample company, an open shift. False with
// the reason when the engine is not at hand.
bool makeCompany(CZDataSource& db, const ConnectionSpec& spec, QString* why)
{
    if (!db.Connect(spec)) {
        *why = db.lastError();
        return false;
    }
    if (!ApplyCompanySchema(db, why) || !LoadSampleCompany(db, kSampleCompanyFolder, why))
        return false;
    if (db.Execute(QStringLiteral("INSERT INTO TRMCashierShift (DocNo, DocDate, CashierCode, MachineNo, ShiftCode, "
                                  "ShiftStatus) VALUES (?, ?, 'K01', 'B1', '01', 0)"),
                   {kShift, kNow.date()}) != 1) {
        *why = db.lastError();
        return false;
    }
    return true;
}

void configureTill(CAppContext& app)
{
    int decimals = 0;
    app.companyConfig.Load(app.MainDataSource, decimals);
    app.ShiftCashier = QStringLiteral("K01");
    app.UserCode = QStringLiteral("K01");
    CPosConfig& pos = app.posConfig;
    pos.MachineNo = QStringLiteral("B1");
    pos.MachineCode = QStringLiteral("POS-B1");
    pos.Department = QStringLiteral("D01");
    pos.DefaultWH = QStringLiteral("WH1");
    pos.DefaultCustCode = QStringLiteral("CASH");
    pos.MemberMode = 1;
    pos.MARKCON = 1;
    pos.MarkType = 2;
    pos.ValuePerMark1 = 25;
    pos.CHECKSTOCK = 1;
    pos.GroupItemStatus = 1;
    pos.PromotionType = 0;
    pos.SlipType = 1;
    pos.MachineMode = 1;
}

// Twenty lines for the member, paid with a card, a coupon and cash for the rest.
void enterBill(CPosSale& sale, CPosPaymentState& payment)
{
    sale.bill().Clear();
    payment.Clear();
    sale.bill().BillMember = kMember;
    sale.bill().PromotionsApplied = true;
    for (int line = 0; line < kItems.size(); ++line)
        sale.EnterItem(QStringLiteral("%1*%2").arg(1 + line % 3).arg(kItems[line].toLower()));
    const double total = sale.bill().totals().Grand;
    payment.m_Cards = {CCardPayment("CR", "", 0, "4111222233334444", "A1", 100, 100, "BK1", "BR01", "15/12/2569")};
    payment.m_CardType = QStringLiteral("CR");
    payment.m_CardNo = QStringLiteral("4111222233334444");
    payment.m_CardAmount = 100;
    payment.m_CardBaseAmount = 100;
    payment.m_Coupons = {CCouponPayment("1", "GC50", "00001", "00001", "001", 1, 0, 50, -1)};
    payment.m_CouponAmount = 50;
    payment.m_CashAmount = total;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;
}

std::map<std::string, std::vector<double>>& saveTimes()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

void BM_SaveSale(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    QString why;
    if (!makeCompany(app.MainDataSource, spec, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    configureTill(app);
    QuietSaveTill till;
    CPosSale sale(till, till);
    sale.SetEntryMode(CPosSale::kEntryItemCode);
    sale.SetWorkDate(kNow.date());
    CPosPaymentState payment;
    CSaleSaver saver(sale, payment, till, till, till);
    std::vector<double>& times = saveTimes()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    for (auto _ : state) {
        state.PauseTiming();
        enterBill(sale, payment);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!saver.SaveSale()) {
            state.SkipWithError("a sale was not saved");
            break;
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    app.MainDataSource.Disconnect();
}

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
    QStringList shown;
    SetMessageRecorder([&shown](const QString& text) {
        shown << text;
        return true;
    });
    UiServices().now = [] { return kNow; };
    UiServices().beep = [] {};

    QTemporaryDir folder;
    ConnectionSpec sqlite;
    sqlite.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    benchmark::RegisterBenchmark("SaveSale/SQLite", BM_SaveSale, sqlite)
        ->Iterations(kSaves)
        ->Unit(benchmark::kMillisecond);
    PostgresScratch postgres;
    if (postgres.isValid())
        benchmark::RegisterBenchmark("SaveSale/PostgreSQL", BM_SaveSale, postgres.spec())
            ->Iterations(kSaves)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nSaving a sale of %lld lines with cash, card and coupon (%d saves each):\n",
                static_cast<long long>(kItems.size()), kSaves);
    for (const auto& [name, times] : saveTimes())
        std::printf("  %-20s median %7.2f ms   99th percentile %7.2f ms%s\n", name.c_str(),
                    percentile(times, 0.5) * 1e3, percentile(times, 0.99) * 1e3,
                    name.find("SQLite") != std::string::npos ? "   (target: median under 20 ms)" : "");
    if (!postgres.isValid())
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    if (!shown.isEmpty())
        std::printf("  %lld messages were shown, the first: %s\n", static_cast<long long>(shown.size()),
                    qPrintable(shown.first()));
    benchmark::Shutdown();
    return 0;
}
