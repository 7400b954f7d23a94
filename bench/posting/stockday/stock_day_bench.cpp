// Working off one day's bills, as the stock worker does beside the till. Each company is
// the large shop's (bench/support/large_company) with 300 items in thirteen monthly
// periods, every item bought once at the start and worked off: one with no bills before
// the day, one with a year of them (three-line bills every day, worked off month by month,
// the last time from the first day of the month, so every item's figures and balance rows
// are as a shop whose worker keeps up has them). In each round the till saves the day's
// bills through its own save (a quiet till, cash), then the queue they left is worked off
// on a connection of the worker's own; both are timed. The two companies take their
// rounds in turn, so a change in the machine's load moves both alike. On SQLite, and on
// PostgreSQL when the POS_TEST_PG_* variables name a server (a schema of its own per
// company).
//
// The summary prints, per engine, lines ending "ratio R (target <= T)":
//   - the drain's median time with a year of history against its time with none: the work
//     follows the day's bills, not the items' history (target <= 1.20);
//   - the till's bills saved per second against the drain's bills worked off per second,
//     with a year of history: the drain keeps up with the till when it works off at least
//     as many bills a second as the till saves, i.e. when this ratio of the till's rate
//     over the drain's is at most 1 (the lines know only "<=", so the rates are printed
//     the other way round).
//
// Beside it, back-dated work on the company with a year of history: every item sold on
// the work day and worked off, so that the marks of all lie on it, the till left on the
// day before saves bills that each sell the shop's best seller and two items more, and
// the worker works them off. Per engine, the till's requests queued per second against
// the drain's requests worked off per second (target <= 1: the drain keeps up with a till
// keyed in late), and the longest unit (from one committed unit to the next), printed.
//
// The worker beside such a till: the till saves the backlog's bills (below) in batches of
// 100, and the worker works each batch off once it is saved, 20 times; every batch lies on
// the same day as those before it. Printed: each batch's drain, the last against the first
// (a drain that follows its work costs the same for each), and the till's time against the
// drain's (target <= 1).
//
// And a day's backlog of it: the till left on the day before sells all day (6,000 bills of
// five lines, three of them the best seller: 30,000 requests, 18,000 of them the best
// seller's) before the worker works them off, once per engine. Printed as above, with the longest unit and, on PostgreSQL, the longest
// wait of a writer that locks a back-dated bill of the best seller now and then beside the
// drain, as a posting of that day does (on SQLite the writer holds the whole database for
// a unit: its longest unit is its longest hold). Then the same day again on a company of its
// own with the goods-return desk beside the till: after every twentieth bill it takes back,
// whole and dated on the bills' day, the bill saved ten bills before, through the program's
// own load, checks and save (300 notes, which the drain takes up before the item units).
// A round whose save or drain fails stops the program with exit status 1 and no ratio.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_save.h"
#include "bench/support/large_company.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/quiet_sale_till.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "posting/core/document_detail.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_queue.h"

namespace {

const int kRounds = Runs(9);
const int kBillsOfTheDay = Sized(35, 5);
constexpr int kLinesPerBill = 3;
const int kItems = Sized(300, 30);
constexpr int kBillsPerHistoryDay = 12;
const int kBackDatedRounds = Runs(5);
const int kBackDatedBills = Sized(120, 10);
const int kBacklogBills = Sized(6000, 20);  // a machine numbers at most 9,999 bills a day
constexpr int kBacklogLines = 5;
constexpr int kBacklogBestSellerLines = 3;
// A unit that posted at least this many movements posted about a full unit's share
// (the drain's bound is 2,000).
constexpr int kFullUnitMovements = 1000;
// The worker beside the backlog's till works off each batch of so many bills, so many times.
const int kBesideTillBatch = Sized(100, 10);
const int kBesideTillBatches = Runs(20);
// The goods-return desk beside the backlog's till takes one bill in so many back, whole.
constexpr int kBacklogReturnsEvery = 20;
// How often the writer beside the backlog's drain locks a back-dated bill.
constexpr std::chrono::milliseconds kLockProbePause{100};
const QString kShift = QStringLiteral("D0001");
const QString kMachine = QStringLiteral("D1");

LargeCompanySize companySize(bool withHistory)
{
    LargeCompanySize size;
    size.items = kItems;
    size.barcodes = kItems;
    size.promotionPrices = 10;
    size.promotionGroups = 2;
    size.promotionSets = 2;
    size.members = 10;
    size.tills = 1;
    size.linesPerBill = kLinesPerBill;
    size.billLines = withHistory ? size.days * kBillsPerHistoryDay * kLinesPerBill : 0;
    return size;
}

// The day after the history's last; it lies in the last period, as the history's last month.
QDate workDay()
{
    const LargeCompanySize size;
    return size.firstDay.addDays(size.days);
}

// The till works on the program's context, whose connection is pointed at the company
// whose turn it is.
struct DayTill {
    CAppContext app;
    QuietSaleTill till{app, kMachine, kShift, workDay()};
};

// The stock side the generated company lacks: periods, the settings the stock job reads,
// its items as stock items, its bill lines as sales, and a purchase of every item at the
// start; everything queued and worked off.
bool prepareStock(CZDataSource& db, QString* why)
{
    const LargeCompanySize size;
    const QDate firstMonth(size.firstDay.year(), size.firstDay.month(), 1);
    CZTransaction tx(db);
    bool ok = tx.StartTransaction();
    for (int p = 1; ok && p <= 13; ++p) {
        const QDate start = firstMonth.addMonths(p - 1);
        ok = tx.Execute(QStringLiteral("INSERT INTO KXPeriod (PeriodNo, StartDate, StopDate) VALUES (?, ?, ?)"),
                        {p, start, start.addMonths(1).addDays(-1)}) == 1;
    }
    ok = ok &&
         tx.Execute(QStringLiteral("INSERT INTO KXConfigurations (QtyPoint, PricePoint, CostPoint, AmountPoint) "
                                   "VALUES (2, 2, 4, 2)")) == 1 &&
         tx.Execute(QStringLiteral("UPDATE KXItem SET StockType = 0, UnitType = 0, CostType = 0")) >= 0 &&
         tx.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET MyType = 4, TransState = 0, IsCancel = 0, "
                                   "IsProcess = 0, WHCode = 'WH1'")) >= 0 &&
         tx.Execute(QStringLiteral("INSERT INTO KXAPINVOICESUB (DocNo, DocDate, ItemCode, UnitCode, WHCode, "
                                   "LineNumber, MyType, Qty, HomeAmount, TransState, IsCancel) SELECT 'PO-OPEN', ?, "
                                   "Code, 'PCS', 'WH1', 0, 2, 100000, 100000 * AverageCost, 0, 0 FROM KXItem"),
                    {size.firstDay}) > 0 &&
         tx.Execute(QStringLiteral("INSERT INTO TRMCashierShift (DocNo, DocDate, CashierCode, MachineNo, ShiftCode, "
                                   "ShiftStatus) VALUES (?, ?, 'K01', ?, '01', 0)"),
                    {kShift, workDay(), kMachine}) == 1 &&
         tx.Commit();
    if (!ok) {
        *why = tx.lastError();
        return false;
    }
    // Worked off month by month as the history came: a worker that keeps up writes each
    // month's balance rows in that month (rebuilding the whole year at once would lay each
    // item's periods side by side instead). Then once more from the first day of the work
    // day's month, as a worker that ran through that month leaves every item.
    CStockJob history(db);
    history.JobType = StockJobReprocessItems;
    for (int period = 1; period <= 13; ++period) {
        history.StartPeriod = period;
        history.DateTo = firstMonth.addMonths(period).addDays(-1);
        if (history.ReprocessItems() != kItems) {
            *why = QStringLiteral("the history of period %1 was not worked off").arg(period);
            return false;
        }
    }
    const QDate monthStart(workDay().year(), workDay().month(), 1);
    if (db.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessType, ProcessCase, "
                                  "FlowStatus) SELECT Code, ?, 12, 1, 1 FROM KXItem"),
                   {monthStart}) <= 0) {
        *why = db.lastError();
        return false;
    }
    const std::atomic<bool> never{false};
    const CStockDrainResult drained = DrainStockQueue(db, never);
    if (drained.failed != 0) {
        *why = QStringLiteral("the history was not worked off: ") + drained.firstError;
        return false;
    }
    if (db.engine() == DbEngine::PostgreSQL)
        GatherPlannerStatistics(db);
    return true;
}

// A bill of the items `itemOf` gives for each line, paid in cash; the number stored,
// empty when nothing was.
QString saveBillOf(QuietSaleTill& till, const std::function<int(int line)>& itemOf, int lines = kLinesPerBill)
{
    till.StartBill(App().posConfig.DefaultCustCode);
    for (int line = 0; line < lines; ++line)
        till.sale.EnterItem(QStringLiteral("%1*%2").arg(1 + line).arg(LargeItemCode(itemOf(line)).toLower()));
    till.PayTotalInCash();
    return till.Finish();
}

// The bill-th bill of a day: three items spread over the shop.
QString saveBill(QuietSaleTill& till, int bill)
{
    return saveBillOf(till, [bill](int line) { return (bill * 37 + line * 101) % kItems; });
}

struct DayTimes {
    std::vector<double> till;
    std::vector<double> drain;
};

std::map<std::string, std::map<bool, DayTimes>>& figures()
{
    static std::map<std::string, std::map<bool, DayTimes>> all;
    return all;
}

bool& workFailed()
{
    static bool failed = false;
    return failed;
}

void fail(benchmark::State& state, const QString& why)
{
    workFailed() = true;
    std::fprintf(stderr, "the work failed: %s\n", qPrintable(why));
    state.SkipWithError(qPrintable(why));
}

// One company of the two: where it is, and the worker's connection to it.
struct DayCompany {
    bool withHistory = false;
    ConnectionSpec spec;
    CZDataSource worker;
};

bool prepareCompany(DayCompany& company, QString* why)
{
    CZDataSource& db = company.worker;
    if (db.Connect(company.spec) && ApplyCompanySchema(db, why) &&
        GenerateLargeCompany(db, companySize(company.withHistory), why) && prepareStock(db, why))
        return true;
    if (why->isEmpty())
        *why = db.lastError();
    return false;
}

// A round on one company: the till saves the day's bills, then the worker works them off.
bool runDay(DayTill& till, DayCompany& company, int& bill, DayTimes& times, QString* why)
{
    CZDataSource& tillDb = till.app.MainDataSource;
    tillDb.Disconnect();
    if (!tillDb.Connect(company.spec)) {
        *why = tillDb.lastError();
        return false;
    }
    bool saved = true;
    const double tillTime = secondsOf([&] {
        for (int b = 0; b < kBillsOfTheDay && saved; ++b)
            saved = !saveBill(till.till, bill++).isEmpty();
    });
    if (!saved) {
        // This program loads no texts: a refusal's status line or message may be blank.
        const QString status = till.till.till.status;
        *why = QStringLiteral("a bill of the day was not saved: ") +
               (status.isEmpty() ? QStringLiteral("(a blank status line)") : status);
        return false;
    }
    CZDataSource& db = company.worker;
    CZRowset queued(&db);
    if (!queued.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock")) || queued.GetFieldValueInt(1) == 0) {
        *why = QStringLiteral("the day's bills queued nothing");
        return false;
    }
    queued.Close();
    CStockDrainResult drained;
    const double drain = secondsOf([&] {
        const std::atomic<bool> never{false};
        drained = DrainStockQueue(db, never);
    });
    if (drained.failed != 0) {
        *why = drained.firstError;
        return false;
    }
    times.till.push_back(tillTime);
    times.drain.push_back(drain);
    return true;
}

void BM_StockDay(benchmark::State& state, const ConnectionSpec& none, const ConnectionSpec& year,
                 const std::string& engine)
{
    DayTill till;
    DayCompany companies[2];
    companies[0].spec = none;
    companies[1].withHistory = true;
    companies[1].spec = year;
    QString why;
    for (DayCompany& company : companies)
        if (!prepareCompany(company, &why)) {
            fail(state, why);
            return;
        }
    int bills[2] = {0, 0};
    int round = 0;
    for (auto _ : state) {
        // Each round the other company goes first.
        for (int turn = 0; turn < 2; ++turn) {
            DayCompany& company = companies[(round + turn) % 2];
            if (!runDay(till, company, bills[company.withHistory], figures()[engine][company.withHistory], &why)) {
                fail(state, why);
                return;
            }
        }
        ++round;
    }
    till.app.MainDataSource.Disconnect();
    for (DayCompany& company : companies)
        company.worker.Disconnect();
}

struct BackDatedTimes {
    std::vector<double> till;
    std::vector<double> drain;
    double longestUnit = 0;
};

std::map<std::string, BackDatedTimes>& backDatedFigures()
{
    static std::map<std::string, BackDatedTimes> all;
    return all;
}

// The queue worked off; false with the reason when a unit failed or requests were left.
bool drainAll(CZDataSource& db, QString* why)
{
    const std::atomic<bool> never{false};
    const CStockDrainResult drained = DrainStockQueue(db, never);
    CZRowset left(&db);
    if (drained.failed != 0)
        *why = drained.firstError;
    else if (!left.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock")) || left.GetFieldValueInt(1) != 0)
        *why = QStringLiteral("requests were left in the queue");
    return why->isEmpty();
}

// The company with a year of history, every item sold on the work day and worked off (so
// each item's mark lies on that day), and the till set on the day before.
bool prepareBackDated(DayTill& till, DayCompany& company, const ConnectionSpec& spec, QString* why)
{
    company.withHistory = true;
    company.spec = spec;
    CZDataSource& tillDb = till.app.MainDataSource;
    if (!prepareCompany(company, why) || !tillDb.Connect(spec)) {
        if (why->isEmpty())
            *why = tillDb.lastError();
        return false;
    }
    for (int bill = 0; bill * kLinesPerBill < kItems; ++bill)
        if (saveBillOf(till.till, [bill](int line) { return (bill * kLinesPerBill + line) % kItems; }).isEmpty()) {
            *why = QStringLiteral("a bill of the work day was not saved: ") + till.till.till.status;
            return false;
        }
    if (!drainAll(company.worker, why))
        return false;
    till.till.sale.SetWorkDate(workDay().addDays(-1));
    return true;
}

// The till's bill-th bill of `lines` lines, the first `bestSellerLines` of them the best
// seller; its number, empty when it was not saved.
QString saveBackDatedBill(DayTill& till, int bill, int lines, int bestSellerLines)
{
    return saveBillOf(
        till.till,
        [bill, bestSellerLines](int line) {
            return line < bestSellerLines ? 0 : 1 + (bill * 37 + line * 101) % (kItems - 1);
        },
        lines);
}

// The till's bills from `bill` on, `count` of them; false when one was not saved.
bool saveBackDatedBills(DayTill& till, int& bill, int count, int lines = kLinesPerBill, int bestSellerLines = 1)
{
    for (int b = 0; b < count; ++b, ++bill)
        if (saveBackDatedBill(till, bill, lines, bestSellerLines).isEmpty())
            return false;
    return true;
}

// The goods-return desk beside the till: a bill taken back whole, on the bill's own day,
// through the program's own load, checks and save; empty when saved, else why not.
QString returnBill(DayTill& till, const QString& bill, int number)
{
    CZDataSource& db = till.app.MainDataSource;
    CGoodsReturnSettings settings = CurrentGoodsReturnSettings();
    settings.DefaultRetWH = QStringLiteral("WH1");
    settings.DefaultRetSH = QStringLiteral("S01");
    settings.CnPayType = kRefundCash;
    CGoodsReturnNote note;
    note.DocNo = note.TaxNo = QStringLiteral("BR%1").arg(number, 5, 10, QLatin1Char('0'));
    note.DocDate = note.TaxDate = workDay().addDays(-1);
    if (!LoadSourceBill(db, kReturnSourceBill, bill, note, settings) || LoadSourceLines(db, note, settings) <= 0)
        return QStringLiteral("bill %1 has nothing to take back").arg(bill);
    note.CustomerName = QStringLiteral("Customer of %1").arg(bill);
    note.CustomerAddress = QStringLiteral("2 Market Road");
    CDocumentDetail detail(&db);
    const CGoodsReturnCheck check = ConfirmSaveData(db, note, detail, settings);
    QString why;
    if (!check.ok())
        return QStringLiteral("the return of %1 is refused: %2").arg(bill, GoodsReturnRefusalText(check));
    if (!SaveGoodsReturn(db, note, detail, settings, &why))
        return QStringLiteral("the return of %1 was not saved: %2").arg(bill, why);
    return {};
}

// A unit's time (from the unit committed before it) and the movements it posted.
struct UnitTime {
    double seconds = 0;
    int movements = 0;
};

// The longest time from one committed unit to the next while it is set, and the units.
class UnitClock {
public:
    using Clock = std::chrono::steady_clock;
    explicit UnitClock(double& longest) : m_longest(longest)
    {
        SetStockDrainHook([this](const CStockDrainUnit& unit) {
            const Clock::time_point now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - m_last).count();
            m_longest = std::max(m_longest, seconds);
            m_last = now;
            m_units.push_back({seconds, unit.movements});
        });
    }
    ~UnitClock() { SetStockDrainHook({}); }
    void Start() { m_last = Clock::now(); }
    int Units() const { return int(m_units.size()); }
    // Every unit, in the order committed.
    const std::vector<UnitTime>& Times() const { return m_units; }

private:
    double& m_longest;
    Clock::time_point m_last;
    std::vector<UnitTime> m_units;
};

// The bills of one batch, as the till saves them.
struct BatchShape {
    int bills = kBackDatedBills;
    int lines = kLinesPerBill;
    int bestSellerLines = 1;
};

// Each round: the till saves a batch of back-dated bills, then the worker works them off.
void runBackDatedBatches(benchmark::State& state, const ConnectionSpec& spec, BackDatedTimes& times,
                         const BatchShape& batch)
{
    DayTill till;
    DayCompany company;
    QString why;
    if (!prepareBackDated(till, company, spec, &why)) {
        fail(state, why);
        return;
    }
    UnitClock units(times.longestUnit);
    int bill = 0;
    for (auto _ : state) {
        bool saved = true;
        const double tillTime = secondsOf(
            [&] { saved = saveBackDatedBills(till, bill, batch.bills, batch.lines, batch.bestSellerLines); });
        if (!saved) {
            fail(state, QStringLiteral("a back-dated bill was not saved: ") + till.till.till.status);
            break;
        }
        bool drained = false;
        const double drain = secondsOf([&] {
            units.Start();
            drained = drainAll(company.worker, &why);
        });
        if (!drained) {
            fail(state, why);
            break;
        }
        times.till.push_back(tillTime);
        times.drain.push_back(drain);
    }
    till.app.MainDataSource.Disconnect();
    company.worker.Disconnect();
}

void BM_BackDated(benchmark::State& state, const ConnectionSpec& spec, const std::string& engine)
{
    runBackDatedBatches(state, spec, backDatedFigures()[engine], {});
}

// The worker beside the till left on the day before: each batch of the backlog's bills
// worked off as soon as the till saved it, the day growing batch by batch.
std::map<std::string, BackDatedTimes>& besideTillFigures()
{
    static std::map<std::string, BackDatedTimes> all;
    return all;
}

void BM_BesideTill(benchmark::State& state, const ConnectionSpec& spec, const std::string& engine)
{
    runBackDatedBatches(state, spec, besideTillFigures()[engine],
                        {kBesideTillBatch, kBacklogLines, kBacklogBestSellerLines});
}

struct BacklogFigures {
    double till = 0;
    double drain = 0;
    double longestUnit = 0;
    double longestLockWait = -1;  // -1: not measured (SQLite)
    int units = 0;
    int requests = 0;
    int returns = 0;
    std::vector<UnitTime> unitTimes;
};

// By engine and how many bills the desk lets pass between two returns (0: none).
std::map<std::pair<std::string, int>, BacklogFigures>& backlogFigures()
{
    static std::map<std::pair<std::string, int>, BacklogFigures> all;
    return all;
}

// On PostgreSQL, beside the drain: a writer that locks one back-dated bill of the best
// seller now and then, as a posting of that day does, keeping its longest wait.
class LockProbe {
public:
    LockProbe(const ConnectionSpec& spec, const QString& bill, double& longest) : m_longest(longest)
    {
        m_thread = std::thread([this, spec, bill] {
            CZDataSource db;
            if (!db.Connect(spec)) {
                m_error = db.lastError();
                return;
            }
            while (!m_stop.load()) {
                double waited = 0;
                bool locked = false;
                {
                    CZTransaction post(db);
                    waited = secondsOf([&] {
                        CZRowset row(&db);
                        locked = post.StartTransaction() &&
                                 row.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE DocNo=? FOR UPDATE"),
                                          {bill});
                    });
                    locked = locked && post.Commit();
                }
                if (!locked) {
                    m_error = db.lastError();
                    return;
                }
                m_longest = std::max(m_longest, waited);
                std::this_thread::sleep_for(kLockProbePause);
            }
        });
    }
    // The writer stopped; its error, empty when every lock was taken.
    QString Stop()
    {
        m_stop = true;
        m_thread.join();
        return m_error;
    }

private:
    double& m_longest;
    std::atomic<bool> m_stop{false};
    QString m_error;
    std::thread m_thread;
};

// The shop's day on the till left on the day before: the backlog's bills and, with
// `returnsEvery`, after each such number of them a return of the bill saved half as many
// bills before; empty when all was saved, else why not.
QString saveBacklog(DayTill& till, int returnsEvery, BacklogFigures& figures)
{
    QStringList bills;
    for (int bill = 0; bill < kBacklogBills; ++bill) {
        bills << saveBackDatedBill(till, bill, kBacklogLines, kBacklogBestSellerLines);
        if (bills.last().isEmpty())
            return QStringLiteral("back-dated bill %1 was not saved: %2 %3")
                .arg(bill)
                .arg(till.till.till.status, till.app.MainDataSource.lastError());
        if (returnsEvery <= 0 || (bill + 1) % returnsEvery != 0)
            continue;
        if (const QString why = returnBill(till, bills.at(bill - returnsEvery / 2), ++figures.returns); !why.isEmpty())
            return why;
    }
    return {};
}

void BM_BackDatedBacklog(benchmark::State& state, const ConnectionSpec& spec, const std::string& engine,
                         int returnsEvery)
{
    DayTill till;
    DayCompany company;
    QString why;
    if (!prepareBackDated(till, company, spec, &why)) {
        fail(state, why);
        return;
    }
    BacklogFigures& figures = backlogFigures()[{engine, returnsEvery}];
    for (auto _ : state) {
        figures.till = secondsOf([&] { why = saveBacklog(till, returnsEvery, figures); });
        if (!why.isEmpty()) {
            fail(state, why);
            break;
        }
        CZRowset first(&company.worker);
        if (!first.Open(QStringLiteral("SELECT MIN(DocNo) FROM KXArInvoice WHERE DocDate=?"), {workDay().addDays(-1)}) ||
            first.IsEOF()) {
            fail(state, company.worker.lastError());
            break;
        }
        const QString probed = first.GetFieldValue(1);
        first.Close();
        if (!first.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock")) || first.GetFieldValueInt(1) == 0) {
            fail(state, QStringLiteral("the back-dated bills queued nothing"));
            break;
        }
        figures.requests = first.GetFieldValueInt(1);
        first.Close();
        {
            UnitClock clock(figures.longestUnit);
            std::unique_ptr<LockProbe> probe;
            if (company.worker.engine() == DbEngine::PostgreSQL) {
                figures.longestLockWait = 0;
                probe = std::make_unique<LockProbe>(spec, probed, figures.longestLockWait);
            }
            bool drained = false;
            figures.drain = secondsOf([&] {
                clock.Start();
                drained = drainAll(company.worker, &why);
            });
            const QString probeError = probe ? probe->Stop() : QString();
            if (!drained || !probeError.isEmpty()) {
                fail(state, drained ? QStringLiteral("the lock probe failed: ") + probeError : why);
                break;
            }
            figures.units = clock.Units();
            figures.unitTimes = clock.Times();
        }
    }
    till.app.MainDataSource.Disconnect();
    company.worker.Disconnect();
}

// The companies of one engine's rounds.
struct EngineCompanies {
    ConnectionSpec none, year, backDated, besideTill, backlog, backlogReturns;
};

void registerEngine(const EngineCompanies& at, const std::string& engine)
{
    const ConnectionSpec& none = at.none;
    const ConnectionSpec& year = at.year;
    const ConnectionSpec& backDated = at.backDated;
    benchmark::RegisterBenchmark(("StockDay/" + engine).c_str(), BM_StockDay, none, year, engine)
        ->Iterations(kRounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StockBackDated/" + engine).c_str(), BM_BackDated, backDated, engine)
        ->Iterations(kBackDatedRounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StockBackDatedBesideTill/" + engine).c_str(), BM_BesideTill, at.besideTill, engine)
        ->Iterations(kBesideTillBatches)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StockBackDatedBacklog/" + engine).c_str(), BM_BackDatedBacklog, at.backlog, engine,
                                 0)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StockBackDatedBacklogReturns/" + engine).c_str(), BM_BackDatedBacklog,
                                 at.backlogReturns, engine, kBacklogReturnsEvery)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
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
    UiServices().now = [] { return QDateTime(workDay(), QTime(12, 0)); };
    UiServices().beep = [] {};

    QTemporaryDir folder;
    EngineCompanies files;
    files.none.fileOrHost = folder.filePath(QStringLiteral("none.db"));
    files.year.fileOrHost = folder.filePath(QStringLiteral("year.db"));
    files.backDated.fileOrHost = folder.filePath(QStringLiteral("backdated.db"));
    files.besideTill.fileOrHost = folder.filePath(QStringLiteral("beside-till.db"));
    files.backlog.fileOrHost = folder.filePath(QStringLiteral("backlog.db"));
    files.backlogReturns.fileOrHost = folder.filePath(QStringLiteral("backlog-returns.db"));
    registerEngine(files, "SQLite");
    PostgresScratch nonePostgres, yearPostgres, backDatedPostgres, besideTillPostgres, backlogPostgres,
        backlogReturnsPostgres;
    if (nonePostgres.isValid() && yearPostgres.isValid() && backDatedPostgres.isValid() &&
        besideTillPostgres.isValid() && backlogPostgres.isValid() && backlogReturnsPostgres.isValid())
        registerEngine({nonePostgres.spec(), yearPostgres.spec(), backDatedPostgres.spec(), besideTillPostgres.spec(),
                        backlogPostgres.spec(), backlogReturnsPostgres.spec()},
                       "PostgreSQL");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (workFailed()) {
        std::printf("\nThe work failed (above): no figures are printed.\n");
        if (!shown.isEmpty())
            std::printf("  The first message shown: %s\n", qPrintable(shown.first()));
        return 1;
    }
    std::printf("\nWorking off one day's %d bills of %d lines after the till saved them (%d rounds each, the two companies in turn):\n",
                kBillsOfTheDay, kLinesPerBill, kRounds);
    for (const auto& [engine, byHistory] : figures()) {
        for (const auto& [withHistory, times] : byHistory) {
            const double till = median(times.till), drain = median(times.drain);
            std::printf("  %-10s %-10s till %8.1f ms  %6.1f bills/s   drain %8.1f ms  %6.1f bills/s\n", engine.c_str(),
                        withHistory ? "a year" : "no history", till * 1e3, kBillsOfTheDay / till, drain * 1e3,
                        kBillsOfTheDay / drain);
        }
        const auto none = byHistory.find(false), year = byHistory.find(true);
        if (none == byHistory.end() || year == byHistory.end())
            continue;
        const double noneDrain = median(none->second.drain), yearDrain = median(year->second.drain);
        const double yearTill = median(year->second.till);
        std::printf("  %-10s drain with a year of history against none: ratio %.2f (target <= 1.20)\n", engine.c_str(),
                    yearDrain / noneDrain);
        // Rates the other way round: the till's bills a second over the drain's.
        std::printf("  %-10s till's %.1f bills/s against the drain's %.1f bills/s: ratio %.2f (target <= 1.00)\n",
                    engine.c_str(), kBillsOfTheDay / yearTill, kBillsOfTheDay / yearDrain, yearDrain / yearTill);
    }
    std::printf(
        "\nWorking off %d bills of %d lines keyed in on the day before every item's mark, each with the "
        "best seller (%d rounds each):\n",
        kBackDatedBills, kLinesPerBill, kBackDatedRounds);
    const double requests = kBackDatedBills * kLinesPerBill;
    for (const auto& [engine, times] : backDatedFigures()) {
        const double till = median(times.till), drain = median(times.drain);
        if (till <= 0 || drain <= 0)
            continue;
        std::printf(
            "  %-10s till %8.1f ms  %7.1f requests/s   drain %8.1f ms  %7.1f requests/s   longest unit %.1f ms\n",
            engine.c_str(), till * 1e3, requests / till, drain * 1e3, requests / drain, times.longestUnit * 1e3);
        // Each round's bills lie on the same day as all rounds' before: a drain that follows
        // its work costs as much in the last round as in the first.
        QStringList rounds;
        for (const double round : times.drain)
            rounds << QString::number(round * 1e3, 'f', 0);
        std::printf("  %-10s drain by round (ms): %s; the last round against the first %.2f\n", engine.c_str(),
                    qPrintable(rounds.join(QLatin1Char(' '))), times.drain.back() / times.drain.front());
        // Rates the other way round: the till's requests a second over the drain's.
        std::printf(
            "  %-10s back-dated: till's %.1f requests/s against the drain's %.1f requests/s: ratio %.2f "
            "(target <= 1.00)\n",
            engine.c_str(), requests / till, requests / drain, drain / till);
    }
    std::printf(
        "\nThe worker beside the till left on the day before: %d batches of %d bills of %d lines (%d of them "
        "the best seller), each worked off once saved:\n",
        kBesideTillBatches, kBesideTillBatch, kBacklogLines, kBacklogBestSellerLines);
    for (const auto& [engine, times] : besideTillFigures()) {
        if (times.drain.empty())
            continue;
        double till = 0, drain = 0;
        QStringList batches;
        for (size_t batch = 0; batch < times.drain.size(); ++batch) {
            till += times.till[batch];
            drain += times.drain[batch];
            batches << QString::number(times.drain[batch] * 1e3, 'f', 0);
        }
        std::printf("  %-10s drain by batch (ms): %s\n", engine.c_str(), qPrintable(batches.join(QLatin1Char(' '))));
        // The batches' bills all lie on one day: a drain that follows its work costs as much
        // for the last batch as for the first.
        std::printf("  %-10s the last batch's drain against the first's %.2f; longest unit %.1f ms\n", engine.c_str(),
                    times.drain.back() / times.drain.front(), times.longestUnit * 1e3);
        std::printf("  %-10s beside the till: the till %.1f s, the drain %.1f s: ratio %.2f (target <= 1.00)\n",
                    engine.c_str(), till, drain, drain / till);
    }
    std::printf("\nWorking off a day's backlog: %d bills of %d lines (%d of them the best seller) keyed in on the day "
                "before every item's mark, saved before the worker starts:\n",
                kBacklogBills, kBacklogLines, kBacklogBestSellerLines);
    for (const auto& [round, times] : backlogFigures()) {
        if (times.till <= 0 || times.drain <= 0)
            continue;
        const std::string engine = round.first + (round.second > 0 ? " returns" : "");
        const double backlog = times.requests;
        if (round.second > 0)
            std::printf("  %-10s with %d bills taken back whole on their day by the goods-return desk, one in %d:\n",
                        round.first.c_str(), times.returns, round.second);
        std::printf("  %-10s %d requests: till %8.1f s  %7.1f requests/s   drain %8.1f s  %7.1f requests/s in %d units\n",
                    engine.c_str(), times.requests, times.till, backlog / times.till, times.drain,
                    backlog / times.drain, times.units);
        // The units that posted a full share, in the order committed: those going on with
        // an item cut short within the day cost as much late in the day as early.
        std::vector<double> full;
        for (const UnitTime& unit : times.unitTimes)
            if (unit.movements >= kFullUnitMovements)
                full.push_back(unit.seconds);
        QStringList fullTimes;
        for (const double unit : full)
            fullTimes << QString::number(unit * 1e3, 'f', 0);
        if (!full.empty())
            std::printf("  %-10s %d units of %d movements or more, in turn (ms): %s; median %.1f ms\n", engine.c_str(),
                        int(full.size()), kFullUnitMovements, qPrintable(fullTimes.join(QLatin1Char(' '))),
                        median(full) * 1e3);
        if (times.longestLockWait >= 0)
            std::printf("  %-10s longest unit %.1f ms; longest wait for a back-dated bill's lock %.1f ms\n",
                        engine.c_str(), times.longestUnit * 1e3, times.longestLockWait * 1e3);
        else
            std::printf("  %-10s longest unit (the writer holds the database) %.1f ms\n", engine.c_str(),
                        times.longestUnit * 1e3);
        std::printf("  %-10s backlog: till's %.1f requests/s against the drain's %.1f requests/s: ratio %.2f "
                    "(target <= 1.00)\n",
                    engine.c_str(), backlog / times.till, backlog / times.drain, times.drain / times.till);
    }
    if (!nonePostgres.isValid())
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    if (!shown.isEmpty())
        std::printf("  %lld messages were shown, the first: %s\n", static_cast<long long>(shown.size()),
                    qPrintable(shown.first()));
    return 0;
}
