// The postings of till bills to the ledger on a generated company of four tills (a month
// of bills, about 160 a till and day), the fourth of which issues full tax invoices:
//  - bill by bill: one day and the whole month of the full-tax-invoice till, each bill its
//    own voucher in its own transaction (bills per second);
//  - by day: Show (the day's sums) and Post (the day's sums again from the bills it locks,
//    the voucher, its output-tax rows and the bills' mark in one transaction) of one day
//    of the first till.
// Beside each, the floor: the bare statements the same work needs, each a QSqlQuery
// prepared once on the same database, run in turn with the work. Measured on SQLite, and
// on PostgreSQL when the POS_TEST_PG_* variables name a server. The summary's target lines
// end "ratio R (target <= T)". Figures are printed, never asserted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/large_full_tax.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/db/field_lookup.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/core/post_pos_gl.h"

namespace {

const int kDayRuns = Runs(10);
const int kMonthRuns = Runs(2);
constexpr double kBillTarget = 2.0;
constexpr double kDayTarget = 1.5;
const QString kFullTaxTill = QStringLiteral("L4");
const QString kDayTill = QStringLiteral("L1");

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.items = 2000;
    size.barcodes = 2000;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 100;
    size.billLines = 100000;
    size.days = 31;
    size.firstDay = QDate(2026, 11, 1);
    return size;
}

struct Figures {
    WorkAndFloorTimes billDay, billMonth, dayShow, dayPost;
    int billsOfDay = 0, billsOfMonth = 0;
};

std::string engineName(const ConnectionSpec& spec) { return spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"; }

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql);
    return query;
}

void execWith(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    query.exec();
    while (query.isSelect() && query.next())
        benchmark::DoNotOptimize(query.value(0));
}

// The bare statements of a bill-by-bill day: the bills and their cost, then per bill its
// old voucher and reversal deleted (one statement a table), the header and five rows
// inserted and the mark set, in a transaction of its own.
class BareBillPosting {
public:
    explicit BareBillPosting(QSqlDatabase db) : m_db(db)
    {
        m_bills = prepared(db,
                           "SELECT DocNo, DocDate, BeforeTaxAmount, TaxAmount, SumCashAmount, ChangeAmount "
                           "FROM KXArInvoice WHERE PosStatus = 3 AND IsCancel = 0 AND DocDate = ? AND MachineNo = ?");
        m_cost = prepared(db,
                          "SELECT DocNo, SUM(SumOfCost) FROM KXArInvoiceSub WHERE PosStatus = 3 AND IsCancel = 0 "
                          "AND DocDate = ? AND MachineNo = ? GROUP BY DocNo");
        m_deleteHeader = prepared(db, "DELETE FROM KXTrans WHERE DocNo IN (?, ?) AND BookCode = ? AND Source = -1");
        m_deleteRows = prepared(db, "DELETE FROM KXTransSub WHERE DocNo IN (?, ?) AND BookCode = ? AND Source = -1");
        m_header = prepared(db,
                            "INSERT INTO KXTrans (DocNo, BookCode, DocDate, Amount, Source, TransType, IsConfirm) "
                            "VALUES (?, ?, ?, ?, -1, 0, 0)");
        m_row = prepared(db,
                         "INSERT INTO KXTransSub (Debit, Credit, LineNumber, BookCode, DocDate, DocNo, "
                         "AccountCode, Source) VALUES (?, ?, ?, ?, ?, ?, ?, -1)");
        m_mark = prepared(db, "UPDATE KXArInvoice SET IsPostGL = 1 WHERE DocNo = ? AND PosStatus = 3");
    }

    int run(const QDate& day, const QString& machine)
    {
        struct Bill {
            QString docNo;
            QDate date;
            double base, tax, cash;
        };
        std::vector<Bill> bills;
        m_bills.bindValue(0, day);
        m_bills.bindValue(1, machine);
        m_bills.exec();
        while (m_bills.next())
            bills.push_back({m_bills.value(0).toString(), m_bills.value(1).toDate(), m_bills.value(2).toDouble(),
                             m_bills.value(3).toDouble(), m_bills.value(4).toDouble() - m_bills.value(5).toDouble()});
        std::map<QString, double> costs;
        m_cost.bindValue(0, day);
        m_cost.bindValue(1, machine);
        m_cost.exec();
        while (m_cost.next())
            costs[m_cost.value(0).toString()] = m_cost.value(1).toDouble();
        const QString book = QStringLiteral("SJ");
        for (const Bill& bill : bills) {
            const double cost = costs[bill.docNo];
            m_db.transaction();
            execWith(m_deleteHeader, {bill.docNo, bill.docNo + "-C", book});
            execWith(m_deleteRows, {bill.docNo, bill.docNo + "-C", book});
            execWith(m_header, {bill.docNo, book, bill.date, bill.cash + cost});
            const double rows[][2] = {{bill.cash, 0}, {cost, 0}, {0, bill.base}, {0, bill.tax}, {0, cost}};
            for (int i = 0; i < 5; ++i)
                execWith(m_row, {rows[i][0], rows[i][1], i, book, bill.date, bill.docNo, QStringLiteral("1101")});
            execWith(m_mark, {bill.docNo});
            m_db.commit();
        }
        return int(bills.size());
    }

private:
    QSqlDatabase m_db;
    QSqlQuery m_bills, m_cost, m_deleteHeader, m_deleteRows, m_header, m_row, m_mark;
};

// The bare statements of a day posting: Show's read of the posting format (its book, its
// lines and their accounts' names: Show reads it afresh, so a format changed since the
// last Show applies) and its three aggregates; and Post's in one transaction: the day's
// bills locked (PostgreSQL), the same aggregates again (Post works the voucher out from
// the bills it locks), the deletes, header, five lines, the output-tax sums and row, the
// cancelled bills and the mark of the bills not yet marked.
class BareDayPosting {
public:
    BareDayPosting(QSqlDatabase db, const QString& formatCode) : m_db(db), m_formatCode(formatCode)
    {
        m_format = prepared(db, "SELECT GLBookCode FROM KXGLFormat WHERE Code = ?");
        m_formatLines = prepared(db, "SELECT AccountCode, IsDebit, Condition FROM KXGLFormatSub WHERE Code = ? "
                                     "ORDER BY IsDebit, LineNumber");
        QStringList marks;
        m_formatLines.bindValue(0, formatCode);
        for (m_formatLines.exec(); m_formatLines.next();) {
            m_formatAccounts << m_formatLines.value(0).toString().trimmed();
            marks << QStringLiteral("?");
        }
        m_accountNames = prepared(db, "SELECT Code," + NameColumn(App().companyConfig.DefaultAccName) +
                                          ",IsHeader FROM KXChartofAccount WHERE Code IN (" +
                                          marks.join(QLatin1Char(',')) + ')');
        const QString day = QStringLiteral(" (PosStatus = 1 OR PosStatus = 2) AND DocDate = ? AND MachineNo = ?");
        m_sums = prepared(db,
                          "SELECT SUM(BeforeTaxAmount), SUM(ZeroTaxAmount), SUM(ExceptTaxAmount), SUM(TaxAmount), "
                          "SUM(SumCashAmount), SUM(ChangeAmount), SUM(SumCreditAmount), SUM(ChargeAmount), "
                          "SUM(CoupongAmount), SUM(DisCountAmount), SUM(DiffAmount) FROM KXArInvoice WHERE "
                          "IsCancel = 0 AND" +
                              day);
        m_range = prepared(db, "SELECT MAX(DocNo), MIN(DocNo) FROM KXArInvoice WHERE" + day);
        m_cost = prepared(db, "SELECT SUM(SumOfCost) FROM KXArInvoiceSub WHERE IsCancel = 0 AND" + day);
        m_delete[0] = prepared(db, "DELETE FROM KXTrans WHERE DocNo = ? AND BookCode = ? AND Source = -1");
        m_delete[1] = prepared(db, "DELETE FROM KXTransSub WHERE DocNo = ? AND BookCode = ? AND Source = -1");
        m_delete[2] = prepared(db, "DELETE FROM KXOutputTax WHERE DocNo = ? AND BookCode = ? AND Source = -1");
        m_header = prepared(db,
                            "INSERT INTO KXTrans (DocNo, BookCode, DocDate, Amount, Source, TransType, IsConfirm) "
                            "VALUES (?, ?, ?, ?, -1, 0, 0)");
        m_row = prepared(db,
                         "INSERT INTO KXTransSub (Debit, Credit, LineNumber, BookCode, DocDate, DocNo, "
                         "AccountCode, Source) VALUES (?, ?, ?, ?, ?, ?, ?, -1)");
        m_taxSums = prepared(db,
                             "SELECT SUM(BeforeTaxAmount), SUM(ZeroTaxAmount), SUM(ExceptTaxAmount), "
                             "SUM(TaxAmount) FROM KXArInvoice WHERE IsCancel = 0 AND" +
                                 day);
        m_tax = prepared(db,
                         "INSERT INTO KXOutputTax (BookCode, SaveFrom, DocNo, Source, DocDate, TaxNo, TaxDate, "
                         "BeforeTaxAmount, TaxAmount, IsPos) VALUES (?, -1, ?, -1, ?, ?, ?, ?, ?, 2)");
        m_cancelled = prepared(db,
                               "SELECT DocNo, ArCode, TotalAmount FROM KXArInvoice WHERE PosStatus = 1 AND "
                               "IsCancel = 1 AND DocDate = ? AND MachineNo = ?");
        m_mark = prepared(db, "UPDATE KXArInvoice SET IsPostGL = 1 WHERE IsCancel = 0 AND COALESCE(IsPostGL, 0) <> 1"
                              " AND" + day);
        m_locks = db.driverName() == QLatin1String("QPSQL");
        if (m_locks)
            m_lock = prepared(db, "SELECT DocNo FROM KXArInvoice WHERE IsCancel = 0 AND" + day +
                                      " ORDER BY DocNo FOR UPDATE");
    }

    void show(const QDate& day, const QString& machine)
    {
        execWith(m_format, {m_formatCode});
        execWith(m_formatLines, {m_formatCode});
        if (!m_formatAccounts.isEmpty())
            execWith(m_accountNames, m_formatAccounts);
        sums(day, machine);
    }

    void sums(const QDate& day, const QString& machine)
    {
        for (QSqlQuery* query : {&m_sums, &m_range, &m_cost})
            execWith(*query, {day, machine});
    }

    void post(const QDate& day, const QString& machine, const QString& docNo)
    {
        const QString book = QStringLiteral("SJ");
        m_db.transaction();
        if (m_locks)
            execWith(m_lock, {day, machine});
        sums(day, machine);
        for (QSqlQuery& del : m_delete)
            execWith(del, {docNo, book});
        execWith(m_header, {docNo, book, day, 1.0});
        for (int i = 0; i < 5; ++i)
            execWith(m_row, {1.0, 0.0, i, book, day, docNo, QStringLiteral("1101")});
        execWith(m_taxSums, {day, machine});
        execWith(m_tax, {book, docNo, day, docNo, day, 1.0, 0.07});
        execWith(m_cancelled, {day, machine});
        execWith(m_mark, {day, machine});
        m_db.commit();
    }

private:
    QSqlDatabase m_db;
    QString m_formatCode;
    QVariantList m_formatAccounts;
    QSqlQuery m_format, m_formatLines, m_accountNames;
    QSqlQuery m_sums, m_range, m_cost, m_delete[3], m_header, m_row, m_taxSums, m_tax, m_cancelled, m_mark, m_lock;
    bool m_locks = false;
};

bool makeCompany(CZDataSource& db, const ConnectionSpec& spec, QString* why)
{
    if (!db.Connect(spec)) {
        *why = db.lastError();
        return false;
    }
    const LargeCompanySize size = companySize();
    if (!ApplyCompanySchema(db, why) || !GenerateLargeCompany(db, size, why) ||
        !AddLargeFullTaxTill(db, kFullTaxTill, size.tills, size.tillPrefix, why))
        return false;
    if (!GatherPlannerStatistics(db)) {
        *why = db.lastError();
        return false;
    }
    return true;
}

int postBillDays(CZDataSource& db, const QDate& first, int days)
{
    CPostPosGL posting(db);
    posting.LoadFormatLines();
    posting.MachineNo = kFullTaxTill;
    int posted = 0;
    for (int d = 0; d < days; ++d) {
        posting.Day = first.addDays(d);
        posted += posting.PostBills({}).posted;
    }
    return posted;
}

void BM_PostDay(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    QString why;
    if (!makeCompany(app.MainDataSource, spec, &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    SetMessageRecorder([](const QString&) { return true; });
    const QDate day = companySize().firstDay;
    const int days = companySize().days;
    Figures& figures = FiguresByEngine<Figures>()[engineName(spec)];
    auto bareBills = std::make_unique<BareBillPosting>(app.MainDataSource.database());
    auto bareDay = std::make_unique<BareDayPosting>(app.MainDataSource.database(), CPostPosDayGL::kFormatCode);
    CPostPosDayGL dayPosting(app.MainDataSource);
    dayPosting.LoadFormatLines();
    dayPosting.SaleDate = day;
    dayPosting.MachineNo = kDayTill;
    const QString voucherNo = dayPosting.VoucherNo();
    // The floor's statements were prepared once, and PostgreSQL may have settled on plans
    // it made while the voucher tables were small; fresh statistics before each floor run
    // make it plan them again for the tables as they are, so the floor is the bare
    // statements at their best.
    const auto freshPlans = [&] {
        if (spec.engine == DbEngine::PostgreSQL)
            app.MainDataSource.Execute(QStringLiteral("ANALYZE KXTrans, KXTransSub, KXOutputTax"));
    };
    for (auto _ : state) {
        int bills = 0;
        figures.billDay.work.push_back(secondsOf([&] { bills = postBillDays(app.MainDataSource, day, 1); }));
        figures.billsOfDay = bills;
        freshPlans();
        figures.billDay.floor.push_back(secondsOf([&] { bareBills->run(day, kFullTaxTill); }));
        figures.dayShow.work.push_back(secondsOf([&] { dayPosting.CalculateVoucher({}); }));
        figures.dayShow.floor.push_back(secondsOf([&] { bareDay->show(day, kDayTill); }));
        figures.dayPost.work.push_back(secondsOf([&] { dayPosting.PostVoucher(); }));
        freshPlans();
        figures.dayPost.floor.push_back(secondsOf([&] { bareDay->post(day, kDayTill, voucherNo); }));
    }
    for (int run = 0; run < kMonthRuns; ++run) {
        int bills = 0;
        figures.billMonth.work.push_back(secondsOf([&] { bills = postBillDays(app.MainDataSource, day, days); }));
        figures.billsOfMonth = bills;
        freshPlans();
        figures.billMonth.floor.push_back(secondsOf([&] {
            for (int d = 0; d < days; ++d)
                bareBills->run(day.addDays(d), kFullTaxTill);
        }));
    }
    SetMessageRecorder({});
    bareBills.reset();  // their queries go before their connection
    bareDay.reset();
    app.MainDataSource.Disconnect();
}

void printFigures(const char* engine, const char* what, const WorkAndFloorTimes& times, double target, int bills)
{
    const double median = percentile(times.work, 0.5), floorMedian = percentile(times.floor, 0.5);
    std::printf("  %-10s %-22s median %8.2f ms   floor %8.2f ms", engine, what, median * 1e3, floorMedian * 1e3);
    if (bills > 0 && median > 0)
        std::printf("   %8.0f bills/s (floor %8.0f)", bills / median, floorMedian > 0 ? bills / floorMedian : 0.0);
    std::printf("\n");
    if (floorMedian > 0)
        std::printf("  %-10s %s against the floor: ratio %.2f (target <= %.2f)\n", engine, what, median / floorMedian,
                    target);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    PostgresScratch postgres;
    RegisterOnBothEngines("PostTillBillsToLedger", BM_PostDay, kDayRuns, folder, postgres);

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    std::printf("\nPostings of till bills to the ledger (a month of four tills; %d runs of a day, %d of the month):\n",
                kDayRuns, kMonthRuns);
    for (const auto& [name, f] : FiguresByEngine<Figures>()) {
        printFigures(name.c_str(), "bill by bill, one day", f.billDay, kBillTarget, f.billsOfDay);
        printFigures(name.c_str(), "bill by bill, a month", f.billMonth, kBillTarget, f.billsOfMonth);
        printFigures(name.c_str(), "by day, Show", f.dayShow, kDayTarget, 0);
        printFigures(name.c_str(), "by day, Post", f.dayPost, kDayTarget, 0);
    }
    benchmark::Shutdown();
    return 0;
}
