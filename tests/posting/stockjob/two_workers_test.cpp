// Two workers, each on its own connection, drain one queue of 2,000 requests over 50
// items and 20 goods-return notes at once: every request is worked off exactly once,
// neither waits on the other for ever, and the figures are those one worker gives.

#include <QMutex>
#include <QThread>
#include <QSet>
#include <thread>

#include "posting/stockjob/stock_queue.h"
#include "stock_fixture.h"

namespace {

using stocktest::Day;

constexpr int kItems = 50;
constexpr int kRequests = 2000;
constexpr int kNotes = 20;

// Pads the number to three digits: 7 gives I007.
QString itemCode(int i) { return QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')); }

class TwoWorkersTest : public stocktest::StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A skip in the base returns here as normal, and the inserts below would then run without
        // a company.
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<QVariantMap> items, purchases, bills, lines, requests, notes, noteLines, docs;
        for (int i = 0; i < kItems; ++i) {
            // Every fifth item has CostType 1, so the queue mixes two cost types. Item i costs i +
            // 1 apiece, which makes a cost booked to the wrong item visible. Each item sells 39
            // lines of at most 3 pieces, far below the 1000 bought.
            items << QVariantMap{{"Code", itemCode(i)}, {"DefStkUnitCode", "PCS"}, {"CostType", i % 5 == 0 ? 1 : 0}};
            purchases << QVariantMap{{"DocNo", "P1"},     {"DocDate", Day(1, 2)}, {"ItemCode", itemCode(i)},
                                     {"UnitCode", "PCS"}, {"WHCode", "WH1"},      {"ShelfCode", "S1"},
                                     {"LineNumber", i},   {"Qty", 1000},          {"HomeAmount", 1000 * (i + 1)}};
            requests << QVariantMap{{"ItemCode", itemCode(i)}, {"DocDate", Day(1, 2)}, {"ProcessType", 12}};
        }
        // A request for every purchase line and for every sale line: bills of five
        // lines over the year.
        for (int r = 0; r < kRequests - kItems; ++r) {
            const QString bill = QStringLiteral("B%1").arg(r / 5, 4, 10, QLatin1Char('0'));
            const QDate date = Day(1 + (r / 5) % 12, 1 + r % 28);
            if (r % 5 == 0)
                bills << QVariantMap{{"DocNo", bill}, {"DocDate", date}, {"PosStatus", 1}};
            // 7 and 50 share no factor, so 50 lines in a row meet each item once. Bill B0000 holds
            // items 0, 7, 14, 21 and 28, so workers on different items can meet on the same bill.
            const QString item = itemCode((r * 7) % kItems);
            lines << QVariantMap{{"DocNo", bill},      {"DocDate", date},   {"ItemCode", item},    {"UnitCode", "PCS"},
                                 {"WHCode", "WH1"},    {"ShelfCode", "S1"}, {"LineNumber", r % 5}, {"Qty", 1 + r % 3},
                                 {"CnQty", 1 + r % 3}, {"PosStatus", 1},    {"IsProcess", 0}};
            requests << QVariantMap{{"ItemCode", item}, {"DocDate", date}, {"ProcessType", 12}, {"ProcessCase", 1}};
        }
        // Each note returns one piece of the first line of a bill.
        for (int n = 0; n < kNotes; ++n) {
            const QVariantMap& line = lines[n * 50];
            const QString note = QStringLiteral("N%1").arg(n, 2, 10, QLatin1Char('0'));
            notes << QVariantMap{{"DocNo", note}, {"DocDate", line["DocDate"]}, {"ReturnMoney", 1}};
            noteLines << QVariantMap{{"DocNo", note},
                                     {"DocDate", line["DocDate"]},
                                     {"ItemCode", line["ItemCode"]},
                                     {"InvoiceNo", line["DocNo"]},
                                     {"RefLineNumber", 0},
                                     {"UnitCode", "PCS"},
                                     {"WHCode", "WH1"},
                                     {"ShelfCode", "S1"},
                                     {"DiscQty", 1},
                                     {"LineNumber", 0}};
            docs << QVariantMap{{"DocNo", note}, {"DocType", 5}};
        }
        for (const auto& [table, rows] : {std::pair{"KXItem", items},
                                          {"KXAPINVOICESUB", purchases},
                                          {"KXArInvoice", bills},
                                          {"KXARInvoiceSub", lines},
                                          {"ProcessStock", requests},
                                          {"KXCreditNote", notes},
                                          {"KXCreditNoteSub", noteLines},
                                          {"processdoc", docs}}) {
            QString why;
            ASSERT_TRUE(testdb::insertRows(db, table, rows, &why)) << table << why.toStdString();
        }
    }
    void TearDown() override
    {
        // The hook refers to locals of the test body, which are gone by now, so it must be cleared
        // before anything drains again.
        SetStockDrainHook({});
        StockFixture::TearDown();
    }
};

TEST_P(TwoWorkersTest, ShareTheQueueWithOneProcessingPerRequestAndOneWorkersFigures)
{
    // The hook runs on whichever worker's thread finishes a unit, so both lists need the lock.
    QMutex lock;
    QList<qint64> processed;
    QStringList notes;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        const QMutexLocker guard(&lock);
        processed += unit.requestRows;
        if (!unit.noteNos.isEmpty())
            notes += unit.noteNos;
    });
    QSet<qint64> queued;
    {
        CZRowset rows(&db);
        ASSERT_TRUE(rows.Open("SELECT RowOrder FROM ProcessStock"));
        for (; !rows.IsEOF(); rows.FetchRow())
            queued.insert(rows.value(0).toLongLong());
    }
    ASSERT_EQ(queued.size(), kRequests);

    const std::atomic<bool> stop{false};
    // Each thread writes its own slot and the test reads them after the joins, so these arrays
    // need no lock.
    CStockDrainResult results[2];
    QString connectErrors[2];
    // A failed connection is handed out as text and asserted on the main thread, because an ASSERT
    // in here would end just the lambda.
    auto worker = [&](int w) {
        CZDataSource own;
        if (!own.Connect(scratch.spec())) {
            connectErrors[w] = own.lastError();
            return;
        }
        results[w] = DrainStockQueue(own, stop);
        own.Disconnect();
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);
    first.join();
    second.join();
    for (int w = 0; w < 2; ++w) {
        ASSERT_TRUE(connectErrors[w].isEmpty()) << connectErrors[w].toStdString();
        EXPECT_EQ(results[w].failed, 0) << results[w].firstError.toStdString();
    }
    // How the two share the work is left open; the sums are fixed.
    EXPECT_EQ(results[0].requests + results[1].requests, kRequests);
    EXPECT_EQ(results[0].notes + results[1].notes, kNotes);
    EXPECT_EQ(notes.size(), kNotes);
    ASSERT_EQ(processed.size(), kRequests);
    // With 2000 entries in the list and a set equal to the 2000 queued rows, no row was missed and
    // none was worked twice: a repeat would leave the set short.
    EXPECT_EQ(QSet<qint64>(processed.begin(), processed.end()), queued);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXCreditNote WHERE GLStartPosting=1"), kNotes);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE IsProcess=0"), 0);
    const QStringList shared = Snapshot();

    // One worker, every item again: the same figures.
    QList<QVariantMap> again;
    // Dated the day before the purchases, so each item is worked again from before its first
    // document.
    for (int i = 0; i < kItems; ++i)
        again << QVariantMap{{"ItemCode", itemCode(i)}, {"DocDate", Day(1, 1)}, {"ProcessType", 12}};
    ASSERT_TRUE(testdb::insertRows(db, "ProcessStock", again));
    // The snapshot includes IsProcess, so the second drain must mark these lines again for the two
    // to agree.
    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0"));
    const CStockDrainResult alone = DrainStockQueue(db, stop);
    EXPECT_EQ(alone.failed, 0);
    EXPECT_EQ(Difference(shared, Snapshot()), "");
}

// A note whose item another worker holds is offered again once that worker lets the item
// go, in the same drain: the holder, past its own notes, would never take it up.
TEST_P(TwoWorkersTest, ANoteWaitingForAnotherWorkersItemIsWorkedOffInTheSameDrain)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "SQLite's writers take turns: no worker holds an item beside another";
    CZDataSource other;
    ASSERT_TRUE(other.Connect(scratch.spec())) << other.lastError().toStdString();
    ASSERT_TRUE(other.beginTransaction());
    bool taken = false;
    // The claim lasts as long as the transaction on this connection, so the commit below is what
    // lets the item go. I000 is the item on all twenty notes, so this one claim blocks them all.
    // The call can succeed without getting the claim, hence the separate check of taken.
    ASSERT_TRUE(TryTransactionLock(other, StockItemClaim(itemCode(0)), &taken));
    ASSERT_TRUE(taken);
    // Held until the drain, past its notes, works the other items: however slowly it starts,
    // every note has been passed over by then.
    std::atomic<bool> itemsWorked{false};
    SetStockDrainHook([&](const CStockDrainUnit& unit) { itemsWorked = itemsWorked || unit.noteNos.isEmpty(); });
    std::thread release([&] {
        // Gives up after 60000 waits of 10 ms, about ten minutes, and commits even then, so the
        // claim is not held for ever.
        for (int wait = 0; wait < 60000 && !itemsWorked; ++wait)
            QThread::msleep(10);
        other.commitTransaction();
    });
    const std::atomic<bool> stop{false};
    const CStockDrainResult result = DrainStockQueue(db, stop);
    // The thread uses the other connection, so it must end before that connection is closed.
    release.join();
    other.Disconnect();
    EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    EXPECT_EQ(result.notes, kNotes);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkersTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
