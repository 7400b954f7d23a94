// Bill numbers in every numbering of the till, on the sample company with its bill table
// emptied for each case: the run of each format, the 3-digit run, the restart after
// 9999, this machine's numbers only, and no number ever formed twice.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <thread>
#include <utility>
#include <vector>

#include "app/sample/sample_company.h"
#include "framework/core/app_context.h"
#include "pos/core/bill_numbers.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

namespace {

const QString kWorkDate = QStringLiteral("16/01/2567");
const QString kBookFull = QStringLiteral("MSG_BILL_BOOK_FULL");
const QString kUsedUp = QStringLiteral("MSG_BILL_NO_USED_UP");

struct StoredBill {
    QString number;
    int posStatus = 1;
    QString machine;  // empty: the machine whose numbering is asked for
};
using StoredBills = std::vector<StoredBill>;

class BillNumbersTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db());
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {kUsedUp, kBookFull, "MSG_BILL_NUMBER_LOCK_WAIT %1"}));
    }

    CZDataSource& db() { return app.MainDataSource; }

    // The bill table holds exactly these bills, stored by the machine or by their own.
    void storeOnly(const StoredBills& bills, const QString& machine = QStringLiteral("T1"))
    {
        ASSERT_GE(db().Execute("DELETE FROM KXArInvoice"), 0);
        QList<QVariantMap> rows;
        for (const StoredBill& bill : bills)
            rows << QVariantMap{{"DocNo", bill.number},
                                {"DocDate", QDate(2024, 1, 16)},
                                {"PosStatus", bill.posStatus},
                                {"MachineNo", bill.machine.isEmpty() ? machine : bill.machine}};
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice", rows, &why)) << why.toStdString();
    }

    bool isStored(const QString& number)
    {
        CZRowset rows(&db());
        return rows.Open("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ?", {number}) && rows.GetFieldValueInt(1) == 1;
    }

    // The rows the server's scans of the bill table read so far (PostgreSQL): a backend
    // reports them when asked.
    int rowsRead()
    {
        db().Execute("SELECT pg_stat_force_next_flush()");
        db().Execute("SELECT pg_stat_clear_snapshot()");
        CZRowset rows(&db());
        EXPECT_TRUE(
            rows.Open("SELECT COALESCE(seq_tup_read, 0) + COALESCE(idx_tup_fetch, 0)"
                      " FROM pg_stat_user_tables WHERE relname = 'kxarinvoice' AND schemaname = current_schema()"));
        return rows.GetFieldValueInt(1);
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
};

TEST_P(BillNumbersTest, EveryNumberingForms)
{
    struct Case {
        const char* what;
        BillNumbering numbering;
        StoredBills stored;
        QString expected;  // empty: refused with `message`
        QString message;
    };
    const Case cases[] = {
        {"across days: the run carries over", {"T1", 0, ""}, {{"T1670115-0042", 1}}, "T1670116-0043"},
        {"per day: a new day starts at 1", {"T1", 2, ""}, {{"T1670115-0042", 1}}, "T1670116-0001"},
        {"per day: counts on within the day", {"T1", 2, ""}, {{"T1670116-0042", 1}}, "T1670116-0043"},
        {"other formats number per day", {"T1", 7, ""}, {{"T1670115-0042", 1}}, "T1670116-0001"},
        {"after 9999: on from the day's highest below 9000",
         {"T1", 0, ""},
         {{"T1670116-9999", 1}, {"T1670116-0007", 1}, {"T1670116-9500", 1}},
         "T1670116-0008"},
        {"after 9999: 1 when the day has none", {"T1", 0, ""}, {{"T1670115-9999", 1}}, "T1670116-0001"},
        {"after 9999: a stored number is skipped",
         {"T1", 0, ""},
         {{"T1670116-9999", 1}, {"T1670116-8999", 1}, {"T1670116-9000", 1}},
         "T1670116-9001"},
        {"3-digit run", {"T1", 0, ""}, {{"T1670116-123", 1}}, "T1670116-124"},
        {"3-digit run after 999", {"T1", 2, ""}, {{"T1670116-999", 1}}, "T1670116-001"},
        {"3-digit run after 999 skips a stored number",
         {"T1", 0, ""},
         {{"T1670116-999", 1}, {"T1670116-001", 1}},
         "T1670116-002"},
        {"unsaved bills do not count but keep their numbers",
         {"T1", 2, ""},
         {{"T1670116-0005", 1}, {"T1670116-0006", 0}, {"T1670116-0009", 0}},
         "T1670116-0007"},
        {"a number stored in other letters is taken",
         {"T1", 2, ""},
         {{"T1670116-0005", 1}, {"t1670116-0006", 0}},
         "T1670116-0007"},
        {"across days: an unsaved bill of the day above the highest is taken",
         {"T1", 0, ""},
         {{"T1670115-0042", 1}, {"T1670116-0043", 0}},
         "T1670116-0044"},
        {"T19's numbers are not T1's",
         {"T1", 0, ""},
         {{"T1670115-0042", 1}, {"T19670116-0500", 1, "T19"}, {"T19670116-900", 1, "T19"}},
         "T1670116-0043"},
        {"T12's numbers are not T1's, in any format",
         {"T1", 2, ""},
         {{"T1670116-0004", 1}, {"T12670116-0077", 1, "T12"}},
         "T1670116-0005"},
        {"a machine below in order: its numbers are not T1's",
         {"T1", 0, ""},
         {{"T1670116-0050", 1, "T0"}},
         "T1670116-0001"},
        {"a number another machine stored is not formed again",
         {"T1", 0, ""},
         {{"T1670115-0042", 1}, {"T1670116-0043", 1, "T19"}, {"T1670116-0044", 1, "POS-OLD"}},
         "T1670116-0045"},
        {"per day: a number another machine stored is not formed again",
         {"T1", 2, ""},
         {{"T1670116-0001", 1, "T2"}},
         "T1670116-0002"},
        {"the book: a number another machine stored is not formed again",
         {"T2", 1, ""},
         {{"T2000000-00016", 0}, {"T2000000-00017", 1, "T1"}},
         "T2000000-00018"},
        {"wildcards in the machine number match only themselves",
         {"T_", 2, ""},
         {{"T_670116-0003", 1}, {"TA670116-0042", 1}},
         "T_670116-0004"},
        {"machine number trimmed, empty book", {" T2 ", 1, ""}, {}, "T2000000-00001"},
        {"the book counts every bill", {"T2", 1, ""}, {{"T2000000-00016", 0}}, "T2000000-00017"},
        {"the book as stored", {"T2", 1, " B1"}, {{"T2 B1-00016", 1}, {"T2000000-00040", 1}}, "T2 B1-00017"},
        {"a full book is refused", {"T2", 1, ""}, {{"T2000000-99999", 1}}, "", kBookFull},
        {"a full day is refused", {"T1", 2, ""}, {{"T1670116-9999", 1}}, "", kUsedUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeOnly(c.stored, c.numbering.machineNo);
        const BillNumberResult next = NextBillNo(db(), c.numbering, kWorkDate);
        EXPECT_EQ(next.number, c.expected);
        EXPECT_EQ(next.message, c.message);
    }
}

// The next number takes two statements on both engines, however the numbers above it lie
// and however many other machines stored: the machine's highest number, and whether the
// next one is free (no setting of the server's planning changed and put back around them).
TEST_P(BillNumbersTest, AFreeNextNumberTakesTwoReads)
{
    struct Case {
        BillNumbering numbering;
        StoredBills stored;
        QString expected;
    };
    const Case cases[] = {
        {{"T1", 2, ""}, {}, "T1670116-0001"},
        {{"T1", 2, ""}, {{"T1670116-0005", 1}, {"T1670116-0007", 0}, {"T19670116-0500", 1, "T19"}}, "T1670116-0006"},
        {{"T1", 0, ""}, {{"T1670115-0042", 1}, {"T1670116-0044", 0}}, "T1670116-0043"},
        {{"T2", 1, ""}, {{"T2000000-00016", 0}}, "T2000000-00017"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        storeOnly(c.stored, c.numbering.machineNo);
        const std::int64_t before = db().ExecuteCount();
        EXPECT_EQ(NextBillNo(db(), c.numbering, kWorkDate).number, c.expected);
        EXPECT_EQ(db().ExecuteCount() - before, 2);
    }
}

TEST_P(BillNumbersTest, AcrossDaysRefusesWhenEveryNumberAbove9000IsStored)
{
    StoredBills bills{{"T1670116-8999", 1}};
    for (int run = 9000; run <= 9999; ++run)
        bills.emplace_back(QStringLiteral("T1670116-%1").arg(run), 1);
    storeOnly(bills);
    const BillNumberResult next = NextBillNo(db(), {"T1", 0, ""}, kWorkDate);
    EXPECT_TRUE(next.number.isEmpty());
    EXPECT_EQ(next.message, kUsedUp);
}

TEST_P(BillNumbersTest, SaveTakesItsNumberInsideItsTransaction)
{
    storeOnly({{"T1670116-0042", 1}});
    const BillNumbering numbering{"T1", 2, ""};
    const auto writeHeader = [this](const QString& number) {
        return db().Execute("INSERT INTO KXArInvoice (DocNo, DocDate, PosStatus, MachineNo) VALUES (?, ?, 1, 'T1')",
                            {number, QDate(2024, 1, 16)}) == 1;
    };
    const BillNumberResult saved = SaveUnderNewBillNo(db(), numbering, kWorkDate, writeHeader);
    EXPECT_EQ(saved.number, "T1670116-0043");
    EXPECT_TRUE(isStored("T1670116-0043"));
    EXPECT_EQ(NextBillNo(db(), numbering, kWorkDate).number, "T1670116-0044");

    // A save that fails part-way leaves nothing behind and says why.
    const BillNumberResult failed = SaveUnderNewBillNo(db(), numbering, kWorkDate, [&](const QString& number) {
        return writeHeader(number) && db().Execute("INSERT INTO KXArInvoice (NoSuchColumn) VALUES (1)") == 1;
    });
    EXPECT_TRUE(failed.number.isEmpty());
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_FALSE(isStored("T1670116-0044"));
    EXPECT_FALSE(db().inTransaction());

    // A used-up range writes nothing at all.
    storeOnly({{"T1670116-9999", 1}});
    int writes = 0;
    const BillNumberResult refused = SaveUnderNewBillNo(db(), numbering, kWorkDate, [&](const QString&) {
        ++writes;
        return true;
    });
    EXPECT_TRUE(refused.number.isEmpty());
    EXPECT_EQ(refused.message, kUsedUp);
    EXPECT_EQ(writes, 0);
}

// Tills that share a server database take their numbers one after the other: a till that
// saves while another holds the numbering waits for it, then takes the next number, where
// reading at once it would have formed the same one and been refused at its insert.
TEST_P(BillNumbersTest, ATillSavingMeanwhileWaitsAndTakesTheNextNumber)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "a SQLite company takes the write lock before the number is read";
    storeOnly({{"T1670116-0042", 1}});
    const BillNumbering numbering{"T1", 2, ""};
    const auto insertOn = [](CZDataSource& db, const QString& number) {
        return db.Execute("INSERT INTO KXArInvoice (DocNo, DocDate, PosStatus, MachineNo) VALUES (?, ?, 1, 'T1')",
                          {number, QDate(2024, 1, 16)}) == 1;
    };
    // Waits for the lock this till holds, not for those of tests running beside it.
    const auto waitingLocks = [this] {
        CZRowset rows(&db());
        return rows.Open("SELECT COUNT(*) FROM pg_locks waiting JOIN pg_locks held ON held.locktype = 'advisory'"
                         " AND held.granted AND held.pid = pg_backend_pid() AND held.objid = waiting.objid"
                         " AND held.classid = waiting.classid"
                         " WHERE waiting.locktype = 'advisory' AND NOT waiting.granted")
                   ? rows.GetFieldValueInt(1)
                   : -1;
    };
    const ConnectionSpec spec = scratch.spec();
    BillNumberResult other;
    std::thread otherTill;
    int waiting = 0;

    const BillNumberResult saved = SaveUnderNewBillNo(db(), numbering, kWorkDate, [&](const QString& number) {
        otherTill = std::thread([&] {
            CZDataSource otherDb;
            if (otherDb.Connect(spec))
                other = SaveUnderNewBillNo(otherDb, numbering, kWorkDate,
                                           [&](const QString& next) { return insertOn(otherDb, next); });
        });
        // The other till is let on only once it waits for the numbering (a bounded wait:
        // without the lock it never does and reads the number this save is taking).
        for (int poll = 0; poll < 60000 && waiting == 0; ++poll) {
            waiting = waitingLocks();
            if (waiting == 0)
                QThread::msleep(10);
        }
        return insertOn(db(), number);
    });
    otherTill.join();

    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(saved.number, "T1670116-0043");
    EXPECT_EQ(other.number, "T1670116-0044") << other.message.toStdString();
    EXPECT_TRUE(isStored("T1670116-0043"));
    EXPECT_TRUE(isStored("T1670116-0044"));
}

// A year of bills on a server database: forming the next number reads the bill table
// through the number's index, never row by row.
TEST_P(BillNumbersTest, NumberingReadsTheIndexOfAYearOfBills)
{
    if (GetParam() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "the plan is read from the server's statistics";
    ASSERT_GE(db().Execute("DELETE FROM KXArInvoice"), 0);
    ASSERT_EQ(db().Execute("INSERT INTO KXArInvoice (DocNo, DocDate, PosStatus, MachineNo)"
                           " SELECT 'T' || (n % 4 + 1) || to_char(date '2023-01-01' + n / 550, 'YYMMDD') || '-'"
                           "        || lpad((n % 550)::text, 4, '0'), date '2023-01-01' + n / 550, 1, 'T' || (n % 4 + 1)"
                           " FROM generate_series(0, 199999) AS n"),
              200000);
    ASSERT_GE(db().Execute("ANALYZE KXArInvoice"), 0);

    const int before = rowsRead();
    for (const int format : {0, 1, 2})
        EXPECT_FALSE(NextBillNo(db(), {"T1", format, ""}, "16/01/2567").number.isEmpty()) << format;
    EXPECT_LT(rowsRead() - before, 100) << "the numbering read the bill history";
}

// A till that numbered alone for a while, then beside a neighbour whose numbers begin
// with its own (T19 beside T1) and were stored since: the next number still reads only
// T1's, whatever plan the server made for the statement while T1 was alone.
TEST_P(BillNumbersTest, ANeighbourStoredLaterIsNotReadEither)
{
    if (GetParam() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "the plan is read from the server's statistics";
    const auto store = [&](const char* machine, int count) {
        ASSERT_EQ(
            db().Execute(QStringLiteral("INSERT INTO KXArInvoice (DocNo, DocDate, PosStatus, MachineNo)"
                                        " SELECT '%1' || to_char(date '2023-01-01' + n / 500, 'YYMMDD') || '-'"
                                        "        || lpad((n % 500 + 1)::text, 4, '0'), date '2023-01-01' + n / 500,"
                                        " 1, '%1' FROM generate_series(0, %2) AS n ORDER BY n")
                             .arg(QLatin1String(machine))
                             .arg(count - 1)),
            count);
        ASSERT_GE(db().Execute("ANALYZE KXArInvoice"), 0);
    };
    ASSERT_GE(db().Execute("DELETE FROM KXArInvoice"), 0);
    store("T1", 2000);
    const BillNumbering numbering{"T1", 0, ""};
    for (int bill = 0; bill < 10; ++bill)
        EXPECT_EQ(NextBillNo(db(), numbering, "16/01/2567").number, "T1670116-0501");
    store("T19", 20000);
    const int before = rowsRead();
    EXPECT_EQ(NextBillNo(db(), numbering, "16/01/2567").number, "T1670116-0501");
    EXPECT_LT(rowsRead() - before, 100) << "the numbering read the neighbour's bills";
}

// A till does not wait without end for a numbering another session holds (an advisory
// lock taken by hand, a session that hangs): it gives up after a bounded wait, saying
// what it waited for, and saves once the numbering is free.
TEST_P(BillNumbersTest, AHeldNumberingIsWaitedForBoundedlyAndNamed)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "a SQLite company waits for its one write lock (busy timeout)";
    storeOnly({{"T1670116-0042", 1}});
    const BillNumbering numbering{"T1", 2, ""};
    CZDataSource other;
    ASSERT_TRUE(other.Connect(scratch.spec()));
    CZTransaction holder(other);
    ASSERT_TRUE(holder.StartTransaction());
    ASSERT_TRUE(holder.Lock(BillNumberLockName(numbering)));
    bool written = false;
    const auto write = [&](const QString&) { return written = true; };

    QElapsedTimer clock;
    clock.start();
    const BillNumberResult refused = SaveUnderNewBillNo(db(), numbering, kWorkDate, write);
    EXPECT_TRUE(refused.number.isEmpty());
    EXPECT_EQ(refused.message, "MSG_BILL_NUMBER_LOCK_WAIT T1");
    EXPECT_FALSE(written);
    EXPECT_GE(clock.elapsed(), kLockWaitMs - 100);
    EXPECT_LT(clock.elapsed(), kLockWaitMs + 60000);  // bounded, however busy the machine

    holder.Abort();
    EXPECT_EQ(SaveUnderNewBillNo(db(), numbering, kWorkDate, write).number, "T1670116-0043");
    EXPECT_TRUE(written);
}

INSTANTIATE_TEST_SUITE_P(Engines, BillNumbersTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
