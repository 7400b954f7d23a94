// Saving a sale at the till on the large generated company: a bill of twenty lines
// (taxable and exempt) for a member who earns points, paid with a card, a coupon and
// cash, finished and stored whole in one transaction with its lines, money, card and
// coupon rows, output tax, user log, the shift's cash and the member's points. Measured on
// SQLite and on PostgreSQL when the POS_TEST_PG_* variables name a server (a schema of its
// own, dropped afterwards), first with 1,000 bills stored and then with 200,000 (a year
// of four tills), to show whether the save grows with the history. The till numbers its
// bills next to the history's (machine L1, the day after the history's last).
//
// Beside it, the floor: the rows one save added (bill, lines, stock requests, coupon, card
// and money rows, output tax, user log), inserted again under a new number by bare
// QSqlQuery statements, prepared once, in one transaction, with the two counters every
// such sale must add to where they are stored (the shift's cash, the member's points).
// Save and floor take
// turns, one each. Only the save is timed, not the entry of its lines. The summary prints
// the median and 99th percentile of both and the statements one save runs; its target
// lines end "ratio R (target <= T)": the save's median against 1.5 times the floor's, and
// the growth of the save's median from 1,000 to 200,000 bills against the growth of the
// floor's (the bare inserts slow down too as the tables grow). Figures are printed, never
// asserted.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/quiet_sale_till.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"

namespace {

const int kSaves = Runs(200);
constexpr int kLines = 20;
const int kFewBills = Sized(1000, 50);
const int kManyBills = Sized(200000, 2000);
const QString kMember = QStringLiteral("M000001");
const QString kShift = QStringLiteral("B0001");
const QString kMachine = QStringLiteral("L1");
// The tables a sale adds rows to.
const QStringList kSaleTables{"KXArInvoice",  "KXARInvoiceSub", "ProcessStock", "KXCouponReceive",
                              "KXCreditCard", "KXRECMONEY",     "KXOutputTax",  "KXUserLogBook"};

LargeCompanySize companySize(int bills)
{
    LargeCompanySize size;
    size.billLines = bills * size.linesPerBill;
    return size;
}

// The working day: the one after the history's last.
QDate workDay()
{
    const LargeCompanySize size;
    return size.firstDay.addDays(size.days);
}

// The rows one save stored, inserted again by bare statements under new numbers.
class FloorSave {
public:
    // Notes the last row of each table, before the save whose rows are taken.
    bool mark(const QSqlDatabase& db, QString* why)
    {
        for (const QString& table : kSaleTables) {
            QSqlQuery last(db);
            if (!last.exec(QStringLiteral("SELECT MAX(RowOrder) FROM %1").arg(table)) || !last.next()) {
                *why = table + QStringLiteral(": ") + last.lastError().text();
                return false;
            }
            m_lastRow[table] = last.value(0).toLongLong();
        }
        return true;
    }

    // Reads back every row the save added since the mark; false with the reason when a
    // table cannot be read or its insert does not prepare.
    bool capture(const QSqlDatabase& db, const QString& billNo, QString* why)
    {
        m_db = db;
        for (const QString& table : kSaleTables) {
            QSqlQuery read(db);
            read.prepare(QStringLiteral("SELECT * FROM %1 WHERE RowOrder > ? ORDER BY RowOrder").arg(table));
            read.addBindValue(m_lastRow[table]);
            if (!read.exec()) {
                *why = table + QStringLiteral(": ") + read.lastError().text();
                return false;
            }
            Table rows{QSqlQuery(db), {}, {}};
            QStringList columns;
            QList<int> kept;
            const QSqlRecord record = read.record();
            for (int n = 0; n < record.count(); ++n)
                if (record.fieldName(n).compare(QLatin1String("RowOrder"), Qt::CaseInsensitive) != 0) {
                    columns << record.fieldName(n);
                    kept << n;
                }
            while (read.next()) {
                QVariantList values;
                QList<int> numbers;
                for (int n : kept) {
                    // Every column that holds the bill's number (DocNo, PosDocNo, TaxNo) takes the new one.
                    if (read.value(n).toString() == billNo)
                        numbers << int(values.size());
                    values << read.value(n);
                }
                rows.rows << values;
                rows.numbers << numbers;
            }
            if (rows.rows.isEmpty())
                continue;
            const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            if (!rows.insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(table, columns.join(QStringLiteral(", ")), placeholders))) {
                *why = table + QStringLiteral(": ") + rows.insert.lastError().text();
                return false;
            }
            m_rows += int(rows.rows.size());
            m_tables.push_back(std::move(rows));
        }
        m_counters.clear();
        for (const auto& [sql, values] : kCounters) {
            m_counters.emplace_back(db);
            if (!m_counters.back().prepare(sql)) {
                *why = m_counters.back().lastError().text();
                return false;
            }
            for (int n = 0; n < values.size(); ++n)
                m_counters.back().bindValue(n, values.at(n));
        }
        return true;
    }

    int rowCount() const { return m_rows; }

    // One transaction that inserts every row under the number.
    bool run(const QString& billNo)
    {
        if (!m_db.transaction())
            return false;
        for (Table& table : m_tables)
            for (int row = 0; row < table.rows.size(); ++row) {
                const QVariantList& values = table.rows.at(row);
                for (int n = 0; n < values.size(); ++n)
                    table.insert.bindValue(n, values.at(n));
                for (int n : table.numbers.at(row))
                    table.insert.bindValue(n, billNo);
                if (!table.insert.exec()) {
                    m_db.rollback();
                    return false;
                }
            }
        for (QSqlQuery& counter : m_counters)
            if (!counter.exec() || counter.numRowsAffected() != 1) {
                m_db.rollback();
                return false;
            }
        return m_db.commit();
    }

private:
    struct Table {
        QSqlQuery insert;
        QList<QVariantList> rows;
        QList<QList<int>> numbers;  // of each row, the columns that hold the bill's number
    };

    // The shift's cash and the member's points, added to as the save adds to them.
    inline static const std::vector<std::pair<QString, QVariantList>> kCounters{
        {QStringLiteral("UPDATE TRMCashierShift SET CashInTill = CashInTill + ? WHERE DocNo = ?"), {1.0, kShift}},
        {QStringLiteral("UPDATE KXAr SET SumOfMark1 = SumOfMark1 + ?, SumOfMark2 = SumOfMark2 + ?,"
                        " SumOfAmount1 = SumOfAmount1 + ?, SumOfAmount2 = SumOfAmount2 + ? WHERE Code = ?"),
         {1.0, 0.0, 1.0, 0.0, kMember}}};

    QSqlDatabase m_db;
    std::map<QString, qint64> m_lastRow;
    std::vector<Table> m_tables;
    std::vector<QSqlQuery> m_counters;
    int m_rows = 0;
};

// A company of one engine with the till and its save, as the benchmarks of that engine
// share it: made with 1,000 bills, grown to 200,000 by the second.
struct SaveCompany {
    std::string engine;
    CAppContext app;
    QuietSaleTill till{app, kMachine, kShift, workDay(), true};
    int bills = 0;
    int floorBills = 0;
};

// The messages shown while saves were timed (the first save of a day may warn that the
// last bill is of another day; the timed ones should show none).
QStringList& shownMessages()
{
    static QStringList shown;
    return shown;
}

std::unique_ptr<SaveCompany>& company()
{
    static std::unique_ptr<SaveCompany> current;
    return current;
}

// The till's settings for a member who earns points.
void earnPoints(CPosConfig& pos)
{
    pos.MemberMode = 1;
    pos.MARKCON = 1;
    pos.MarkType = 2;
    pos.ValuePerMark1 = 25;
}

// Twenty lines for the member, every tenth item exempt, paid with a card, a coupon and
// cash for the rest.
void enterBill(SaveCompany& company)
{
    QuietSaleTill& till = company.till;
    CPosPaymentState& payment = till.payment;
    till.StartBill(kMember);
    for (int line = 0; line < kLines; ++line)
        till.sale.EnterItem(QStringLiteral("%1*l%2").arg(1 + line % 3).arg(line * 5, 6, 10, QLatin1Char('0')));
    payment.m_Cards = {CCardPayment("CR", "", 0, "4111222233334444", "A1", 100, 100, "BK1", "BR01", "15/12/2026")};
    payment.m_CardType = QStringLiteral("CR");
    payment.m_CardNo = QStringLiteral("4111222233334444");
    payment.m_CardAmount = 100;
    payment.m_CardBaseAmount = 100;
    payment.m_Coupons = {CCouponPayment("1", "GC50", "00001", "00001", "001", 1, 0, 50, -1)};
    payment.m_CouponAmount = 50;
    till.PayTotalInCash();
}

// The company of the engine with the bills stored; false with the reason.
bool prepareCompany(const ConnectionSpec& spec, const std::string& engine, int bills, QString* why)
{
    std::unique_ptr<SaveCompany>& current = company();
    if (current && current->engine != engine)
        current.reset();
    if (!current) {
        current = std::make_unique<SaveCompany>();
        current->engine = engine;
        CZDataSource& db = current->app.MainDataSource;
        if (!db.Connect(spec) || !ApplyCompanySchema(db, why) || !GenerateLargeCompany(db, companySize(bills), why))
            return false;
        if (db.Execute(QStringLiteral("INSERT INTO TRMCashierShift (DocNo, DocDate, CashierCode, MachineNo, "
                                      "ShiftCode, ShiftStatus) VALUES (?, ?, 'K01', ?, '01', 0)"),
                       {kShift, workDay(), kMachine}) != 1) {
            *why = db.lastError();
            return false;
        }
        earnPoints(current->app.posConfig);
        current->bills = bills;
    } else if (bills > current->bills) {
        LargeCompanySize more = companySize(bills - current->bills);
        more.tillPrefix = QStringLiteral("H");
        if (!AddLargeCompanyBills(current->app.MainDataSource, more, why))
            return false;
        current->bills = bills;
    }
    // A server that has run a while knows its tables.
    if (engine == "PostgreSQL")
        GatherPlannerStatistics(current->app.MainDataSource);
    return true;
}

struct Figures {
    std::vector<double> saves;
    std::vector<double> floor;
    std::vector<double> statements;
    std::vector<double> prepares;
    int floorRows = 0;
};

std::map<std::string, std::map<int, Figures>>& figures()
{
    static std::map<std::string, std::map<int, Figures>> all;
    return all;
}

void BM_SaveSale(benchmark::State& state, const ConnectionSpec& spec, const std::string& engine, int bills)
{
    QString why;
    if (!prepareCompany(spec, engine, bills, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    SaveCompany& shop = *company();
    CZDataSource& db = shop.app.MainDataSource;
    // A first save, not timed: its rows make the floor's.
    const qsizetype shownBefore = shownMessages().size();
    FloorSave floor;
    if (!floor.mark(db.database(), &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    enterBill(shop);
    const QString first = shop.till.Finish();
    if (first.isEmpty() || !floor.capture(db.database(), first, &why)) {
        state.SkipWithError(first.isEmpty() ? "a sale was not saved" : qPrintable(why));
        return;
    }
    Figures& times = figures()[engine][bills];
    times.floorRows = floor.rowCount();
    shownMessages().resize(shownBefore);
    for (auto _ : state) {
        state.PauseTiming();
        enterBill(shop);
        state.ResumeTiming();
        const std::int64_t statements = db.ExecuteCount(), prepares = db.PrepareCount();
        auto start = std::chrono::steady_clock::now();
        const QString stored = shop.till.Finish();
        times.saves.push_back(secondsSince(start));
        times.statements.push_back(double(db.ExecuteCount() - statements));
        times.prepares.push_back(double(db.PrepareCount() - prepares));
        if (stored.isEmpty()) {
            state.SkipWithError("a sale was not saved");
            break;
        }
        const QString floorBill = QStringLiteral("F%1").arg(++shop.floorBills, 8, 10, QLatin1Char('0'));
        start = std::chrono::steady_clock::now();
        if (!floor.run(floorBill)) {
            state.SkipWithError("the floor's rows were not stored");
            break;
        }
        times.floor.push_back(secondsSince(start));
    }
}

void registerEngine(const ConnectionSpec& spec, const std::string& engine)
{
    for (int bills : {kFewBills, kManyBills})
        benchmark::RegisterBenchmark(("SaveSale/" + engine + "/" + std::to_string(bills) + "bills").c_str(),
                                     BM_SaveSale, spec, engine, bills)
            ->Iterations(kSaves)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SetMessageRecorder([](const QString& text) {
        shownMessages() << text;
        return true;
    });
    UiServices().now = [] { return QDateTime(workDay(), QTime(12, 0)); };
    UiServices().beep = [] {};

    QTemporaryDir folder;
    ConnectionSpec sqlite;
    sqlite.fileOrHost = folder.filePath(QStringLiteral("company.db"));
    registerEngine(sqlite, "SQLite");
    PostgresScratch postgres;
    if (postgres.isValid())
        registerEngine(postgres.spec(), "PostgreSQL");

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    company().reset();
    std::printf(
        "\nSaving a sale of %d lines (taxable and exempt; card, coupon and cash; a member earning points), "
        "%d saves each, save and floor in turn:\n",
        kLines, kSaves);
    for (const auto& [engine, byBills] : figures()) {
        for (const auto& [bills, times] : byBills) {
            const double save = percentile(times.saves, 0.5) * 1e3, floor = percentile(times.floor, 0.5) * 1e3;
            std::printf(
                "  %-10s %7d bills  save  median %7.2f ms   99th percentile %7.2f ms   %.0f statements "
                "(%.0f prepared)\n",
                engine.c_str(), bills, save, percentile(times.saves, 0.99) * 1e3, percentile(times.statements, 0.5),
                percentile(times.prepares, 0.5));
            std::printf(
                "  %-10s %7d bills  floor median %7.2f ms   99th percentile %7.2f ms   %d rows inserted, 2 counters added to\n",
                engine.c_str(), bills, floor, percentile(times.floor, 0.99) * 1e3, times.floorRows);
            if (floor > 0)
                std::printf("  %-10s %7d bills  save median against the floor's: ratio %.2f (target <= 1.50)\n",
                            engine.c_str(), bills, save / floor);
        }
        const auto few = byBills.find(kFewBills), many = byBills.find(kManyBills);
        if (few != byBills.end() && many != byBills.end() && !few->second.saves.empty() && !few->second.floor.empty()) {
            // The bare inserts slow down too as the tables and their indexes grow: the save
            // is held to growing no more than they do.
            const double saveGrowth = median(many->second.saves) / median(few->second.saves);
            const double floorGrowth = median(many->second.floor) / median(few->second.floor);
            std::printf("  %-10s at %d bills against %d bills: save median x%.2f, floor median x%.2f\n", engine.c_str(),
                        kManyBills, kFewBills, saveGrowth, floorGrowth);
            std::printf("  %-10s save's growth against the floor's: ratio %.2f (target <= 1.10)\n", engine.c_str(),
                        saveGrowth / floorGrowth);
        }
    }
    if (!postgres.isValid())
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    if (!shownMessages().isEmpty())
        std::printf("  %lld messages were shown while saves were timed, the first: %s\n",
                    static_cast<long long>(shownMessages().size()), qPrintable(shownMessages().first()));
    benchmark::Shutdown();
    return 0;
}
