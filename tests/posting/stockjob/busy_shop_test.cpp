// The drain beside a shop that goes on working: a back office that rewrites the day's
// bills over and over gives up no unit, a unit that failed is taken up again while the
// tills keep the queue from ever running empty, and goods-return notes saved meanwhile
// come before the item requests queued after them, however many are saved together, and
// go alone once their shared unit failed.

#include <QElapsedTimer>
#include <QThread>
#include <thread>

#include "posting/stockjob/sale_locks.h"
#include "posting/stockjob/stock_queue.h"
#include "stock_fixture.h"

namespace {

using stocktest::Day;

constexpr int kShopItems = 10;
constexpr int kShopBills = 100;
// A guard only: how long the tills go on selling while the test waits for what it asserts.
constexpr qint64 kFeedLimitMs = 20000;

QString shopItem(int i) { return QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')); }

class BusyShopTest : public stocktest::StockFixture {
protected:
    void TearDown() override
    {
        SetStockDrainHook({});
        StockFixture::TearDown();
    }
    // Every item bought on March 1st; `bills` bills of March 2nd, each selling one of
    // every item, with one request per line.
    void SoldDay(int bills)
    {
        for (int i = 0; i < kShopItems; ++i) {
            AddItem(shopItem(i));
            AddPurchase("P1", Day(3, 1), shopItem(i), 10000, 10000 * (i + 1), i);
            Queue(shopItem(i), Day(3, 1));
        }
        for (int b = 0; b < bills; ++b) {
            QList<QPair<QString, double>> lines;
            for (int i = 0; i < kShopItems; ++i)
                lines << QPair<QString, double>{shopItem(i), 1 + (b + i) % 3};
            AddSale(QStringLiteral("B%1").arg(b, 4, 10, QLatin1Char('0')), Day(3, 2), lines);
            for (int i = 0; i < kShopItems; ++i)
                Queue(shopItem(i), Day(3, 2));
        }
    }
    // A request of the item, as a till's sale leaves it.
    void Sell(const QString& item) { Queue(item, Day(3, 2)); }
};

// A back office that rewrites every bill of the day, one post after another, beside the
// drain: every unit is done and none is given up, over the whole queue.
TEST_P(BusyShopTest, ABackOfficeRewritingTheDaysBillsMakesTheDrainGiveUpNoUnit)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "SQLite's writers take turns: no bill changes under a unit";
    SoldDay(kShopBills);
    std::atomic<bool> drained{false};
    std::atomic<int> posts{0};
    QString posterError;
    std::thread poster([&] {
        CZDataSource office;
        if (!office.Connect(scratch.spec())) {
            posterError = office.lastError();
            return;
        }
        // Each post holds the day's bills a while, as a posting working out its voucher does.
        while (!drained.load()) {
            CZTransaction post(office);
            if (!post.StartTransaction() || !LockSalesWhere(office, "DocDate=?", {Day(3, 2)}) ||
                office.Execute("UPDATE KXArInvoice SET IsPostGL=1 WHERE DocDate=?", {Day(3, 2)}) < 0) {
                posterError = office.lastError();
                break;
            }
            QThread::msleep(20);
            if (!post.Commit()) {
                posterError = post.lastError();
                break;
            }
            ++posts;
            QThread::msleep(5);
        }
        office.Disconnect();
    });
    // Not before the back office is at work.
    while (posts.load() == 0 && posterError.isEmpty())
        QThread::msleep(1);
    const CStockDrainResult result = Drain();
    const int postsBeside = posts.load();
    drained = true;
    poster.join();
    ASSERT_TRUE(posterError.isEmpty()) << posterError.toStdString();
    EXPECT_GT(postsBeside, 1);
    EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    EXPECT_EQ(result.requests, kShopItems * (kShopBills + 1));
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE IsProcess=0"), 0);
}

// An item whose unit failed is worked off in the same drain after a short wait, while the
// tills' requests of another item never let the queue run empty.
TEST_P(BusyShopTest, AFailedUnitIsTakenUpAgainWhileTheTillsSell)
{
    SoldDay(1);
    // The failing item's requests come first and fill a unit of their own.
    Exec("DELETE FROM ProcessStock");
    for (int r = 0; r < 200; ++r)
        Queue(shopItem(0), Day(3, 2));
    Sell(shopItem(1));
    QElapsedTimer feeding;
    feeding.start();
    int unitsOfFailed = 0;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        if (unit.itemCodes.contains(shopItem(0)))
            ++unitsOfFailed;
        if (unitsOfFailed == 0 && feeding.elapsed() < kFeedLimitMs)
            Sell(shopItem(1));
    });
    db.FailNthChange(1);
    const CStockDrainResult result = Drain();
    ASSERT_TRUE(db.ChangeFailureMet());
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(unitsOfFailed, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
}

// A note saved while the tills sell is worked off before the item requests queued after
// it, though the queue never runs empty.
TEST_P(BusyShopTest, ANoteComesBeforeTheItemRequestsQueuedAfterIt)
{
    SoldDay(1);
    Exec("DELETE FROM ProcessStock");
    Sell(shopItem(1));
    QElapsedTimer feeding;
    feeding.start();
    int units = 0;
    int noteUnit = -1;
    int returned = -1;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        ++units;
        if (!unit.noteNos.isEmpty())
            noteUnit = units;
        if (units == 3) {
            AddReturn("N1", Day(3, 2), "B0000", {{shopItem(0), 0, 1}});
            returned = units;
        }
        if (noteUnit < 0 && feeding.elapsed() < kFeedLimitMs)
            Sell(shopItem(1));
    });
    const CStockDrainResult result = Drain();
    EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    ASSERT_EQ(returned, 3);
    EXPECT_EQ(result.notes, 1);
    EXPECT_EQ(noteUnit, returned + 1);
    EXPECT_DOUBLE_EQ(Number("SELECT GLStartPosting FROM KXCreditNote WHERE DocNo='N1'"), 1);
}

// Notes saved together while a unit runs, beside tills whose sales never let the items'
// queue run empty: every note is marked by the unit after next at the latest, whether an
// item's unit or a note's was running, while the items still get every other turn.
TEST_P(BusyShopTest, NotesSavedTogetherAreMarkedByTheUnitAfterNextWhileTheItemsKeepEveryOtherTurn)
{
    constexpr int kMarkedWithin = 2;
    constexpr int kMostUnits = 40;
    SoldDay(1);
    Exec("DELETE FROM ProcessStock");
    Sell(shopItem(1));
    // After which unit which notes are saved, each returning one piece of its own item of
    // the day's bill: three after an item's unit, two after a note's, one more after an
    // item's unit while those two still wait.
    const QMap<int, QStringList> saves = {{1, {"N1", "N2", "N3"}}, {2, {"N4", "N5"}}, {3, {"N6"}}};
    QString kinds;  // I: an item's unit, N: a note's
    QHash<QString, int> savedAfter;
    QMap<QString, int> waited;
    QMap<QString, int> waitedByTheUnits;  // the same, from the notes each unit says it marked
    int returnedItem = 2;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        kinds += unit.noteNos.isEmpty() ? QLatin1Char('I') : QLatin1Char('N');
        const int units = int(kinds.size());
        for (auto note = savedAfter.cbegin(); note != savedAfter.cend(); ++note)
            if (!waited.contains(note.key()) &&
                Number("SELECT GLStartPosting FROM KXCreditNote WHERE DocNo=?", {note.key()}) == 1)
                waited.insert(note.key(), units - note.value());
        for (const QString& note : unit.notesMarked)
            waitedByTheUnits.insert(note, units - savedAfter.value(note));
        for (const QString& note : saves.value(units)) {
            AddReturn(note, Day(3, 2), "B0000", {{shopItem(returnedItem), returnedItem, 1}});
            ++returnedItem;
            savedAfter.insert(note, units);
        }
        if (units < kMostUnits && (waited.size() < savedAfter.size() || units < saves.lastKey()))
            Sell(shopItem(1));
    });
    const CStockDrainResult result = Drain();
    EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    // The saves fell after the kinds of unit they stand for.
    ASSERT_TRUE(kinds.startsWith(QStringLiteral("INI"))) << kinds.toStdString();
    EXPECT_EQ(result.notes, 6);
    ASSERT_EQ(waited.size(), 6) << kinds.toStdString();
    for (auto note = waited.cbegin(); note != waited.cend(); ++note)
        EXPECT_LE(note.value(), kMarkedWithin) << note.key().toStdString() << " in " << kinds.toStdString();
    EXPECT_FALSE(kinds.contains(QStringLiteral("NN"))) << kinds.toStdString();
    EXPECT_EQ(waitedByTheUnits, waited);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
}

// Notes whose shared unit failed are taken up again in the same drain, each alone, so that
// one note's fault holds back no other.
TEST_P(BusyShopTest, NotesWhoseSharedUnitFailedAreTakenUpAgainEachAlone)
{
    SoldDay(1);
    Exec("DELETE FROM ProcessStock");
    AddReturn("N1", Day(3, 2), "B0000", {{shopItem(2), 2, 1}});
    AddReturn("N2", Day(3, 2), "B0000", {{shopItem(3), 3, 1}});
    QList<QStringList> noteUnits;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        if (!unit.noteNos.isEmpty())
            noteUnits << unit.noteNos;
    });
    db.FailNthChange(1);
    const CStockDrainResult result = Drain();
    ASSERT_TRUE(db.ChangeFailureMet());
    EXPECT_EQ(result.notes, 2);
    EXPECT_EQ(noteUnits, (QList<QStringList>{{"N1"}, {"N2"}}));
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, BusyShopTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
