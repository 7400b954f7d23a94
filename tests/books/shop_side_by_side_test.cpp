// A shop's morning with everything at once, for a fixed amount of work: four tills, each a
// process of its own as the program runs them, sell (two of them on one machine, one
// full-tax till), one of them still on yesterday's work date while the others sell today;
// the stock worker works off their requests on its thread; the back office saves goods
// returns of their bills on the bill's day, saves one again, deletes one, cancels one and
// posts them; and the day's posting (Show, then Post) and the posting bill by bill run on
// connections of their own over both days, again and again while the tills sell, each
// post followed by the rule that every bill marked posted stands in one live voucher that
// holds it. After each of the worker's units (CWorkerKeepsUp): a unit that took an item
// left none of today's lines of it stored before it began without cost, and no note waited
// more than two units for its mark. Once the tills have stopped, the worker works off what
// they left without taking an item twice, then a last drain and a last post of each kind:
// no unit was given up or run again whole, no one was told of an error or a conflict,
// every bill of both days is marked posted and stands in exactly one live voucher that
// holds it, every live note is marked and posted, and the whole books agree.
// On SQLite the writers take turns, but a post still comes between a Show and the tills'
// next bills.
//
// POS_SHOP_RUN_MINUTES=N runs the same shop for N minutes instead: the tills sell until
// then and the back office returns and posts as long, and the figures of the worker's
// keeping up are printed (not set in CI).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "books_stock_worker.h"
#include "framework/core/user_log.h"
#include "lock_order_check.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/dates.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/document_detail.h"
#include "posting/core/document_marks.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/core/post_pos_gl.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/sale_locks.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_queue.h"
#include "support/books_audit.h"
#include "support/books_audit_postings.h"
#include "worker_keeps_up.h"

namespace side_by_side {

const QDate kSaleDay(2026, 12, 14);
const QDate kYesterday = kSaleDay.addDays(-1);
const QList<QDate> kShopDays{kYesterday, kSaleDay};
constexpr int kBillsPerTill = 60;
// The back office's work while the tills sell, each round after another share of the
// day's bills is stored: goods returns (four notes a round), day posts (both machines a
// round) and runs of the posting by bill.
constexpr int kReturnRounds = 6;
constexpr int kDayPostRounds = 12;
constexpr int kBillPostRounds = 8;
// A Post that finds the bills changed since Show shows the new voucher; the user posts it.
constexpr int kPostsAfterShow = 3;
// The worker keeping up, in its units: a note's mark comes within this many of its save.
constexpr int kNoteWaitsUnits = 2;

// A till left on yesterday's work date sells beside today's: the worker's late work, and
// returns of its bills on that day.
struct ShopTill {
    const char* machine;
    const char* machineCode;
    bool fullTax;
    bool onYesterday;
};
const ShopTill kTills[] = {{"T4", "POS-41", false, false},
                           {"T4", "POS-42", false, false},
                           {"T5", "POS-51", false, true},
                           {"T8", "POS-81", true, false}};
const QStringList kDayMachines{"T4", "T5"};
const QString kFullTaxMachine = QStringLiteral("T8");
constexpr int kTillCount = int(std::size(kTills));

// What a till process is told through its environment.
constexpr char kEnvTill[] = "POS_SHOP_TILL";        // its index in kTills
constexpr char kEnvUntil[] = "POS_SHOP_TILL_UNTIL";  // a long run's end, ms since the epoch
// The minutes of a long run; none in CI.
constexpr char kEnvRunMinutes[] = "POS_SHOP_RUN_MINUTES";
// A machine numbers a day's bills in four digits: a long run's tills spread this many over
// the run, shared by the tills of one machine, however fast they could sell.
constexpr int kLongRunBillsAMachine = 9000;

QString shiftOf(int till) { return QStringLiteral("W90%1").arg(QString::fromLatin1(kTills[till].machine).mid(1)); }
QDate workDateOf(const ShopTill& till) { return till.onYesterday ? kYesterday : kSaleDay; }
int tillsOf(const QString& machine)
{
    return int(std::count_if(std::begin(kTills), std::end(kTills),
                             [&machine](const ShopTill& till) { return machine == QLatin1String(till.machine); }));
}

// The bills of the shop's tills (their shifts' bills) that the postings take.
const QString kBillsOfShop =
    QStringLiteral("FROM KXArInvoice WHERE WorkNo IN ('W904', 'W905', 'W908') AND PosStatus IN (1, 2, 3)");

// A till's next bill, opened on the till's work date as its cashier opens it; a full-tax
// till's bill names `member`.
void openBill(SavingTill& till, int tillIndex, const QString& member)
{
    const ShopTill& plan = kTills[tillIndex];
    till.shift = {QStringLiteral("01"), QStringLiteral("01"), shiftOf(tillIndex)};
    till.sale.SetWorkDate(workDateOf(plan));
    till.member = plan.fullTax;
    till.sale.bill().BillMember = plan.fullTax ? member : App().posConfig.DefaultCustCode;
    till.sale.bill().PromotionsApplied = true;
}

// `entry` ("quantity*item") entered on the bill, priced at price() when the item has no
// price; true when it made a line.
bool enterLine(SavingTill& till, const QString& entry, const std::function<int()>& price)
{
    const int row = till.sale.bill().count();
    till.sale.EnterItem(entry);
    if (till.sale.bill().count() != row + 1)
        return false;
    CPosBillLine line = till.sale.bill().line(row);
    if (line.Price.IsEmpty()) {
        line.Price = CBillNumber(price(), App().companyConfig.PricePoint);
        line.Mark.clear();
        till.sale.bill().SetLine(row, line);
        till.sale.LineAmount(row);
    }
    return true;
}

// One till: kBillsPerTill cash bills (in a long run, bills until its end) of one to three
// items of the sample, each saved as the payment's last command saves it, on the till's
// work date; a full-tax till's bills name a member. A till whose work date is not that of
// the last bill stored is told so, as the cashier is.
TEST(ShopTillProcess, DISABLED_SellsItsBills)
{
    const QString tillIndex = qEnvironmentVariable(kEnvTill);
    if (tillIndex.isEmpty())
        GTEST_SKIP() << "runs only as a till of ShopSideBySideTest";
    const ShopTill& plan = kTills[tillIndex.toInt()];
    ConnectionSpec spec;
    ASSERT_TRUE(testdb::CompanyForChild(spec));
    testsupport::TempWorkstation workstation;
    CAppContext app;
    ASSERT_TRUE(app.MainDataSource.Connect(spec)) << app.MainDataSource.lastError().toStdString();
    ASSERT_TRUE(ConfigureSaleTill(app, QString::fromLatin1(plan.machine)));
    app.posConfig.MachineCode = QString::fromLatin1(plan.machineCode);
    app.posConfig.TaxInvType = plan.fullTax ? 1 : 0;
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, QStringList(kSaleTextKeys) << "MSG_UNIT_CONFLICT %1"));
    // The clock says today on every till; the work date is the till's.
    const QDateTime now(kSaleDay, QTime(11, 0));
    UiServices().now = [now] { return now; };
    QStringList messages;
    SetMessageRecorder([&messages](const QString& text) {
        messages << text;
        return true;
    });
    const QStringList items = testdb::queryRows(app.MainDataSource, "SELECT Code FROM KXItem ORDER BY Code");
    const QString member =
        testdb::queryRows(app.MainDataSource,
                          "SELECT Code FROM KXAr WHERE MemberID IS NOT NULL AND MemberID <> '' ORDER BY Code")
            .value(0);
    ASSERT_FALSE(items.isEmpty() || member.isEmpty());
    std::mt19937 dice(7200u + tillIndex.toUInt());
    const auto below = [&dice](int n) { return int(dice() % std::uint32_t(n)); };
    const qint64 until = qEnvironmentVariable(kEnvUntil).toLongLong();
    const auto sellsOn = [until](int bill) {
        return until > 0 ? QDateTime::currentMSecsSinceEpoch() < until : bill < kBillsPerTill;
    };
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const qint64 pace = until > 0 ? (until - start) * tillsOf(QString::fromLatin1(plan.machine)) / kLongRunBillsAMachine : 0;

    for (int bill = 0; sellsOn(bill); ++bill) {
        if (const qint64 early = start + bill * pace - QDateTime::currentMSecsSinceEpoch(); early > 0)
            QThread::msleep(early);
        SavingTill till;
        openBill(till, tillIndex.toInt(), member);
        const int lines = 1 + below(3);
        for (int tries = 0; till.sale.bill().count() < lines && tries < 20; ++tries)
            enterLine(till, QStringLiteral("%1*%2").arg(1 + below(3)).arg(items.at(below(int(items.size()))).toLower()),
                      [&below] { return 10 + below(90); });
        ASSERT_GT(till.sale.bill().totals().Grand, 0) << "bill " << bill << ": " << till.status.toStdString();
        till.PayCash(std::ceil(till.sale.bill().totals().Grand / 100) * 100);
        messages.clear();
        ASSERT_TRUE(till.saver.FinishSale() && !till.billNo.isEmpty())
            << plan.machineCode << " bill " << bill << ": " << till.status.toStdString() << " "
            << messages.join(", ").toStdString();
        messages.removeAll(QStringLiteral("MSG_LAST_BILL_OTHER_DAY"));
        ASSERT_TRUE(messages.isEmpty()) << plan.machineCode << " bill " << bill << ": "
                                        << messages.join(", ").toStdString();
    }
    SetMessageRecorder({});
    ResetUiServices();
}

// The texts the back office's work shows or stores, read as their keys.
QStringList backOfficeTextKeys()
{
    QStringList keys = kSaleTextKeys;
    keys << "34000"
         << "73000"
         << "76000"
         << "MESS_POS_1"
         << "CN_TAX_DESCRIPTION"
         << "RETURN_COUPON_NAME"
         << "MSG_POSTGL_COMPLETE"
         << "MSG_POSTGL_DAY_CHANGED"
         << "MSG_POSTGL_FAIL"
         << "MSG_POSTGL_SHOW_AGAIN"
         << "MESS_NOT_MACHINE"
         << "DOCNO_EMPTY"
         << "BOOKCODE_ISEMPTY"
         << "BOOKCODE_ISEMPTY_1"
         << "DEBIT_CERDIT_ZERO"
         << "DEBIT_NETEQOUL_CERDIT"
         << "DEBIT_NETEQOUL_CERDIT_1"
         << "MESS_POST_GL_ERROR"
         << "MESS_POST_GL_COMPLETE"
         << "MESS_POST_GL_NOT_COMPLETE"
         << "MESS_POST_GL_COUNTS %1 %2 %3"
         << "MSG_UNIT_CONFLICT %1"
         << "MSG_CN_NOT_MARKED"
         << "MSG_CN_WAIT_CANCELLED"
         << "MSG_CN_POST_FAILED"
         << "STOCKJOB_UNIT_CONFLICT %1"
         << "STOCKJOB_NOTE_CONFLICT %1"
         << "STOCKJOB_DRAIN_FAILED %1"
         << "STOCKJOB_DRAIN_NOTE %1 %2"
         << "STOCKJOB_DRAIN_ITEM %1 %2";
    return keys;
}

// What one kind of the back office's work met, added up across its rounds.
struct Tally {
    std::map<QString, int> outcomes;
    QStringList faults;  // each an outcome the program must not come to
};

class ShopSideBySideTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, backOfficeTextKeys()));
        // The back office of the shop: the company's settings as its tills have them.
        ASSERT_TRUE(ConfigureSaleTill(app, kDayMachines.front()));
        app.UserCode = QStringLiteral("SA");
        UiServices().now = [] { return QDateTime(kSaleDay, QTime(18, 0)); };
        SetMessageRecorder([this](const QString& text) {
            const std::lock_guard<std::mutex> guard(lock);
            messages << text;
            return true;
        });
        // The sample's own queue is worked off before the day begins.
        const std::atomic<bool> stop{false};
        ASSERT_EQ(DrainStockQueue(app.MainDataSource, stop, {}).failed, 0);
        QString why;
        for (int till = 0; till < kTillCount; ++till)
            if (till == 0 || kTills[till].machine != kTills[till - 1].machine)
                ASSERT_TRUE(testdb::insertRows(app.MainDataSource, QStringLiteral("TRMCashierShift"),
                                               {{{"DocNo", shiftOf(till)},
                                                 {"DocDate", workDateOf(kTills[till])},
                                                 {"CashierCode", "K01"},
                                                 {"MachineNo", kTills[till].machine},
                                                 {"ShiftCode", "01"},
                                                 {"ShiftStatus", 0},
                                                 {"BeginAmount", 500.0}}},
                                               &why))
                    << why.toStdString();
        returnSettings = CurrentGoodsReturnSettings();
        returnSettings.DefaultRetWH = QStringLiteral("WH1");
        returnSettings.DefaultRetSH = QStringLiteral("S01");
        returnSettings.CnPayType = 1;
        returnSettings.UserCode = app.UserCode;
    }
    void TearDown() override
    {
        worker.Stop();
        SetStockDrainHook({});
        SetMessageRecorder({});
        ResetUiServices();
    }

    bool onPostgres() const { return GetParam() == DbEngine::PostgreSQL; }

    std::unique_ptr<QProcess> startTill(int index)
    {
        auto till = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kEnvTill, QString::number(index));
        if (longRun())
            env.insert(kEnvUntil, QString::number(runEnd));
        testdb::GiveCompanyToChild(env, scratch.spec());
        till->setProcessEnvironment(env);
        till->setProcessChannelMode(QProcess::MergedChannels);
        till->start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=ShopTillProcess.DISABLED_SellsItsBills"});
        return till;
    }

    // The bills of the shop's tills stored so far, read on the caller's connection.
    static int billsStored(CZDataSource& db)
    {
        return testdb::queryRows(db, QStringLiteral("SELECT COUNT(*) ") + kBillsOfShop).value(0).toInt();
    }
    // The bills stored so far by the tills of the machines.
    static int billsStoredBy(CZDataSource& db, const QStringList& machines)
    {
        QVariantList values;
        QStringList marks;
        for (const QString& machine : machines) {
            values << machine;
            marks << QStringLiteral("?");
        }
        return testdb::queryRows(db,
                                 QStringLiteral("SELECT COUNT(*) ") + kBillsOfShop + " AND MachineNo IN (" +
                                     marks.join(QLatin1Char(',')) + ")",
                                 values)
            .value(0)
            .toInt();
    }
    // Until the tills of the machines have stored `share` of `shares` parts of their day's
    // bills (in a long run, as many bills as that share is; or the tills stopped): the back
    // office's rounds are spread over the selling by the work done, not by time. Each kind
    // of work counts the bills it works on: the tills do not take turns evenly (SQLite lets
    // a writer that just committed write again before those waiting for it), so one till's
    // bills may make up a share of the whole day while the machines a round returns or
    // posts have stored none.
    void waitForShare(CZDataSource& db, const QStringList& machines, int share, int shares) const
    {
        int tills = 0;
        for (const QString& machine : machines)
            tills += tillsOf(machine);
        const int wanted = tills * kBillsPerTill * share / shares;
        while (!tillsStopped.load() && !runEnded() && billsStoredBy(db, machines) < wanted)
            QThread::msleep(20);
    }
    // Whether the back office's round `round` of `rounds` is to run: every round in a run of
    // fixed work, rounds as long as the tills sell in a long run.
    bool roundRuns(int round, int rounds) const
    {
        return longRun() ? !tillsStopped.load() && !runEnded() : round <= rounds;
    }
    bool longRun() const { return runEnd > 0; }
    bool runEnded() const { return longRun() && QDateTime::currentMSecsSinceEpoch() >= runEnd; }
    // A long run sells more than the sample holds: a sale from an empty stock has no cost,
    // which would read as the worker's. A week before, every item was bought in its sale
    // warehouse and shelf, as the purchasing side stores it, and worked off.
    bool stockForALongRun()
    {
        CZDataSource& db = app.MainDataSource;
        const QDate bought = kYesterday.addDays(-7);
        const QStringList items = testdb::queryRows(db, "SELECT Code FROM KXItem ORDER BY Code");
        QString why;
        const bool stored = inTransaction(
            db,
            [&](QString* error) {
                return (db.Execute(QStringLiteral("INSERT INTO KXAPInvoice (DocNo, DocDate) VALUES ('PI-SHOP', ?)"),
                                   {bought}) == 1 &&
                        db.Execute(QStringLiteral("INSERT INTO KXAPINVOICESUB (DocNo, DocDate, ItemCode, UnitCode, "
                                                  "WHCode, ShelfCode, LineNumber, Qty, Price, NetAmount, HomeAmount) "
                                                  "SELECT 'PI-SHOP', ?, Code, DefStkUnitCode, DefSaleWHCode, "
                                                  "DefSaleShelf, 0, 100000, 10, 1000000, 1000000 FROM KXItem"),
                                   {bought}) == int(items.size()) &&
                        QueueStockProcesses(db, items, dates::toIsoDate(bought), StockJobPurchaseInvoice, 1, 0)) ||
                       (*error = db.lastError(), false);
            },
            &why);
        const std::atomic<bool> stop{false};
        const CStockDrainResult drained = DrainStockQueue(db, stop, {});
        EXPECT_TRUE(stored) << why.toStdString();
        EXPECT_EQ(drained.failed, 0) << drained.firstError.toStdString();
        return stored && drained.failed == 0;
    }
    // The days a machine has bills of.
    static QList<QDate> daysSold(CZDataSource& db, const QString& machine)
    {
        QList<QDate> days;
        for (const QDate& day : kShopDays)
            if (testdb::queryRows(db, "SELECT COUNT(*) FROM KXArInvoice WHERE DocDate = ? AND MachineNo = ?",
                                  {day, machine})
                    .value(0)
                    .toInt() > 0)
                days << day;
        return days;
    }

    // Show, then Post, as the user does: a Post that finds the bills changed shows the new
    // voucher, which is posted in turn.
    static PosDayPostResult postDay(CZDataSource& db, const QString& machine, const QDate& day)
    {
        CPostPosDayGL posting(db);
        if (!posting.LoadFormatLines())
            return PosDayPostResult::Failed;
        posting.SaleDate = day;
        posting.MachineNo = machine;
        if (!posting.CalculateVoucher({}))
            return PosDayPostResult::Failed;
        posting.Description = QStringLiteral("day");
        PosDayPostResult result = posting.OnPostGL();
        for (int post = 1; result == PosDayPostResult::Changed && post < kPostsAfterShow; ++post)
            result = posting.OnPostGL();
        return result;
    }
    static QString dayOutcome(PosDayPostResult result)
    {
        switch (result) {
        case PosDayPostResult::Posted:
            return QStringLiteral("posted");
        case PosDayPostResult::Changed:
            return QStringLiteral("changed after every post");
        case PosDayPostResult::Refused:
            return QStringLiteral("refused");
        case PosDayPostResult::Confirmed:
            return QStringLiteral("confirmed");
        case PosDayPostResult::Failed:
            return QStringLiteral("failed");
        }
        return {};
    }
    static void countDay(Tally& tally, const QString& machine, const QDate& day, PosDayPostResult result)
    {
        ++tally.outcomes[dayOutcome(result)];
        if (result != PosDayPostResult::Posted && result != PosDayPostResult::Changed)
            tally.faults << machine + QStringLiteral(" ") + day.toString(Qt::ISODate) + QStringLiteral(": ") +
                                dayOutcome(result);
    }

    // The posting by bill's run, as its button runs it.
    static CPosPostCounts postBills(CZDataSource& db, const QDate& day)
    {
        CPostPosGL posting(db);
        posting.LoadFormatLines();
        posting.Day = day;
        posting.MachineNo = kFullTaxMachine;
        posting.Description = QStringLiteral("bill");
        return posting.OnPostGL({});
    }
    static void countBills(Tally& tally, const CPosPostCounts& counts)
    {
        tally.outcomes[QStringLiteral("bills posted")] += counts.posted;
        ++tally.outcomes[counts.stopped ? QStringLiteral("runs stopped for a bill without cost")
                                        : QStringLiteral("runs")];
        if (counts.failed > 0 || counts.skipped > 0 || counts.cancelled)
            tally.faults << QStringLiteral("%1 failed, %2 skipped: %3")
                                .arg(counts.failed)
                                .arg(counts.skipped)
                                .arg(counts.firstError);
    }

    // A poster's rounds on a connection of its own, each after its share of the selling;
    // on PostgreSQL each of its transactions is checked against the lock order.
    std::thread poster(const char* name, const QStringList& machines, int rounds, Tally& tally,
                       const std::function<void(CZDataSource&, Tally&)>& post)
    {
        return std::thread([this, name, machines, rounds, &tally, post] {
            CZDataSource db;
            if (!db.Connect(scratch.spec())) {
                const std::lock_guard<std::mutex> guard(lock);
                tally.faults << QStringLiteral("%1 cannot connect: %2").arg(QLatin1String(name), db.lastError());
                return;
            }
            std::unique_ptr<books::LockOrderCheck> order;
            if (onPostgres())
                order = std::make_unique<books::LockOrderCheck>(db);
            Tally mine;
            for (int round = 1; roundRuns(round, rounds); ++round) {
                waitForShare(db, machines, round, rounds + 1);
                post(db, mine);
                auditPostedMarks(db, mine);
            }
            if (order)
                for (const QString& broken : order->TakeBreaks())
                    mine.faults << QStringLiteral("lock order: ") + broken;
            db.Disconnect();
            const std::lock_guard<std::mutex> guard(lock);
            tally = mine;
        });
    }

    // Every bill marked posted stands in one live voucher that holds it, in the books as a
    // post beside the tills leaves them: the last post of the day would mend at the end
    // what one of them got wrong.
    void auditPostedMarks(CZDataSource& db, Tally& tally) const
    {
        std::vector<testsupport::BooksBreak> breaks;
        CZTransaction moment(db);
        if (!moment.StartReadTransaction()) {
            tally.faults << QStringLiteral("no moment to audit: ") + db.lastError();
            return;
        }
        testsupport::AuditPostedBills(db, 0.5 / std::pow(10, app.companyConfig.AmountPoint), breaks);
        moment.Commit();
        for (const testsupport::BooksBreak& broken : breaks)
            tally.faults << broken.line;
    }

    // The latest bill of the day's machines, each in turn first, that no note of this run
    // took back yet, with its day: the worker may be costing its lines as the note is saved.
    QPair<QString, QDate> billToReturn()
    {
        for (qsizetype turn = 0; turn < kDayMachines.size(); ++turn) {
            const QString machine = kDayMachines.at((notesMade + turn) % kDayMachines.size());
            CZRowset latest(&app.MainDataSource);
            if (!latest.Open(QStringLiteral("SELECT DocNo, DocDate ") + kBillsOfShop +
                                 " AND MachineNo = ? AND PosStatus = 1 AND IsCancel = 0 ORDER BY DocNo DESC LIMIT 40",
                             {machine}))
                return {};
            for (; !latest.IsEOF(); latest.FetchRow())
                if (const QString bill = latest.GetFieldValue(1).trimmed(); !billsReturned.contains(bill)) {
                    billsReturned << bill;
                    return {bill, latest.dateValue(QStringLiteral("DocDate"))};
                }
        }
        return {};
    }

    // The note is checked and saved as the form saves it, and posted when asked: the post
    // waits for the worker's mark as the program's wait does without a window.
    bool saveReturn(CGoodsReturnNote& note, CDocumentDetail& detail, bool post, Tally& tally)
    {
        CZDataSource& db = app.MainDataSource;
        if (note.CustomerCode == app.posConfig.DefaultCustCode || note.CustomerAddress.trimmed().isEmpty()) {
            note.CustomerName = QStringLiteral("Customer of %1").arg(note.SourceBillNo);
            note.CustomerAddress = QStringLiteral("2 Market Road");
        }
        const CGoodsReturnCheck check = ConfirmSaveData(db, note, detail, returnSettings);
        QString why;
        if (!check.ok() || !SaveGoodsReturn(db, note, detail, returnSettings, &why)) {
            tally.faults << note.DocNo + QStringLiteral(" not saved: ") + GoodsReturnRefusalText(check) + why;
            return false;
        }
        ++tally.outcomes[QStringLiteral("saved")];
        if (!post)
            return true;
        CGLStartSleepWaiter waiter;
        const GoodsReturnPost posted = PostReturnGL(db, note, detail, waiter, kReturnMarkLooks, &why);
        if (posted != kReturnPosted) {
            tally.faults << note.DocNo + QStringLiteral(" not posted: ") + GoodsReturnPostText(posted) + why;
            return false;
        }
        ++tally.outcomes[QStringLiteral("posted")];
        return true;
    }

    // A new note of every line a bill may still return, as the form loads it; false, with
    // the fault, when there is no bill or line to take back.
    bool newReturn(CGoodsReturnNote& note, Tally& tally)
    {
        const auto [bill, day] = billToReturn();
        note.DocNo = QStringLiteral("SR%1").arg(++notesMade, 4, 10, QLatin1Char('0'));
        // Returned on the bill's day, as the desk of a till left on yesterday's date does.
        note.DocDate = note.TaxDate = day;
        note.TaxNo = note.DocNo;
        if (!bill.isEmpty() && LoadSourceBill(app.MainDataSource, kReturnSourceBill, bill, note, returnSettings) &&
            LoadSourceLines(app.MainDataSource, note, returnSettings) > 0)
            return true;
        tally.faults << note.DocNo + QStringLiteral(" found nothing to take back of bill ") + bill;
        return false;
    }

    // One round of the goods-return desk: a note saved and posted; one saved, then saved
    // again taking one unit less, and posted; one saved and deleted; one saved, posted and
    // cancelled as the form cancels it.
    void returnRound(Tally& tally)
    {
        CZDataSource& db = app.MainDataSource;
        {
            CGoodsReturnNote note;
            CDocumentDetail detail(&db);
            if (newReturn(note, tally))
                saveReturn(note, detail, true, tally);
        }
        {
            CGoodsReturnNote note;
            CDocumentDetail detail(&db);
            if (newReturn(note, tally) && saveReturn(note, detail, false, tally)) {
                CGoodsReturnNote again;
                CDocumentDetail againDetail(&db);
                if (!LoadGoodsReturn(db, note.DocNo, again, returnSettings))
                    tally.faults << note.DocNo + QStringLiteral(" cannot be loaded");
                else if (again.Lines.front().Qty > 1 &&
                         !SetReturnQty(again, 0, again.Lines.front().Qty - 1, returnSettings))
                    tally.faults << note.DocNo + QStringLiteral(" refuses one unit less");
                else if (saveReturn(again, againDetail, true, tally))
                    ++tally.outcomes[QStringLiteral("saved again")];
            }
        }
        {
            CGoodsReturnNote note;
            CDocumentDetail detail(&db);
            if (newReturn(note, tally) && saveReturn(note, detail, false, tally))
                deleteReturn(note.DocNo, tally);
        }
        {
            CGoodsReturnNote note;
            CDocumentDetail detail(&db);
            if (newReturn(note, tally) && saveReturn(note, detail, true, tally)) {
                CGoodsReturnNote stored;
                CDocumentDetail storedDetail(&db);
                QString why;
                const QString docNo = note.DocNo;
                if (!LoadGoodsReturn(db, docNo, stored, returnSettings) || !ConfirmCancelReturn(db, docNo).ok() ||
                    !inTransaction(
                        db,
                        [&](QString* error) {
                            // The sale and the note first, as the form takes them before its mark.
                            return LockReturnAndItsSale(db, docNo) &&
                                   MarkDocumentCancelled(db, QStringLiteral("KXCreditNote"), docNo, error) > 0 &&
                                   CancelReturnRows(db, stored, storedDetail, returnSettings, error);
                        },
                        &why))
                    tally.faults << docNo + QStringLiteral(" not cancelled: ") + why;
                else
                    ++tally.outcomes[QStringLiteral("cancelled")];
            }
        }
    }

    // A stored note deleted as the form deletes it: its bill's lines go back to the worker.
    bool deleteReturn(const QString& docNo, Tally& tally)
    {
        CZDataSource& db = app.MainDataSource;
        CGoodsReturnNote stored;
        CDocumentDetail storedDetail(&db);
        QString why;
        if (!LoadGoodsReturn(db, docNo, stored, returnSettings) || !ConfirmDeleteData(stored).ok() ||
            !inTransaction(
                db,
                [&](QString* error) { return DeleteGoodsReturn(db, stored, storedDetail, returnSettings, error); },
                &why)) {
            tally.faults << docNo + QStringLiteral(" not deleted: ") + why;
            return false;
        }
        ++tally.outcomes[QStringLiteral("deleted")];
        return true;
    }

    // Work in one transaction, committed when it answers true, and again whole when the
    // server aborted it for another writer's sake, as the form's record work runs.
    static bool inTransaction(CZDataSource& db, const std::function<bool(QString*)>& work, QString* why)
    {
        return RunRetryingConflicts(
                   db,
                   [&] {
                       CZTransaction tx(db);
                       if (!tx.StartTransaction()) {
                           *why = tx.lastError();
                           return false;
                       }
                       if (!work(why)) {
                           tx.Abort();
                           return false;
                       }
                       return tx.Commit() || (*why = tx.lastError(), false);
                   },
                   why) == UnitRun::Done;
    }

    double number(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(app.MainDataSource, sql, values).value(0).toDouble();
    }

    static void print(const char* what, const Tally& tally)
    {
        std::cout << "[ work done  ] " << what << ":";
        for (const auto& [outcome, count] : tally.outcomes)
            std::cout << " " << outcome.toStdString() << " " << count << ";";
        std::cout << std::endl;
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CGoodsReturnSettings returnSettings;
    CBooksStockWorker worker;
    std::atomic<bool> tillsStopped{false};
    std::mutex lock;  // guards what the threads report below
    QStringList messages;
    QSet<QString> billsReturned;
    int notesMade = 0;
    qint64 runEnd = 0;  // a long run's end, ms since the epoch; 0 in a run of fixed work
};

TEST_P(ShopSideBySideTest, TillsTheWorkerReturnsAndBothPostingsGiveUpNothingAndPostWhatTheyMark)
{
    if (const int minutes = qEnvironmentVariableIntValue(kEnvRunMinutes); minutes > 0) {
        ASSERT_TRUE(stockForALongRun());
        runEnd = QDateTime::currentMSecsSinceEpoch() + qint64(minutes) * 60 * 1000;
    }
    std::atomic<int> unitsBeside{0};
    std::atomic<int> unitsRunAgain{0};
    std::atomic<int> mostPlans{1};
    std::atomic<int> plannedAgain{0};
    CWorkerKeepsUp keepsUp(kSaleDay);
    ASSERT_TRUE(worker.Start(scratch.spec(), [&](CZDataSource& db, const CStockDrainUnit& unit) {
        ++unitsBeside;
        if (unit.run > 1)
            ++unitsRunAgain;
        plannedAgain += unit.plannedAgain;
        if (unit.plannedAgain + 1 > mostPlans.load())
            mostPlans = unit.plannedAgain + 1;
        keepsUp.AfterUnit(db, unit);
    }));

    std::vector<std::unique_ptr<QProcess>> tills;
    for (int till = 0; till < kTillCount; ++till)
        tills.push_back(startTill(till));
    Tally days, bills, returns;
    std::thread dayPoster =
        poster("day posting", kDayMachines, kDayPostRounds, days, [this](CZDataSource& db, Tally& tally) {
            const bool selling = !tillsStopped.load();
            for (const QString& machine : kDayMachines)
                // A day a till has sold nothing on has no day to post (Post refuses an empty voucher).
                for (const QDate& day : daysSold(db, machine)) {
                    const PosDayPostResult result = postDay(db, machine, day);
                    countDay(tally, machine, day, result);
                    if (selling && result == PosDayPostResult::Posted)
                        ++tally.outcomes[QStringLiteral("posted while the tills sold")];
                }
        });
    // A run stops before any bill while a bill of the day has a line without cost: the user
    // runs it again once the worker has costed them.
    std::thread billPoster =
        poster("bill posting", {kFullTaxMachine}, kBillPostRounds, bills, [this](CZDataSource& db, Tally& tally) {
            for (const QDate& day : daysSold(db, kFullTaxMachine))
                for (;;) {
                    const bool selling = !tillsStopped.load();
                    const CPosPostCounts counts = postBills(db, day);
                    countBills(tally, counts);
                    if (!counts.stopped) {
                        if (selling)
                            ++tally.outcomes[QStringLiteral("runs while the tills sold")];
                        break;
                    }
                    QThread::msleep(20);
                }
        });
    int returnRounds = 0;
    {
        std::unique_ptr<books::LockOrderCheck> order;
        if (onPostgres())
            order = std::make_unique<books::LockOrderCheck>(app.MainDataSource);
        for (int round = 1; roundRuns(round, kReturnRounds); ++round) {
            waitForShare(app.MainDataSource, kDayMachines, round, kReturnRounds + 1);
            returnRound(returns);
            returnRounds = round;
        }
        if (order)
            for (const QString& broken : order->TakeBreaks())
                returns.faults << QStringLiteral("lock order: ") + broken;
    }
    for (size_t till = 0; till < tills.size(); ++till) {
        EXPECT_TRUE(tills[till]->waitForFinished(300000)) << kTills[till].machineCode << " did not finish";
        const QString output = QString::fromUtf8(tills[till]->readAll());
        EXPECT_EQ(tills[till]->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    tillsStopped = true;
    keepsUp.TillsStopped();
    // A long run measures how soon the worker has worked off what the tills left, while the
    // postings make their last rounds.
    const auto queued = [this] {
        return number("SELECT COUNT(*) FROM ProcessStock") + number("SELECT COUNT(*) FROM processdoc");
    };
    double secondsToEmptyQueue = 0;
    if (longRun()) {
        const auto stopped = std::chrono::steady_clock::now();
        const auto since = [&stopped] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
        };
        while (queued() > 0 && worker.GivenUp() == 0 && since() < 600)
            QThread::msleep(100);
        secondsToEmptyQueue = since();
    }
    dayPoster.join();
    billPoster.join();
    const int unitsWhileSelling = unitsBeside.load();

    // The shop has closed: the worker ends between units, the queue is worked off, and both
    // days are posted once more both ways.
    worker.Stop();
    const double residentEnd = CWorkerKeepsUp::ResidentMegabytes();
    const std::atomic<bool> stop{false};
    SetStockDrainHook([&](const CStockDrainUnit& unit) { keepsUp.AfterUnit(app.MainDataSource, unit); });
    const CStockDrainResult last = DrainStockQueue(app.MainDataSource, stop, {});
    SetStockDrainHook({});
    EXPECT_EQ(last.failed, 0) << last.firstError.toStdString();
    for (const QString& machine : kDayMachines)
        for (const QDate& day : daysSold(app.MainDataSource, machine))
            countDay(days, machine, day, postDay(app.MainDataSource, machine, day));
    for (const QDate& day : daysSold(app.MainDataSource, kFullTaxMachine))
        countBills(bills, postBills(app.MainDataSource, day));
    print("day posting", days);
    print("bill posting", bills);
    print("goods returns", returns);
    const CWorkerKeepsUp::Figures kept = keepsUp.Read();
    std::cout << "[ work done  ] stock units beside the tills " << unitsWhileSelling << ", after the tills stopped "
              << kept.unitsAfterStop << ", by the last drain " << last.units
              << ", run again whole after the server aborted them " << unitsRunAgain.load()
              << ", planned again under locks " << plannedAgain.load() << " (most plans of one unit "
              << mostPlans.load() << "); today's lines left without cost by the unit that took their item "
              << kept.leftByItsUnit << ", older than a unit's work at most " << kept.mostOlderThanAUnit
              << "; most units a note waited for its mark " << kept.mostUnitsANoteWaited << " (notes seen queued "
              << kept.notesSeen << ")" << std::endl;
    if (longRun()) {
        const char* engine = onPostgres() ? "PostgreSQL" : "SQLite";
        std::cout << "[ shop run   ] " << qEnvironmentVariableIntValue(kEnvRunMinutes) << " minutes on " << engine
                  << ": " << billsStored(app.MainDataSource) << " bills ("
                  << billsStoredBy(app.MainDataSource, {QStringLiteral("T5")}) << " on yesterday), " << notesMade
                  << " notes, " << kept.units << " units\n"
                  << "[ shop run   ] units given up: " << worker.GivenUp() << "\n"
                  << "[ shop run   ] today's lines older than a unit's work left uncosted: worst "
                  << kept.mostOlderThanAUnit << " lines after unit " << kept.mostOlderAfterUnit << ", share "
                  << kept.worstOlderShare << "\n"
                  << "[ shop run   ] today's lines left without cost by the unit that took their item: "
                  << kept.leftByItsUnit << " " << kept.firstLeftByItsUnit.toStdString()
                  << " (lines a unit costed and a note's removal handed back before the next read: "
                  << kept.handedBackUnseen << ")\n"
                  << "[ shop run   ] most units a note waited for its mark: " << kept.mostUnitsANoteWaited << "\n"
                  << "[ shop run   ] queue empty " << secondsToEmptyQueue << " s after the tills' stop ("
                  << kept.unitsAfterStop << " units after the stop, " << last.units << " of them by the last drain; "
                  << "items taken again: " << kept.takenAgainAfterStop.join(' ').toStdString() << ")\n"
                  << "[ shop run   ] the worker's process memory: " << kept.residentStart << " MB after its first unit, "
                  << residentEnd << " MB at the end" << std::endl;
    }

    // The worker really worked beside the tills, and gave nothing up.
    EXPECT_GT(unitsWhileSelling, 0);
    // Nothing given up, refused or failed, and nothing the user was told but that work stood.
    EXPECT_EQ(worker.GivenUp(), 0) << worker.Errors().join('\n').toStdString();
    // A unit whose documents another writer changed under its snapshot plans again with them
    // locked first, so the server seldom has to abort one whole: at most one unit in twenty
    // (without the locks first, one in ten to one in four beside this shop).
    EXPECT_LE(unitsRunAgain.load() * 20, unitsWhileSelling) << unitsRunAgain.load() << " units run again whole";
    // Today's sales costed as they come, whatever the till on yesterday sends the worker back
    // to: a unit that takes an item costs every line of it stored before it began; and every
    // note marked within a unit or two of its save.
    EXPECT_EQ(kept.leftByItsUnit, 0) << kept.firstLeftByItsUnit.toStdString();
    EXPECT_LE(kept.mostUnitsANoteWaited, kNoteWaitsUnits);
    // Once the tills stopped, what they left is worked off in one go: no item unit begun
    // after the stop takes an item another took.
    EXPECT_EQ(kept.takenAgainAfterStop.join(' '), QString());
    EXPECT_TRUE(days.faults.isEmpty()) << days.faults.join('\n').toStdString();
    EXPECT_TRUE(bills.faults.isEmpty()) << bills.faults.join('\n').toStdString();
    EXPECT_TRUE(returns.faults.isEmpty()) << returns.faults.join('\n').toStdString();
    const QStringList told{"MSG_POSTGL_COMPLETE", "MSG_POSTGL_DAY_CHANGED", "MESS_POST_GL_COMPLETE"};
    for (const QString& message : std::as_const(messages))
        EXPECT_TRUE(told.contains(message.section(QLatin1Char('\n'), 0, 0))) << message.toStdString();

    // Every bill of the shop's tills stored and posted; what is left of the queue, nothing.
    if (!longRun())
        EXPECT_EQ(billsStored(app.MainDataSource), kTillCount * kBillsPerTill);
    EXPECT_EQ(testdb::queryRows(app.MainDataSource, QStringLiteral("SELECT DocNo ") + kBillsOfShop +
                                                        " AND IsCancel = 0 AND COALESCE(IsPostGL, 0) <> 1")
                  .join(' '),
              QString());
    EXPECT_EQ(queued(), 0);
    // Each machine's day in one live voucher that holds the day's bills as they stand: Shown
    // now, the voucher comes out as it is stored, account by account.
    for (const QString& machine : kDayMachines)
        for (const QDate& day : daysSold(app.MainDataSource, machine)) {
            CPostPosDayGL shown(app.MainDataSource);
            ASSERT_TRUE(shown.LoadFormatLines());
            shown.SaleDate = day;
            shown.MachineNo = machine;
            ASSERT_TRUE(shown.CalculateVoucher({}));
            std::map<QString, double> wanted, stored;
            for (const CPosDayRow& row : shown.Rows)
                if (!row.AccountCode.isEmpty())
                    wanted[row.AccountCode.trimmed()] += row.Debit - row.Credit;
            const QString docNo = shown.VoucherNo();
            EXPECT_EQ(
                number("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ? AND Source = -1 AND COALESCE(IsCancel, 0) = 0",
                       {docNo}),
                1)
                << docNo.toStdString();
            for (const QString& row : testdb::queryRows(app.MainDataSource,
                                                        "SELECT AccountCode, SUM(COALESCE(Debit, 0) - "
                                                        "COALESCE(Credit, 0)) FROM KXTransSub WHERE DocNo = ? AND "
                                                        "Source = -1 AND COALESCE(IsCancel, 0) = 0 GROUP BY AccountCode",
                                                        {docNo}))
                stored[row.section(QLatin1Char('|'), 0, 0).trimmed()] += row.section(QLatin1Char('|'), 1).toDouble();
            for (auto& [account, amount] : wanted)
                amount = std::round(amount * 100) / 100;
            for (auto& [account, amount] : stored)
                amount = std::round(amount * 100) / 100;
            std::erase_if(wanted, [](const auto& entry) { return entry.second == 0; });
            std::erase_if(stored, [](const auto& entry) { return entry.second == 0; });
            EXPECT_EQ(stored, wanted) << docNo.toStdString();
        }
    // Each full-tax bill in one live voucher of its own.
    EXPECT_EQ(testdb::queryRows(app.MainDataSource,
                                "SELECT b.DocNo FROM KXArInvoice b WHERE b.MachineNo = ? AND b.WorkNo = 'W908'"
                                " AND b.IsCancel = 0 AND (SELECT COUNT(*) FROM KXTrans v WHERE v.DocNo = b.DocNo"
                                " AND v.Source = -1 AND COALESCE(v.IsCancel, 0) = 0) <> 1",
                                {kFullTaxMachine})
                  .join(' '),
              QString());
    // Every live note of the run marked by the worker and posted: its voucher stands.
    const int liveNotes = int(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo LIKE 'SR%' AND IsCancel = 0"));
    EXPECT_EQ(liveNotes, 2 * returnRounds);
    EXPECT_EQ(testdb::queryRows(app.MainDataSource,
                                "SELECT n.DocNo FROM KXCreditNote n WHERE n.DocNo LIKE 'SR%' AND n.IsCancel = 0 AND"
                                " (COALESCE(n.GLStartPosting, 0) <> 1 OR NOT EXISTS"
                                " (SELECT 1 FROM KXTrans v WHERE v.DocNo = n.DocNo AND v.Source = 7"
                                " AND COALESCE(v.IsCancel, 0) = 0))")
                  .join(' '),
              QString());
    EXPECT_EQ(testsupport::BooksBreakLines(testsupport::AuditBooks(app.MainDataSource)), QString());
}

// The keeping-up measure holds a unit to the lines it saw waiting. A line the unit costed
// may be handed back before the read after it: a note of its bill removed marks it not
// looked at again, and beside the tills that removal waits on the bill's lock the unit
// holds, so it commits as the unit does. The line then waits anew: the unit that costed it
// is not accused of it, the next unit that takes its item and leaves it is, as is one that
// leaves a new line. A unit that leaves its item's lines is played by one that names the
// item and does nothing.
TEST_P(ShopSideBySideTest, TheWorkerIsHeldOnlyToTheLinesItsUnitSawWaiting)
{
    const QString item = testdb::queryRows(app.MainDataSource, "SELECT Code FROM KXItem ORDER BY Code").value(0);
    SavingTill till;
    openBill(till, 0, {});
    ASSERT_TRUE(enterLine(till, QStringLiteral("1*") + item.toLower(), [] { return 50; })) << till.status.toStdString();
    till.PayCash(std::ceil(till.sale.bill().totals().Grand / 100) * 100);
    ASSERT_TRUE(till.saver.FinishSale() && !till.billNo.isEmpty()) << till.status.toStdString();

    CZDataSource workerDb;  // the worker's own connection, between its units
    ASSERT_TRUE(workerDb.Connect(scratch.spec())) << workerDb.lastError().toStdString();
    CWorkerKeepsUp keepsUp(kSaleDay);
    CStockDrainUnit leavesItsItem;
    leavesItsItem.itemCodes = {item};
    const auto accused = [&keepsUp] { return keepsUp.Read().leftByItsUnit; };
    keepsUp.AfterUnit(workerDb, {});  // the bill's line is seen waiting
    keepsUp.AfterUnit(workerDb, leavesItsItem);
    EXPECT_EQ(accused(), 1) << "a new line left by the unit that took its item";

    Tally returns;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        CGoodsReturnNote note;
        CDocumentDetail detail(&app.MainDataSource);
        EXPECT_TRUE(newReturn(note, returns) && note.SourceBillNo == till.billNo &&
                    saveReturn(note, detail, false, returns) && deleteReturn(note.DocNo, returns))
            << returns.faults.join('\n').toStdString();
        keepsUp.AfterUnit(workerDb, unit);
    });
    const std::atomic<bool> stop{false};
    const CStockDrainResult drained = DrainStockQueue(workerDb, stop, {}, 1);
    SetStockDrainHook({});
    ASSERT_EQ(drained.units, 1) << drained.firstError.toStdString();
    EXPECT_EQ(keepsUp.Read().handedBackUnseen, 1);
    EXPECT_EQ(accused(), 1) << keepsUp.Read().firstLeftByItsUnit.toStdString();

    keepsUp.AfterUnit(workerDb, leavesItsItem);
    EXPECT_EQ(accused(), 2) << "a handed-back line left by the next unit that took its item";
    workerDb.Disconnect();
}

// Another writer of one bill, on a connection and thread of its own, as a posting marking
// the day's bills one by one: each time the drain is about to lock sales (Change, on the
// drain's thread), it changes the bill and commits once the drain's statement waits for it
// or has passed it by, so that the drain's lock meets a change made after its snapshot.
class BillChanger {
public:
    BillChanger(const ConnectionSpec& spec, const QString& bill, int drainPid)
        : m_thread([this, spec, bill, drainPid] { run(spec, bill, drainPid); })
    {
    }
    ~BillChanger()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void Change()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_asked = true;
        m_wake.notify_all();
        m_wake.wait(guard, [this] { return !m_asked || m_stop; });
    }
    int Changes() const { return m_changes; }

private:
    void run(const ConnectionSpec& spec, const QString& bill, int drainPid)
    {
        CZDataSource db;
        const bool connected = db.Connect(spec);
        for (;;) {
            std::unique_lock<std::mutex> guard(m_lock);
            m_wake.wait(guard, [this] { return m_asked || m_stop; });
            if (m_stop)
                break;
            // The bill changed, uncommitted, unless the drain holds it already.
            bool changed = false;
            CZRowset drain(&db);
            if (connected && db.Execute(QStringLiteral("BEGIN")) >= 0 &&
                drain.Open(QStringLiteral("SELECT (SELECT CAST(query_start AS TEXT) FROM pg_stat_activity WHERE pid = ?) "
                                          "FROM KXArInvoice WHERE DocNo = ? FOR UPDATE NOWAIT"),
                           {drainPid, bill}) &&
                !drain.IsEOF())
                changed = db.Execute(QStringLiteral("UPDATE KXArInvoice SET DocDate = DocDate WHERE DocNo = ?"), {bill}) == 1;
            const QString before = changed ? drain.GetFieldValue(1) : QString();
            drain.Close();
            m_asked = false;
            guard.unlock();
            m_wake.notify_all();
            // Committed once the drain's next statement waits for the bill's lock or has ended.
            for (bool waiting = changed; waiting;)
                waiting = drain.Open(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ? AND "
                                                    "COALESCE(wait_event_type, '') <> 'Lock' AND NOT (state <> "
                                                    "'active' AND CAST(query_start AS TEXT) <> ?)"),
                                     {drainPid, before}) &&
                          !drain.IsEOF();
            db.Execute(changed ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            m_changes += changed ? 1 : 0;
        }
        db.Disconnect();
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_asked = false;
    bool m_stop = false;
    std::atomic<int> m_changes{0};
    std::thread m_thread;
};

// A unit whose bill another writer changes under every lock it takes is given up after its
// tries: the failure names the item in the user's language, its request stays queued, and
// the pass goes on with the next unit (here the other item's, which the writer fails too).
// SQLite's writer holds the whole database: no unit conflicts there.
TEST_P(ShopSideBySideTest, AUnitGivenUpAfterItsTriesIsNamedAndThePassGoesOn)
{
    if (!onPostgres())
        GTEST_SKIP() << "only PostgreSQL's writers conflict";
    CZDataSource& db = app.MainDataSource;
    CZRowset sold(&db);
    ASSERT_TRUE(sold.Open(QStringLiteral("SELECT s.DocNo, s.ItemCode, s.DocDate FROM KXARInvoiceSub s JOIN KXITEM i "
                                         "ON i.Code = s.ItemCode ORDER BY s.DocNo, s.ItemCode LIMIT 1")));
    ASSERT_FALSE(sold.IsEOF());
    const QString bill = sold.GetFieldValue(QStringLiteral("DocNo"));
    const QString held = sold.GetFieldValue(QStringLiteral("ItemCode"));
    const QDate day = sold.dateValue(QStringLiteral("DocDate"));
    sold.Close();
    ASSERT_TRUE(sold.Open(QStringLiteral("SELECT s.ItemCode FROM KXARInvoiceSub s JOIN KXITEM i ON i.Code = s.ItemCode "
                                         "WHERE s.ItemCode <> ? ORDER BY s.DocNo, s.ItemCode LIMIT 1"),
                          {held}));
    ASSERT_FALSE(sold.IsEOF());
    const QString other = sold.GetFieldValue(QStringLiteral("ItemCode"));
    sold.Close();
    ASSERT_TRUE(sold.Open(QStringLiteral("SELECT pg_backend_pid()")));
    const int drainPid = sold.value(0).toInt();
    sold.Close();
    // Both items' lines of the bill looked at again, so that each unit locks the bill.
    ASSERT_GE(db.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess = 0 WHERE DocNo = ? OR ItemCode = ?"),
                         {bill, other}),
              0);
    for (const QString& item : {held, other})
        ASSERT_TRUE(testdb::insertRows(
            db, "ProcessStock",
            {{{"ItemCode", item}, {"DocDate", day}, {"ProcessType", 12}, {"ProcessCase", 1}, {"FlowStatus", 1}}}));

    CStockDrainResult drained;
    QSet<QString> named;  // the items the failures named
    {
        BillChanger changer(scratch.spec(), bill, drainPid);
        db.SetStatementObserver([&changer](const QString& sql) {
            if (sql.startsWith(QLatin1String("SELECT DocNo FROM KXArInvoice WHERE")))
                changer.Change();
        });
        const std::atomic<bool> stop{false};
        drained = DrainStockQueue(db, stop, [&named](const QString& line) {
            if (line.contains(QLatin1String("STOCKJOB_UNIT_CONFLICT ")))
                named.insert(line.section(QLatin1Char(' '), -1));
        });
        db.SetStatementObserver({});
        EXPECT_GT(changer.Changes(), 0);
    }
    // Each item's unit failed on its own and was named; an item set aside comes back once
    // its pause is over, so on a slow machine the pass may fail it again before it ends.
    EXPECT_GE(drained.failed, 2) << drained.firstError.toStdString();
    EXPECT_EQ(drained.firstError.toStdString(), ("STOCKJOB_UNIT_CONFLICT " + std::min(held, other)).toStdString());
    EXPECT_EQ(named, (QSet<QString>{held, other}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM ProcessStock WHERE ItemCode IN (?, ?)", {held, other}), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopSideBySideTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace side_by_side
