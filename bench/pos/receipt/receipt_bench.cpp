// Printing the receipt of a bill of fifty lines, for a member who paid with a coupon, a
// card and cash, from the shipped template on the large generated company into memory:
// the template read, the bill and its lines read, every name looked up and every line
// laid out in its three levels. Measured on SQLite and on PostgreSQL when the
// POS_TEST_PG_* variables name a server.
//
// Beside it, the floor: the bare queries and lookups the receipt makes (the bill, its
// lines, the item count and quantity, the cashier's, the member's and the card's names,
// the member's points and each line's item name), prepared once and run by QSqlQuery on
// the same data in the same run. Receipt and floor take turns. The summary prints the
// median and 99th percentile of both; its target line ends "ratio R (target <= T)": the
// receipt's median against twice the floor's.
// Figures are printed, never asserted.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "framework/core/receipt_settings.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/device/device_output.h"
#include "platform/device/receipt_print.h"
#include "platform/device/slip_printer.h"
#include "pos/core/receipt_template.h"

namespace {

const int kPrints = Runs(200);
constexpr int kLines = 50;
constexpr int kBills = 1000;
const QString kBill = QStringLiteral("R0000001");
const QString kMember = QStringLiteral("M000001");

// The bill: fifty items spread over the catalogue, the member, a coupon, a card and cash.
bool storeBill(CZDataSource& db, QString* why)
{
    const QDate day(2026, 12, 14);
    if (db.Execute(QStringLiteral("INSERT INTO KXArInvoice (DocNo, DocDate, BillTime, ArCode, SaleCode, CashierCode, "
                                  "SumOfItemAmount, NetDebtAmount, CoupongAmount, CreditType, CreditNo, "
                                  "CreditBaseAmount, SumCashAmount, ChangeAmount, PosStatus, IsCancel) "
                                  "VALUES (?, ?, '12:00:00', ?, 'K01', 'K01', 5000, 5000, 50, 'CR', '4111', "
                                  "1000, 3950, 50, 1, 0)"),
                   {kBill, day, kMember}) != 1) {
        *why = db.lastError();
        return false;
    }
    for (int line = 0; line < kLines; ++line)
        if (db.Execute(
                QStringLiteral("INSERT INTO KXARInvoiceSub (DocNo, LineNumber, DocDate, ItemCode, UnitCode, Qty, "
                               "Price, Amount, ExceptTax, PromoStatus, TransState, PosStatus, IsCancel) "
                               "VALUES (?, ?, ?, ?, 'PCS', 1, 100, 100, 0, 0, 0, 1, 0)"),
                {kBill, line + 1, day, LargeItemCode(line * 1999)}) != 1) {
            *why = db.lastError();
            return false;
        }
    return true;
}

// The queries and lookups of one receipt, bare.
class FloorReceipt {
public:
    explicit FloorReceipt(const QSqlDatabase& db)
        : m_Header(db),
          m_Lines(db),
          m_ItemCount(db),
          m_SumQty(db),
          m_Sale(db),
          m_Member(db),
          m_Card(db),
          m_Points(db),
          m_Item(db)
    {
        m_Header.prepare(
            QStringLiteral("SELECT * FROM KXARInvoice WHERE DocNo = ? AND PosStatus = 1 AND IsCancel = 0"));
        m_Lines.prepare(QStringLiteral(
            "SELECT * FROM KXARInvoiceSub WHERE DocNo = ? AND IsCancel = 0 AND PosStatus >= 1 ORDER BY LineNumber"));
        m_ItemCount.prepare(QStringLiteral(
            "SELECT ItemCode, UnitCode, SUM(Amount) FROM KXARInvoiceSub WHERE DocNo = ? AND TransState = 0 AND "
            "PosStatus = 1 AND IsCancel = 0 GROUP BY ItemCode, UnitCode ORDER BY ItemCode, UnitCode"));
        m_SumQty.prepare(
            QStringLiteral("SELECT SUM(Qty) FROM KXARInvoiceSub WHERE DocNo = ? AND TransState = 0 AND "
                           "PosStatus = 1 AND IsCancel = 0"));
        m_Sale.prepare(QStringLiteral("SELECT Name FROM KXSale WHERE Code = ?"));
        m_Member.prepare(QStringLiteral("SELECT Name1 FROM KXAr WHERE Code = ?"));
        m_Card.prepare(QStringLiteral("SELECT Name FROM TRMCREDITTYPE WHERE Code = ?"));
        m_Points.prepare(QStringLiteral("SELECT SumOfMark1 FROM KXAr WHERE Code = ?"));
        m_Item.prepare(QStringLiteral("SELECT ShortName FROM KXITEM WHERE Code = ?"));
    }

    // The number of values read, so that nothing is left out.
    int run(const QString& billNo)
    {
        int values = 0;
        values += fetchAll(m_Header, billNo);
        values += fetchAll(m_ItemCount, billNo);
        values += fetchAll(m_SumQty, billNo);
        values += fetchAll(m_Sale, QStringLiteral("K01"));
        values += fetchAll(m_Member, kMember);
        values += fetchAll(m_Card, QStringLiteral("CR"));
        values += fetchAll(m_Points, kMember);
        m_Lines.addBindValue(billNo);
        m_Lines.exec();
        QStringList items;
        while (m_Lines.next())
            items << m_Lines.value(QStringLiteral("ItemCode")).toString();
        for (const QString& item : items)
            values += fetchAll(m_Item, item);
        return values + int(items.size());
    }

private:
    static int fetchAll(QSqlQuery& query, const QString& key)
    {
        query.addBindValue(key);
        query.exec();
        int rows = 0;
        while (query.next())
            ++rows;
        return rows;
    }

    QSqlQuery m_Header, m_Lines, m_ItemCount, m_SumQty, m_Sale, m_Member, m_Card, m_Points, m_Item;
};

struct Figures {
    std::vector<double> receipts;
    std::vector<double> floor;
    qsizetype bytes = 0;
};

QStringList& shownMessages()
{
    static QStringList shown;
    return shown;
}

void BM_PrintReceipt(benchmark::State& state, const ConnectionSpec& spec, const std::string& engine,
                     const QString& templatePath)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    LargeCompanySize size;
    size.billLines = kBills * size.linesPerBill;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, size, &why) ||
        !storeBill(db, &why)) {
        state.SkipWithError(qPrintable(why.isEmpty() ? db.lastError() : why));
        return;
    }
    if (engine == "PostgreSQL")
        GatherPlannerStatistics(db);
    const CSlipSettings settings = TillReceiptSettings();
    CSlipPrinter slip(db, settings);
    FloorReceipt floor(db.database());
    Figures& times = FiguresByEngine<Figures>()[engine];
    for (auto _ : state) {
        CMemoryOutput output;
        slip.SetOutput(&output);
        auto start = std::chrono::steady_clock::now();
        const bool printed = PrintReceiptFromTemplate(slip, db, templatePath, kBill, ReceiptCopy::First, false);
        times.receipts.push_back(secondsSince(start));
        slip.SetOutput(nullptr);
        times.bytes = output.Bytes().size();
        if (!printed || output.Bytes().isEmpty()) {
            state.SkipWithError("no receipt was printed");
            break;
        }
        start = std::chrono::steady_clock::now();
        if (floor.run(kBill) < kLines) {
            state.SkipWithError("the floor's queries found no bill");
            break;
        }
        times.floor.push_back(secondsSince(start));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SetMessageRecorder([](const QString& text) {
        shownMessages() << text;
        return true;
    });
    QTemporaryDir folder;
    if (!InstallReceiptTemplate(folder.path())) {
        std::fprintf(stderr, "the receipt template could not be installed\n");
        return 1;
    }
    const QString templatePath = QDir(folder.path()).filePath(QString::fromLatin1(kReceiptTemplateFile));

    ConnectionSpec sqlite;
    sqlite.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    const auto add = [&templatePath](const ConnectionSpec& spec, const std::string& engine) {
        benchmark::RegisterBenchmark(("PrintReceipt/" + engine).c_str(), BM_PrintReceipt, spec, engine, templatePath)
            ->Iterations(kPrints)
            ->Unit(benchmark::kMillisecond);
    };
    add(sqlite, "SQLite");
    PostgresScratch postgres;
    if (postgres.isValid())
        add(postgres.spec(), "PostgreSQL");

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    std::printf(
        "\nThe receipt of a bill of %d lines from the shipped template into memory, %d prints each, receipt "
        "and floor in turn:\n",
        kLines, kPrints);
    for (const auto& [engine, times] : FiguresByEngine<Figures>()) {
        const double receipt = percentile(times.receipts, 0.5) * 1e3, floor = percentile(times.floor, 0.5) * 1e3;
        std::printf("  %-10s receipt median %7.2f ms   99th percentile %7.2f ms   %lld bytes\n", engine.c_str(),
                    receipt, percentile(times.receipts, 0.99) * 1e3, static_cast<long long>(times.bytes));
        std::printf("  %-10s floor   median %7.2f ms   99th percentile %7.2f ms\n", engine.c_str(), floor,
                    percentile(times.floor, 0.99) * 1e3);
        if (floor > 0)
            std::printf("  %-10s receipt against the floor: ratio %.2f (target <= 2)\n", engine.c_str(),
                        receipt / floor);
    }
    if (!shownMessages().isEmpty())
        std::printf("  messages shown: %s\n", qPrintable(shownMessages().join(QStringLiteral(" | "))));
    return 0;
}
