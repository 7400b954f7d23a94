// The next bill number of till T1 in the numbering that runs on across days (the number
// shown for every new bill, and taken again inside the save under the numbering's lock,
// where on SQLite every till waits for it). T1 holds 2,000 bills of its own; measured
// first with no other machine's bills, then with 60,000 bills of the neighbouring machine
// T19, whose numbers all begin with "T1" and sort above T1's own. On SQLite, and on
// PostgreSQL when the POS_TEST_PG_* variables name a server; statistics are taken after
// each fill, as a database in use has them. The summary prints the medians and the line
// "ratio R (target <= 1.20)": the median with the neighbour's bills against the median
// without them. Figures are printed, never asserted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/postgres_scratch.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/db/zoledb.h"
#include "pos/core/bill_numbers.h"

namespace {

constexpr int kRuns = 300;
constexpr int kOwnBills = 2000;
constexpr int kNeighbourBills = 60000;
constexpr int kBillsPerDay = 600;
constexpr int kRowsPerStatement = 500;
constexpr double kTargetRatio = 1.2;
const QString kWorkDate = QStringLiteral("16/01/2568");  // the day after the last stored bill

// Stores count posted bills of the machine, kBillsPerDay a day on the days before the
// working date, numbered as the till numbers them.
bool storeBills(CZDataSource& db, const QString& machine, int count, QString* why)
{
    const QDate lastDay(2025, 1, 15);
    const int days = (count + kBillsPerDay - 1) / kBillsPerDay;
    CZTransaction transaction(db);
    if (!transaction.StartTransaction()) {
        *why = db.lastError();
        return false;
    }
    for (int first = 0; first < count; first += kRowsPerStatement) {
        QString sql = QStringLiteral("INSERT INTO KXArInvoice (DocNo, DocDate, MachineNo, PosStatus) VALUES ");
        QVariantList values;
        for (int n = first; n < count && n < first + kRowsPerStatement; ++n) {
            const QDate day = lastDay.addDays(n / kBillsPerDay - days + 1);
            const QString number = machine + QString::number(day.year() + 543).right(2) + day.toString("MMdd") +
                                   QStringLiteral("-%1").arg(n % kBillsPerDay + 1, 4, 10, QLatin1Char('0'));
            sql += QLatin1String(n == first ? "(?, ?, ?, 1)" : ", (?, ?, ?, 1)");
            values << number << day << machine;
        }
        if (db.Execute(sql, values) < 0) {
            *why = db.lastError();
            return false;
        }
    }
    if (!transaction.Commit() || db.Execute(QStringLiteral("ANALYZE")) < 0) {
        *why = db.lastError();
        return false;
    }
    return true;
}

struct NumberTimes {
    std::vector<double> alone;
    std::vector<double> besideNeighbour;
    QString aloneNumber, besideNumber;
};

void BM_NextBillNo(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !storeBills(db, QStringLiteral("T1"), kOwnBills, &why)) {
        state.SkipWithError(qPrintable(why.isEmpty() ? db.lastError() : why));
        return;
    }
    const BillNumbering numbering{QStringLiteral("T1"), 0, QString()};
    NumberTimes& times = FiguresByEngine<NumberTimes>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        times.aloneNumber = NextBillNo(db, numbering, kWorkDate).number;
        times.alone.push_back(secondsSince(start));
    }
    if (!storeBills(db, QStringLiteral("T19"), kNeighbourBills, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        times.besideNumber = NextBillNo(db, numbering, kWorkDate).number;
        times.besideNeighbour.push_back(secondsSince(start));
    }
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RunOnBothEngines(&argc, argv, "NextBillNo", BM_NextBillNo, kRuns);
    std::printf("\nThe next bill number of T1 (%d bills of its own), %d runs each:\n", kOwnBills, kRuns);
    for (const auto& [name, times] : FiguresByEngine<NumberTimes>()) {
        const double alone = median(times.alone), beside = median(times.besideNeighbour);
        std::printf("  %-10s no other machine's bills         median %7.3f ms   %s\n", name.c_str(), alone * 1e3,
                    qPrintable(times.aloneNumber));
        std::printf("  %-10s beside %d bills of T19       median %7.3f ms   %s\n", name.c_str(), kNeighbourBills,
                    beside * 1e3, qPrintable(times.besideNumber));
        if (alone > 0)
            std::printf("  %-10s beside T19 against alone: ratio %.2f (target <= %.2f)\n", name.c_str(),
                        beside / alone, kTargetRatio);
    }
    benchmark::Shutdown();
    return 0;
}
