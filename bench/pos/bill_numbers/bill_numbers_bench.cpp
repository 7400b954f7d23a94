// The next bill number of a till in the numbering that runs on across days (the number
// shown for every new bill, and taken again inside the save under the numbering's lock,
// where on SQLite every till waits for it). T1 and T2 hold 2,000 bills each; beside them
// are 60,000 bills of the neighbouring machine T19, whose numbers all begin with "T1" and
// sort above T1's own, stored after T1 had numbered alone for a while (a server may have
// settled on a plan for the numbering's statement by then). T2, whose numbers no other
// machine's begin with, is the measure of a till alone; T1 the one beside its neighbour.
// The two are timed in turn, so a load on the machine weighs on both alike. On SQLite,
// and on PostgreSQL when the POS_TEST_PG_* variables name a server; statistics are taken
// after each fill, as a database in use has them. The summary prints the medians and the
// line "ratio R (target <= 1.20)": T1's median beside the neighbour against T2's alone.
// Figures are printed, never asserted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/bench_run.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/db/zoledb.h"
#include "pos/core/bill_numbers.h"

namespace {

const int kRuns = Runs(300);
const int kSettlingRuns = Runs(20);
const int kOwnBills = Sized(2000, 50);
const int kNeighbourBills = Sized(60000, 600);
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
    if (!transaction.Commit() || !GatherPlannerStatistics(db)) {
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

// The till's next number, timed; stops the program when none is formed.
double timedNextNumber(CZDataSource& db, const QString& machine, QString* number)
{
    const auto start = std::chrono::steady_clock::now();
    *number = NextBillNo(db, BillNumbering{machine, 0, QString()}, kWorkDate).number;
    const double seconds = secondsSince(start);
    if (number->isEmpty())
        qFatal("no next bill number for %s: %s", qPrintable(machine), qPrintable(db.lastError()));
    return seconds;
}

void BM_NextBillNo(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !storeBills(db, QStringLiteral("T1"), kOwnBills, &why)) {
        state.SkipWithError(qPrintable(why.isEmpty() ? db.lastError() : why));
        return;
    }
    NumberTimes& times = FiguresByEngine<NumberTimes>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    // T1 numbers alone first, untimed, as a till does before its neighbour comes.
    for (int run = 0; run < kSettlingRuns; ++run)
        timedNextNumber(db, QStringLiteral("T1"), &times.besideNumber);
    if (!storeBills(db, QStringLiteral("T19"), kNeighbourBills, &why) ||
        !storeBills(db, QStringLiteral("T2"), kOwnBills, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    bool aloneFirst = true;
    for (auto _ : state) {
        const auto alone = [&] {
            times.alone.push_back(timedNextNumber(db, QStringLiteral("T2"), &times.aloneNumber));
        };
        const auto beside = [&] {
            times.besideNeighbour.push_back(timedNextNumber(db, QStringLiteral("T1"), &times.besideNumber));
        };
        if (aloneFirst) {
            alone();
            beside();
        } else {
            beside();
            alone();
        }
        aloneFirst = !aloneFirst;
    }
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (RunOnBothEngines(&argc, argv, "NextBillNo", BM_NextBillNo, kRuns).failed)
        return WorkFailed();
    std::printf("\nThe next bill number (%d bills of the till's own), %d runs each, in turn:\n", kOwnBills, kRuns);
    for (const auto& [name, times] : FiguresByEngine<NumberTimes>()) {
        const double alone = median(times.alone), beside = median(times.besideNeighbour);
        std::printf("  %-10s T2, alone                       median %7.3f ms   %s\n", name.c_str(), alone * 1e3,
                    qPrintable(times.aloneNumber));
        std::printf("  %-10s T1, beside %d bills of T19   median %7.3f ms   %s\n", name.c_str(), kNeighbourBills,
                    beside * 1e3, qPrintable(times.besideNumber));
        if (alone > 0)
            std::printf("  %-10s T1 beside T19 against T2 alone: ratio %.2f (target <= %.2f)\n", name.c_str(),
                        beside / alone, kTargetRatio);
    }
    benchmark::Shutdown();
    return 0;
}
