// Work dated before what the drain last posted (a till left on an earlier day, bills keyed
// in late, a return or a cancelled bill of an earlier day) replays the item from the day of
// that work: its cost is the work and the movements dated after it, not the item's period,
// and the figures are those of rebuilding the item's whole history.

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <random>

#include "stock_fixture.h"

namespace {

using stocktest::Day;

class BackDatedTest : public stocktest::StockFixture {
protected:
    void TearDown() override
    {
        SetStockDrainHook({});
        SetStockDrainMovementsPerUnit(0);
        StockFixture::TearDown();
    }
    // The figures after rebuilding every item's whole history, as a request without a day
    // before every period asks.
    QStringList RebuiltFromTheStart(const QStringList& items)
    {
        for (const QString& item : items)
            Queue(item, Day(1, 1));
        Exec(QStringLiteral("DELETE FROM KXStkReplayMark"));
        Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0"));
        EXPECT_EQ(Drain().failed, 0);
        return Snapshot();
    }
    // What the generated days' units did: replayed items from a day before what they posted
    // (of them items costed by lots), and cut an item short.
    struct GeneratedCounts {
        int rewinds = 0;
        int keptRewinds = 0;  // of them, keeping movements of their days that stand as posted
        int lotRewinds = 0;
        int goOns = 0;
    };
    void GeneratedDays(GeneratedCounts& counts);
    // A snapshot without the lots' balance amounts: an item costed by lots is rebuilt from
    // the period of its work, which values each earlier lot's balance at its cost, so these
    // follow the period it was rebuilt from, not only the movements.
    static QStringList WithoutLotBalanceAmounts(QStringList rows)
    {
        static const QRegularExpression amount(QStringLiteral("\\|balamount=[^|]*"));
        for (QString& row : rows)
            if (row.startsWith(QLatin1String("KXLotMaster:")))
                row.remove(amount);
        return rows;
    }
};

// Two items with the same work after the day keyed in late, one sold a few times in its
// period before it, one three hundred times: the drain replays the same movements for both,
// the late bills and those dated after them, whatever the number of late bills.
TEST_P(BackDatedTest, ABackDatedBacklogReplaysTheMovementsFromItsDayWhateverThePeriodHolds)
{
    constexpr int kDays = 12;
    const QDate late = Day(3, 27);
    const QDate marked = Day(3, 28);
    for (const int backDated : {1, 250}) {
        int replayed[2] = {};
        const char* const histories[] = {"SHORT", "LONG"};
        for (int h = 0; h < 2; ++h) {
            SCOPED_TRACE(histories[h]);
            const QString item = QStringLiteral("%1%2").arg(QLatin1String(histories[h])).arg(backDated);
            const int perDay = h == 0 ? 1 : 25;
            AddItem(item);
            AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, 100000, 1000000);
            Queue(item, Day(2, 3));
            ASSERT_EQ(Drain().failed, 0);
            // Its period's days, each worked off as it came; the day keyed in late has none.
            for (int day = 1; day <= kDays; ++day) {
                for (int b = 0; b < perDay; ++b)
                    AddSale(QStringLiteral("%1-%2-%3").arg(item).arg(day).arg(b), Day(3, day), {{item, 1}});
                Queue(item, Day(3, day));
                ASSERT_EQ(Drain().failed, 0);
            }
            for (int b = 0; b < 3; ++b)
                AddSale(QStringLiteral("%1-M-%2").arg(item).arg(b), marked, {{item, 1}});
            Queue(item, marked);
            ASSERT_EQ(Drain().failed, 0);

            for (int b = 0; b < backDated; ++b) {
                AddSale(QStringLiteral("%1-L-%2").arg(item).arg(b), late, {{item, 2}});
                Queue(item, late);
            }
            const CStockDrainResult drained = Drain();
            ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
            replayed[h] = drained.movements;
            // The late bills posted; the three bills after them, whose cost stands, walked again.
            EXPECT_EQ(drained.movements, backDated);
            EXPECT_EQ(drained.walked, 3);
            EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code=?", {item}),
                             100000 - kDays * perDay - 3 - 2 * backDated);
            EXPECT_DOUBLE_EQ(Number("SELECT SUM(SumOfCost) FROM KXARInvoiceSub WHERE ItemCode=?", {item}),
                             10 * (kDays * perDay + 3 + 2 * backDated));
        }
        EXPECT_EQ(replayed[0], replayed[1]);
    }
    const QStringList drained = Snapshot();
    EXPECT_EQ(Difference(drained, RebuiltFromTheStart({"SHORT1", "LONG1", "SHORT250", "LONG250"})), "");
}

// An item costed by lots, bought in lots of 7 at costs the drawings do not divide evenly,
// and sold every day: bills keyed in late for a day before the mark replay it from that
// day, and each lot the later bills drew on (one emptied, whose amount only the balance
// before it tells) is put back as it stood, so the lots end as a full rebuild leaves them.
TEST_P(BackDatedTest, ALotItemsBackDatedBacklogReplaysFromItsDayAndPutsItsLotsBack)
{
    AddItem("LOT", 0, 1);
    for (int lot = 0; lot < 6; ++lot) {
        AddPurchase(QStringLiteral("P%1").arg(lot), Day(2, 3 + lot), "LOT", 7, 100 + 3 * lot);
        Queue("LOT", Day(2, 3 + lot));
    }
    ASSERT_EQ(Drain().failed, 0);
    for (int day = 1; day <= 12; ++day) {
        AddSale(QStringLiteral("S%1").arg(day), Day(3, day), {{"LOT", 2}});
        Queue("LOT", Day(3, day));
        ASSERT_EQ(Drain().failed, 0);
    }
    // The fourth lot, drawn on by the 12th, is emptied by the second of these.
    for (int b = 0; b < 3; ++b)
        AddSale(QStringLiteral("M%1").arg(b), Day(3, 28), {{"LOT", 2}});
    Queue("LOT", Day(3, 28));
    ASSERT_EQ(Drain().failed, 0);
    ASSERT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotMaster WHERE BalQty=0"), 4);

    for (int b = 0; b < 4; ++b) {
        AddSale(QStringLiteral("L%1").arg(b), Day(3, 27), {{"LOT", 2}});
        Queue("LOT", Day(3, 27));
    }
    const CStockDrainResult drained = Drain();
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    // An item costed by lots walks nothing: every movement from the day on is posted again.
    EXPECT_EQ(drained.movements, 4 + 3);
    EXPECT_EQ(drained.walked, 0);
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(BalQty) FROM KXLotMaster"), 42 - 24 - 8 - 6);
    const QStringList replayed = Snapshot();
    EXPECT_EQ(Difference(replayed, RebuiltFromTheStart({"LOT"})), "");

    // A mark whose record did not keep the lots (as a company upgraded from before holds
    // it): the next back-dated work rebuilds the item's period once, then replays again.
    Exec(QStringLiteral("UPDATE KXStkReplayMark SET KeepsLots=0"));
    int rebuilt = 0;
    for (const int again : {0, 1}) {
        AddSale(QStringLiteral("A%1").arg(again), Day(3, 26), {{"LOT", 1}});
        Queue("LOT", Day(3, 26));
        const CStockDrainResult next = Drain();
        ASSERT_EQ(next.failed, 0) << next.firstError.toStdString();
        if (again == 0)
            rebuilt = next.movements;
        else
            EXPECT_EQ(next.movements, 2 + 4 + 3);
    }
    EXPECT_EQ(rebuilt, 12 + 1 + 4 + 3);
    EXPECT_EQ(Difference(WithoutLotBalanceAmounts(Snapshot()), WithoutLotBalanceAmounts(RebuiltFromTheStart({"LOT"}))),
              "");
}

// The record of what the drain posted reaches back one period before the item's latest
// work: what lies before it is forgotten as the work moves on, and work dated within it
// still replays from its day, work dated before it rebuilds the item, both ending in the
// figures of a full rebuild.
TEST_P(BackDatedTest, TheRecordOfPostedMovesReachesBackOnlyAsFarAsAReplayMay)
{
    const QStringList items = {"PLAIN", "LOT"};
    AddItem("PLAIN");
    AddItem("LOT", 0, 1);
    const auto sell = [&](const QString& docNo, const QDate& day) {
        for (const QString& item : items) {
            AddSale(docNo + item, day, {{item, 1}});
            Queue(item, day);
        }
    };
    const auto recorded = [&](const char* table, const QDate& before) {
        return Number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocDate<?").arg(QLatin1String(table)), {before});
    };
    for (const QString& item : items) {
        for (int lot = 0; lot < 3; ++lot)
            AddPurchase(QStringLiteral("P%1-").arg(lot) + item, Day(1, 5 + lot), item, 10, 100 + lot);
        Queue(item, Day(1, 5));
    }
    ASSERT_EQ(Drain().failed, 0);
    for (int month = 1; month <= 3; ++month)
        for (const int day : {10, 20}) {
            sell(QStringLiteral("S%1-%2").arg(month).arg(day), Day(month, day));
            ASSERT_EQ(Drain().failed, 0);
        }
    const double march = Number("SELECT COUNT(*) FROM KXStkPostedMove");
    EXPECT_GT(recorded("KXStkPostedLotMove", Day(3, 1)), 0);

    sell(QStringLiteral("S4-10"), Day(4, 10));
    ASSERT_EQ(Drain().failed, 0);
    // Before March: only the latest movement of each item, whose figures a replay starts from.
    EXPECT_DOUBLE_EQ(recorded("KXStkPostedMove", Day(3, 1)), 2);
    EXPECT_DOUBLE_EQ(recorded("KXStkPostedLotMove", Day(3, 1)), 0);
    EXPECT_LT(Number("SELECT COUNT(*) FROM KXStkPostedMove"), march);

    // Dated within the record: replayed from its day (itself, the 20th and April's bill); of
    // the plain item the 20th's bill, in the day's period, is walked again.
    sell(QStringLiteral("LATE3"), Day(3, 15));
    CStockDrainResult drained = Drain();
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    EXPECT_EQ(drained.movements, 2 * 3 - 1);
    EXPECT_EQ(drained.walked, 1);
    EXPECT_EQ(Difference(Snapshot(), RebuiltFromTheStart(items)), "");

    // Dated before it: the items are rebuilt, and their record starts again.
    sell(QStringLiteral("S4-20"), Day(4, 20));
    ASSERT_EQ(Drain().failed, 0);
    sell(QStringLiteral("LATE2"), Day(2, 15));
    drained = Drain();
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    EXPECT_DOUBLE_EQ(recorded("KXStkPostedMove", Day(3, 1)), 2);
    EXPECT_EQ(Difference(WithoutLotBalanceAmounts(Snapshot()), WithoutLotBalanceAmounts(RebuiltFromTheStart(items))),
              "");
}

// A backlog dated before the mark larger than a unit may post of one item: the drain works
// it off in units that each post at most that many movements, every movement once (the
// late bills and those dated after them), the later units going on from where the one
// before left the item, and the figures end as a rebuild's. Beside it an item sold on the
// mark's day only, in the same units.
TEST_P(BackDatedTest, ALongBacklogIsWorkedOffInBoundedUnitsEachMovementOnce)
{
    constexpr int kPerUnit = 25;
    SetStockDrainMovementsPerUnit(kPerUnit);
    const QDate late = Day(3, 27);
    const QDate marked = Day(3, 28);
    for (const int backDated : {60, 240}) {
        SCOPED_TRACE(backDated);
        const QString item = QStringLiteral("LATE%1").arg(backDated);
        const QString beside = QStringLiteral("DAY%1").arg(backDated);
        for (const QString& code : {item, beside}) {
            AddItem(code);
            AddPurchase(QStringLiteral("P-") + code, Day(2, 3), code, 100000, 1000000);
            Queue(code, Day(2, 3));
            for (int b = 0; b < 3; ++b)
                AddSale(QStringLiteral("%1-M-%2").arg(code).arg(b), marked, {{code, 1}});
            Queue(code, marked);
        }
        ASSERT_EQ(Drain().failed, 0);

        for (int b = 0; b < backDated; ++b) {
            AddSale(QStringLiteral("%1-L-%2").arg(item).arg(b), late, {{item, 2}});
            Queue(item, late);
        }
        AddSale(QStringLiteral("%1-N").arg(beside), marked, {{beside, 1}});
        Queue(beside, marked);
        QList<int> units;
        SetStockDrainHook([&units](const CStockDrainUnit& unit) { units << unit.movements; });
        const CStockDrainResult drained = Drain();
        SetStockDrainHook({});
        ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
        // The item beside, rebuilt from February, replays its day after the three sales
        // that stand as posted: the new one.
        EXPECT_EQ(drained.movements, backDated + 3 + 1);
        ASSERT_FALSE(units.isEmpty());
        // The item beside may share a unit with the late one.
        EXPECT_LE(*std::max_element(units.begin(), units.end()), kPerUnit + 1) << testing::PrintToString(units);
        EXPECT_LE(units.size(), (backDated + 3 + 1) / kPerUnit + 2) << testing::PrintToString(units);
        EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code=?", {item}), 100000 - 3 - 2 * backDated);
        EXPECT_DOUBLE_EQ(Number("SELECT SUM(SumOfCost) FROM KXARInvoiceSub WHERE ItemCode=?", {item}),
                         10 * (3 + 2 * backDated));
    }
    SetStockDrainMovementsPerUnit(0);
    const QStringList drained = Snapshot();
    EXPECT_EQ(Difference(drained, RebuiltFromTheStart({"LATE60", "DAY60", "LATE240", "DAY240"})), "");
}

// Same-day returns of bills keyed in late, more notes than the units a replay of their
// day takes: the first note's unit replays the item from that day, and its next units go
// on with it until its line is costed; only then is the note marked, as the ledger posting
// of a note needs its cost. The notes after it find their lines posted by that replay:
// every movement is posted once, however many notes the day has.
TEST_P(BackDatedTest, SameDayReturnsOfABackDatedDayAreMarkedOnlyCostedAndReplayTheItemOnce)
{
    constexpr int kPerUnit = 10;
    constexpr int kLateBills = 40;
    constexpr int kNotes = 12;
    SetStockDrainMovementsPerUnit(kPerUnit);
    const QDate late = Day(3, 27);
    AddItem("A");
    AddPurchase("P1", Day(2, 3), "A", 100000, 1000000);
    Queue("A", Day(2, 3));
    for (int b = 0; b < 3; ++b)
        AddSale(QStringLiteral("M%1").arg(b), Day(3, 28), {{"A", 1}});
    Queue("A", Day(3, 28));
    ASSERT_EQ(Drain().failed, 0);

    for (int b = 0; b < kLateBills; ++b) {
        AddSale(QStringLiteral("L%1").arg(b, 2, 10, QLatin1Char('0')), late, {{"A", 2}});
        Queue("A", late);
    }
    for (int n = 0; n < kNotes; ++n) {
        const QString bill = QStringLiteral("L%1").arg(3 * n, 2, 10, QLatin1Char('0'));
        AddReturn(QStringLiteral("N%1").arg(n, 2, 10, QLatin1Char('0')), late, bill, {{"A", 0, 1}});
        Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo=?"), {bill});
    }
    QList<int> units;
    int markedUncosted = 0;
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        units << unit.movements;
        markedUncosted +=
            int(Number("SELECT COUNT(*) FROM KXCreditNoteSub s JOIN KXCreditNote h ON h.DocNo=s.DocNo "
                       "WHERE h.GLStartPosting=1 AND COALESCE(s.SumOfCost,0)<>10"));
    });
    const CStockDrainResult drained = Drain();
    SetStockDrainHook({});
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    EXPECT_EQ(markedUncosted, 0);
    EXPECT_EQ(drained.notes, kNotes);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXCreditNote WHERE GLStartPosting=1"), kNotes);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
    // The late bills, the notes and the bills of the day after, each once.
    EXPECT_EQ(drained.movements, kLateBills + kNotes + 3) << testing::PrintToString(units);
    EXPECT_LE(*std::max_element(units.begin(), units.end()), kPerUnit) << testing::PrintToString(units);
    SetStockDrainMovementsPerUnit(0);
    const QStringList replayed = Snapshot();
    EXPECT_EQ(Difference(replayed, RebuiltFromTheStart({"A"})), "");
}

// A bill dated before the mark, the only one ever sold from its place, cancelled: the
// replay from its day takes its place's balance rows with it, as a rebuild never makes them.
TEST_P(BackDatedTest, ACancelledBillBeforeTheMarkTakesTheRowsOfItsPlaceWithIt)
{
    AddItem("A");
    AddPurchase("P1", Day(2, 3), "A", 100, 1000);
    Queue("A", Day(2, 3));
    ASSERT_EQ(Drain().failed, 0);
    const QList<QPair<QString, QDate>> bills = {{"B1", Day(3, 2)}, {"ONLY", Day(3, 5)}, {"B3", Day(3, 8)}};
    for (const auto& [bill, day] : bills) {
        AddSale(bill, day, {{"A", 1}});
        Queue("A", day);
        ASSERT_EQ(Drain().failed, 0);
    }
    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET WHCode='WH9',ShelfCode=NULL WHERE DocNo='ONLY'"));
    Exec(QStringLiteral("UPDATE KXArInvoice SET IsCancel=1 WHERE DocNo='ONLY'"));
    // Its place was worked off as it stood before the cancel: rebuilt from the day on.
    Queue("A", Day(3, 5));
    ASSERT_EQ(Drain().failed, 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkWarehouse WHERE WHCode='WH9'"), 1);
    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsCancel=1,IsProcess=0 WHERE DocNo='ONLY'"));
    Queue("A", Day(3, 5));
    const CStockDrainResult drained = Drain();
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    EXPECT_EQ(drained.movements, 0);
    EXPECT_EQ(drained.walked, 1);  // the bill of the 8th
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkWarehouse WHERE WHCode='WH9'"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkWHPeriodBal WHERE WHCode='WH9'"), 0);
    const QStringList replayed = Snapshot();
    EXPECT_EQ(Difference(replayed, RebuiltFromTheStart({"A"})), "");
}

// A purchase keyed in late changes the cost of a sale after it, and the sale's return after
// that is replayed in the same unit: the return takes back the sale's new cost.
TEST_P(BackDatedTest, AReturnReplayedWithItsSaleTakesTheSalesNewCost)
{
    AddItem("A");
    AddPurchase("P1", Day(2, 3), "A", 100, 1000);
    AddSale("S1", Day(3, 5), {{"A", 10}});
    Queue("A", Day(2, 3));
    Queue("A", Day(3, 5));
    ASSERT_EQ(Drain().failed, 0);
    AddReturn("N1", Day(3, 6), "S1", {{"A", 0, 5}});
    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo='S1'"));
    ASSERT_EQ(Drain().failed, 0);
    EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXCreditNoteSub WHERE DocNo='N1'"), 50);

    AddPurchase("P2", Day(3, 4), "A", 100, 3000);
    Queue("A", Day(3, 4));
    ASSERT_EQ(Drain().failed, 0);
    EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXARInvoiceSub WHERE DocNo='S1'"), 200);
    EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXCreditNoteSub WHERE DocNo='N1'"), 100);
    const QStringList replayed = Snapshot();
    EXPECT_EQ(Difference(replayed, RebuiltFromTheStart({"A"})), "");
}

// A till left on yesterday's date saves its bills in batches beside the shop's sales of
// today: each batch replays only its own bills and today's after them, however much of
// yesterday is posted already, as the movements of yesterday before the batch stand as
// posted. Work that changes yesterday further back (a bill slipped in before its first,
// a cancelled bill, a changed line, a return) replays from where the change lies, and
// every case ends in the figures of a full rebuild.
TEST_P(BackDatedTest, ABatchOfAnEarlierDayReplaysFromWhereItLiesInThatDay)
{
    const QDate yesterday = Day(3, 10);
    const QDate today = Day(3, 11);
    constexpr int kBatches = 4;
    constexpr int kPerBatch = 5;
    constexpr int kToday = 2;
    AddItem("A");
    AddPurchase("P1", Day(2, 3), "A", 1000, 10000);
    for (int b = 0; b < kToday; ++b)
        AddSale(QStringLiteral("T%1").arg(b), today, {{"A", 1}});
    Queue("A", Day(2, 3));
    Queue("A", today);
    ASSERT_EQ(Drain().failed, 0);
    // The movements posted and those walked again.
    const auto drain = [this] {
        const CStockDrainResult drained = Drain();
        EXPECT_EQ(drained.failed, 0) << drained.firstError.toStdString();
        return QPair<int, int>(drained.movements, drained.walked);
    };
    const auto rebuildAgrees = [this] {
        const QStringList drained = Snapshot();
        EXPECT_EQ(Difference(drained, RebuiltFromTheStart({"A"})), "");
    };

    QList<QPair<int, int>> replayed;
    for (int b = 0; b < kBatches; ++b) {
        for (int i = 0; i < kPerBatch; ++i)
            AddSale(QStringLiteral("Y%1%2").arg(b).arg(i), yesterday, {{"A", double(1 + i % 3)}});
        Queue("A", yesterday);
        replayed << drain();
    }
    const QList<QPair<int, int>> eachBatch(kBatches, QPair<int, int>(kPerBatch, kToday));
    EXPECT_EQ(replayed, eachBatch);
    rebuildAgrees();

    // Yesterday's sales now: Y00..Y34; a note of yesterday comes after all of them.
    struct Change {
        const char* what;
        std::function<void()> make;
        QPair<int, int> replayed;  // of the movements from where it lies on, posted and walked again
    };
    const Change changes[] = {
        {"a bill slipped in before the day's first",
         [&] {
             AddSale("Y-1", yesterday, {{"A", 4}});
             Queue("A", yesterday);
         },
         {1, kBatches * kPerBatch + kToday}},
        {"a cancelled bill within the day",
         [&] {
             Exec(QStringLiteral("UPDATE KXArInvoice SET IsCancel=1 WHERE DocNo='Y20'"));
             Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsCancel=1,IsProcess=0 WHERE DocNo='Y20'"));
             Queue("A", yesterday);
         },
         {0, (kBatches - 2) * kPerBatch - 1 + kToday}},
        {"a line whose quantity changed",
         [&] {
             Exec(QStringLiteral("UPDATE KXARInvoiceSub SET Qty=7,CnQty=7,IsProcess=0 WHERE DocNo='Y31'"));
             Queue("A", yesterday);
         },
         {1, kPerBatch - 2 + kToday}},
        {"a return of the day",
         [&] {
             AddReturn("N1", yesterday, "Y02", {{"A", 0, 1}});
             Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo='Y02'"));
         },
         {1, kToday}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_EQ(drain(), change.replayed);
        rebuildAgrees();
    }
}

// A till left on yesterday's date beside today's tills, unit by unit: after every unit the
// tills save a bill of today and one of yesterday of the same two items (now and then a
// burst of today's bills larger than a unit, and a same-day return of a bill of
// yesterday), with units far smaller than today's movements. Every unit leaves each of its
// items at least where it stood (a replay from yesterday is not cut short before what it
// had posted), today's bills are costed within two units of their save, the note is marked
// within two units of it, and the figures end as a full rebuild leaves them. The average
// never moves, so every movement is posted once: a late bill's unit walks today's
// movements after it again, posting none of them.
TEST_P(BackDatedTest, ATillOnYesterdayBesideTodaysTillsLeavesEveryUnitsItemsForwardAndTodayCosted)
{
    constexpr int kPerUnit = 20;
    constexpr int kRounds = 30;
    constexpr int kCostedWithin = 2;
    const QDate yesterday = Day(3, 10);
    const QDate today = Day(3, 11);
    const QStringList items = {"A", "B"};
    SetStockDrainMovementsPerUnit(kPerUnit);
    for (const QString& item : items) {
        AddItem(item);
        AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, 100000, 1000000);
        Queue(item, Day(2, 3));
    }
    int savedLines = 0;
    const auto sell = [&](const QString& docNo, const QDate& day) {
        AddSale(docNo, day, {{"A", 1}, {"B", 2}});
        for (const QString& item : items)
            Queue(item, day);
        savedLines += 2;
    };
    for (int b = 0; b < 5; ++b)
        sell(QStringLiteral("Y0%1").arg(b, 2, 10, QLatin1Char('0')), yesterday);
    for (int b = 0; b < 100; ++b)
        sell(QStringLiteral("T0%1").arg(b, 3, 10, QLatin1Char('0')), today);
    ASSERT_EQ(Drain().failed, 0);
    savedLines = 0;

    struct Mark {
        QDate day;
        int lines = 0;
        bool operator<(const Mark& other) const
        {
            return day < other.day || (day == other.day && lines < other.lines);
        }
    };
    const auto markOf = [&](const QString& item) {
        CZRowset rows(&db);
        EXPECT_TRUE(rows.Open(QStringLiteral("SELECT LastDate,LineCount FROM KXStkReplayMark WHERE ItemCode=?"), {item}));
        return rows.IsEOF() ? Mark{} : Mark{rows.dateValue(QStringLiteral("LastDate")), rows.value(1).toInt()};
    };
    QHash<QString, Mark> marks;
    for (const QString& item : items)
        marks.insert(item, markOf(item));
    QList<QPair<QString, int>> todays;  // today's bills saved while the drain ran, with the unit they followed
    int unitsDone = 0;
    int noteSavedAt = -1;
    int noteMarkedAt = -1;
    QStringList behind;
    QStringList uncosted;
    // The tills' next bills, saved while the drain runs: after each unit, one of each day.
    const auto saveRound = [&] {
        const int round = unitsDone;
        const int burst = round == 20 ? 15 : 1;
        for (int b = 0; b < burst; ++b) {
            const QString bill =
                QStringLiteral("T1%1%2").arg(round, 2, 10, QLatin1Char('0')).arg(b, 2, 10, QLatin1Char('0'));
            sell(bill, today);
            todays.append({bill, unitsDone});
        }
        sell(QStringLiteral("Y1%1").arg(round, 2, 10, QLatin1Char('0')), yesterday);
        if (round == 10) {
            AddReturn("N1", yesterday, "Y103", {{"A", 0, 1}});
            Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo='Y103'"));
            noteSavedAt = unitsDone;
            ++savedLines;
        }
    };
    saveRound();
    SetStockDrainHook([&](const CStockDrainUnit& unit) {
        ++unitsDone;
        for (const QString& item : unit.itemCodes) {
            const Mark mark = markOf(item);
            if (mark < marks.value(item))
                behind << QStringLiteral("unit %1 left %2 at %3 line %4 from %5 line %6")
                              .arg(unitsDone)
                              .arg(item, mark.day.toString(Qt::ISODate))
                              .arg(mark.lines)
                              .arg(marks.value(item).day.toString(Qt::ISODate))
                              .arg(marks.value(item).lines);
            marks.insert(item, mark);
        }
        for (const auto& [bill, savedAt] : std::as_const(todays))
            if (unitsDone - savedAt >= kCostedWithin &&
                Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocNo=? AND (IsProcess<>1 OR "
                       "COALESCE(SumOfCost,0)<>10*Qty)",
                       {bill}) != 0 &&
                !uncosted.contains(bill))
                uncosted << QStringLiteral("%1 after unit %2").arg(bill).arg(unitsDone);
        if (noteSavedAt >= 0 && noteMarkedAt < 0 && Number("SELECT GLStartPosting FROM KXCreditNote") == 1)
            noteMarkedAt = unitsDone;
        if (unitsDone < kRounds)
            saveRound();
    });
    const CStockDrainResult drained = Drain();
    SetStockDrainHook({});
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    EXPECT_GE(unitsDone, kRounds);
    EXPECT_EQ(drained.movements, savedLines);
    EXPECT_GT(drained.walked, 100 * kRounds);
    EXPECT_TRUE(behind.isEmpty()) << behind.join('\n').toStdString();
    EXPECT_TRUE(uncosted.isEmpty()) << uncosted.join('\n').toStdString();
    EXPECT_GE(noteMarkedAt, 0);
    EXPECT_LE(noteMarkedAt - noteSavedAt, kCostedWithin);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
    SetStockDrainMovementsPerUnit(0);
    const QStringList replayed = Snapshot();
    EXPECT_EQ(Difference(replayed, RebuiltFromTheStart(items)), "");
}

// A bill keyed in late for yesterday, beside today's movements of its item already posted:
// its unit posts the late bill and those of today's movements whose value it moves, and
// walks the others again (their record's running figures written anew). Today's receipt
// at another price, or an average whose rounding the late sale moves, changes the cost of
// the sales after it: those are posted. Each ends in the figures of a full rebuild.
TEST_P(BackDatedTest, ALateBillPostsWhatItMovesTheValueOfAndWalksTheRestAgain)
{
    const QDate yesterday = Day(3, 10);
    const QDate today = Day(3, 11);
    struct Move {
        double qty;
        double paid;  // 0: a sale, else a receipt at that amount
    };
    struct Case {
        const char* what;
        double bought;  // the first receipt, in February
        double paid;
        std::vector<Move> today;
        double late;  // what the late bill sells
        bool movesValues;
    };
    const Case cases[] = {
        {"an average the late sale leaves where it stood", 100000, 1000000, {{1, 0}, {2, 0}, {1, 0}, {3, 0}}, 2, false},
        {"a receipt at another price after the late sale", 100, 1000, {{1, 0}, {100, 2000}, {1, 0}, {2, 0}, {1, 0}}, 10,
         true},
        {"an average whose rounding the late sale moves", 3, 10, {{1, 0}, {10, 50}, {1, 0}}, 2, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString item = QStringLiteral("W%1").arg(++n);
        AddItem(item);
        AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, c.bought, c.paid);
        for (size_t m = 0; m < c.today.size(); ++m) {
            const QString docNo = QStringLiteral("%1-T%2").arg(item).arg(m);
            if (c.today[m].paid > 0)
                AddPurchase(docNo, today, item, c.today[m].qty, c.today[m].paid);
            else
                AddSale(docNo, today, {{item, c.today[m].qty}});
        }
        Queue(item, Day(2, 3));
        ASSERT_EQ(Drain().failed, 0);
        const auto todaysCosts = [&] {
            QStringList costs;
            CZRowset rows(&db);
            EXPECT_TRUE(rows.Open(QStringLiteral("SELECT DocNo,SumOfCost FROM KXARInvoiceSub WHERE ItemCode=? AND "
                                                 "DocDate=? ORDER BY DocNo"),
                                  {item, today}));
            for (; !rows.IsEOF(); rows.FetchRow())
                costs << QString::number(rows.value(1).toDouble(), 'f', 4);
            return costs;
        };
        const QStringList before = todaysCosts();

        AddSale(item + QStringLiteral("-Y"), yesterday, {{item, c.late}});
        Queue(item, yesterday);
        const CStockDrainResult drained = Drain();
        ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
        const QStringList after = todaysCosts();
        int moved = 0;
        for (qsizetype line = 0; line < before.size(); ++line)
            moved += before[line] != after.value(line) ? 1 : 0;
        EXPECT_EQ(moved > 0, c.movesValues) << before.join(' ').toStdString() << " / " << after.join(' ').toStdString();
        EXPECT_EQ(drained.movements, 1 + moved);
        EXPECT_EQ(drained.walked, int(c.today.size()) - moved);
        EXPECT_EQ(Difference(Snapshot(), RebuiltFromTheStart({item})), "");
    }
}

// On PostgreSQL a late bill's unit locks, of its item's sales, only those of its late work:
// a bill of today that another writer (the bill posting marking it) changes between the
// unit's snapshot and its locks is none of its business, so the unit plans nothing again.
// A late bill that moves today's costs makes the unit run again at once with today's sales
// locked too. Both end in the figures of a full rebuild.
TEST_P(BackDatedTest, ALateBillsUnitLocksOnlyTheSalesItWrites)
{
    if (GetParam() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "SQLite's writer holds the whole database";
    const QDate yesterday = Day(3, 10);
    const QDate today = Day(3, 11);
    CZDataSource other;
    ASSERT_TRUE(other.Connect(scratch.spec())) << other.lastError().toStdString();
    struct Case {
        const char* item;
        double paid;  // the first receipt of 10; today's, between today's bills, is 10 at 10
        int locks;    // the unit's runs, each locking its sales
    };
    // At the price of today's receipt the late bill leaves today's costs as they were; at
    // another it moves the cost of the bill after that receipt, and runs again with that
    // sale locked.
    const Case cases[] = {{"STEADY", 100, 1}, {"MOVED", 200, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QLatin1String(c.item);
        AddItem(item);
        AddPurchase(item + QStringLiteral("-P1"), Day(2, 3), item, 10, c.paid);
        AddSale(item + QStringLiteral("-T1"), today, {{item, 1}});
        AddPurchase(item + QStringLiteral("-P2"), today, item, 10, 100);
        AddSale(item + QStringLiteral("-T2"), today, {{item, 1}});
        Queue(item, Day(2, 3));
        ASSERT_EQ(Drain().failed, 0);
        AddSale(item + QStringLiteral("-Y"), yesterday, {{item, 1}});
        Queue(item, yesterday);
        int locks = 0;
        db.SetStatementObserver([&](const QString& sql) {
            if (sql.startsWith(QLatin1String("SELECT DocNo FROM KXArInvoice WHERE")) && ++locks == 1) {
                EXPECT_EQ(other.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote=1 WHERE DocNo=?"),
                                        {item + QStringLiteral("-T2")}),
                          1);
            }
        });
        QList<int> plannedAgain;
        SetStockDrainHook([&](const CStockDrainUnit& unit) { plannedAgain << unit.plannedAgain; });
        const CStockDrainResult drained = Drain();
        SetStockDrainHook({});
        db.SetStatementObserver({});
        ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
        EXPECT_EQ(locks, c.locks);
        EXPECT_EQ(plannedAgain, QList<int>{0});
        EXPECT_EQ(Difference(Snapshot(), RebuiltFromTheStart({item})), "");
    }
}

// Work dated on the last day of a period whose first change lies in the next one: the
// movements of that day stand, but those of the next period are replayed, as its balance
// rows are made again whole, so they keep what every movement of theirs moved.
TEST_P(BackDatedTest, MovementsKeptIntoTheNextPeriodStayInItsBalances)
{
    AddItem("A");
    AddPurchase("P1", Day(2, 3), "A", 100, 1000);
    AddSale("M1", Day(3, 31), {{"A", 1}});
    for (const char* bill : {"B0", "B2", "B3"})
        AddSale(bill, Day(4, 1), {{"A", 2}});
    Queue("A", Day(2, 3));
    Queue("A", Day(4, 1));
    ASSERT_EQ(Drain().failed, 0);
    AddSale("B1", Day(4, 1), {{"A", 3}});
    Queue("A", Day(3, 31));
    const CStockDrainResult drained = Drain();
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    EXPECT_EQ(drained.movements, 4);  // the next period's bills
    const QStringList replayed = Snapshot();
    EXPECT_EQ(Difference(replayed, RebuiltFromTheStart({"A"})), "");
}

// Generated shop days: purchases, bills, returns and cancelled bills, mostly of the day
// the shop has reached, often dated days or a period back, on items of one unit and of
// two (sold by the box), moved through two places (one without a shelf), and two items
// costed by lots (one in lots its bills empty); the queue worked off now and then. At each
// check the figures equal those of rebuilding every item's whole history.
void BackDatedTest::GeneratedDays(GeneratedCounts& counts)
{
    constexpr unsigned kSeed = 7207;
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed);
    std::mt19937 random(kSeed);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };

    const QStringList items = {"PLAIN", "BOXED", "SHELFLESS", "LOTS", "SMALLLOTS"};
    AddItem("PLAIN");
    AddItem("BOXED", 1);
    AddPacking("BOXED", "PCS", 1);
    AddPacking("BOXED", "BOX", 12);
    AddItem("SHELFLESS");
    AddItem("LOTS", 0, 1);
    AddItem("SMALLLOTS", 0, 1);
    // Each item bought in January so that no sale finds its stock empty; one costed by lots
    // in lots small enough that its bills empty them.
    for (const QString& item : items) {
        if (item == QLatin1String("SMALLLOTS"))
            for (int lot = 0; lot < 12; ++lot)
                AddPurchase(QStringLiteral("OPEN%1-").arg(lot) + item, Day(1, 5), item, 7, 7 * (3 + below(5)) + 1);
        else
            AddPurchase(QStringLiteral("OPEN-") + item, Day(1, 5), item, 5000, 5000 * (3 + below(5)));
        Queue(item, Day(1, 5));
    }
    ASSERT_EQ(Drain().failed, 0);

    struct Bill {
        QString docNo;
        QDate date;
        QString item;
        bool returned = false;
        bool cancelled = false;
    };
    QList<Bill> bills;
    QDate today = Day(2, 1);
    int documents = 0;
    // The lines of the item without a shelf lie in a warehouse of their own; half the lines
    // of the plain item each in a warehouse of its own, so that a cancelled bill may have
    // made a place's rows alone.
    const auto place = [&](const char* table, const QString& docNo, const QString& item) {
        const QString to = item == QLatin1String("SHELFLESS")                 ? QStringLiteral("WH2")
                           : item == QLatin1String("PLAIN") && below(2) == 0 ? QStringLiteral("W") + docNo
                                                                              : QString();
        if (!to.isEmpty())
            Exec(QStringLiteral("UPDATE %1 SET WHCode=?,ShelfCode=NULL WHERE DocNo=?").arg(QLatin1String(table)),
                 {to, docNo});
    };
    // A unit that replays items from days before what it posted of them forgets what it
    // posted from those days on.
    db.SetStatementObserver([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("DELETE FROM KXStkPostedMove WHERE (ItemCode IN ("))) {
            ++counts.rewinds;
            if (sql.contains(QLatin1String("RowOrder>=?")))
                ++counts.keptRewinds;
        }
        if (sql.startsWith(QLatin1String("DELETE FROM KXLotOut WHERE (ItemCode IN (")))
            ++counts.lotRewinds;
        if (sql.startsWith(QLatin1String("INSERT INTO ProcessStock")) && sql.contains(QLatin1String("KXStkReplayMark")))
            ++counts.goOns;
    });
    for (int check = 0; check < 3; ++check) {
        SCOPED_TRACE(check);
        for (int step = 0; step < 60; ++step) {
            if (below(4) == 0)
                today = today.addDays(1);
            // Most work is of the day reached; some of an earlier day, now and then of the
            // period before.
            const int back = below(3) == 0 ? below(below(4) == 0 ? 35 : 6) : 0;
            const QDate date = std::max(today.addDays(-back), Day(1, 10));
            const QString item = items[below(int(items.size()))];
            const QString docNo = QStringLiteral("D%1").arg(++documents);
            const int kind = below(10);
            if (kind == 0) {
                AddPurchase(docNo, date, item, 10 + below(50), (10 + below(50)) * (3 + below(5)));
                place("KXAPINVOICESUB", docNo, item);
                Queue(item, date);
            } else if (kind == 1 && !bills.isEmpty()) {
                Bill& bill = bills[below(int(bills.size()))];
                if (bill.returned || bill.cancelled)
                    continue;
                bill.returned = true;
                const QDate noteDate = std::max(bill.date, date);
                AddReturn(docNo, noteDate, bill.docNo, {{bill.item, 0, 1}});
                // What the bill may still give back is looked at again, as a return's save asks.
                Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo=?"), {bill.docNo});
                place("KXCreditNoteSub", docNo, bill.item);
            } else if (kind == 2 && !bills.isEmpty()) {
                Bill& bill = bills[below(int(bills.size()))];
                if (bill.returned || bill.cancelled)
                    continue;
                bill.cancelled = true;
                Exec(QStringLiteral("UPDATE KXArInvoice SET IsCancel=1 WHERE DocNo=?"), {bill.docNo});
                Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsCancel=1,IsProcess=0 WHERE DocNo=?"), {bill.docNo});
                Queue(bill.item, bill.date);
            } else {
                const QString unit = item == QLatin1String("BOXED") && below(2) == 0 ? QStringLiteral("BOX")
                                                                                       : QStringLiteral("PCS");
                AddSale(docNo, date, {{item, double(1 + below(3))}}, unit);
                place("KXARInvoiceSub", docNo, item);
                Queue(item, date);
                bills.append({docNo, date, item});
            }
            if (below(5) == 0) {
                const CStockDrainResult drained = Drain();
                ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
            }
        }
        ASSERT_EQ(Drain().failed, 0);
        const QStringList drained = WithoutLotBalanceAmounts(Snapshot());
        ASSERT_EQ(Difference(drained, WithoutLotBalanceAmounts(RebuiltFromTheStart(items))), "");
    }
    db.SetStatementObserver({});
}

TEST_P(BackDatedTest, GeneratedBackDatedWorkEndsInTheFiguresOfAFullRebuild)
{
    GeneratedCounts counts;
    GeneratedDays(counts);
    // The back-dated work was replayed from its day, not rebuilt from its period, that of
    // the items costed by lots too, often after movements of that day that stand as posted.
    EXPECT_GT(counts.rewinds, 10);
    EXPECT_GT(counts.keptRewinds, 5);
    EXPECT_GT(counts.lotRewinds, 5);
    EXPECT_EQ(counts.goOns, 0);
}

// The same days worked off by units that post at most three movements: items replayed or
// posted after their marks go on from where the unit before left them, across days and
// periods, and end in the same figures.
TEST_P(BackDatedTest, GeneratedBackDatedWorkCutIntoSmallUnitsEndsInTheFiguresOfAFullRebuild)
{
    SetStockDrainMovementsPerUnit(3);
    GeneratedCounts counts;
    GeneratedDays(counts);
    EXPECT_GT(counts.rewinds, 10);
    EXPECT_GT(counts.keptRewinds, 5);
    EXPECT_GT(counts.goOns, 20);
}


// A till left on yesterday beside the worker: batch after batch of yesterday's bills, each
// worked off once saved, yesterday growing long past the rows whose leading ones a replay
// keeps without reading them; now and then a bill slipped in before the day's first, a
// bill cancelled (its lines only flagged, as the till's cancel does), a line whose quantity
// changed, a return of the day, and today's bills. After every few batches the figures are
// those of a full rebuild, and the replays did skip the leading movements of the day.
TEST_P(BackDatedTest, GeneratedBatchesOfAGrowingEarlierDayEndInTheFiguresOfAFullRebuild)
{
    constexpr unsigned kSeed = 4411;
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed);
    std::mt19937 random(kSeed);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    const QDate yesterday = Day(3, 10);
    const QDate today = Day(3, 11);
    const QStringList items = {"A", "B"};
    for (const QString& item : items) {
        AddItem(item);
        AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, 100000, 100000 * (3 + below(5)));
        AddSale(QStringLiteral("T-") + item, today, {{item, 1}});
        Queue(item, Day(2, 3));
    }
    ASSERT_EQ(Drain().failed, 0);

    int skipped = 0;
    db.SetStatementObserver([&skipped](const QString& sql) {
        // The read of a replayed item's movements from after those of its day it skipped.
        if (sql.contains(QLatin1String("(DocDate>? OR (DocDate=? AND (MyType>?")))
            ++skipped;
    });
    QStringList bills;
    int documents = 0;
    const auto sell = [&](const QString& docNo, const QDate& date) {
        QList<QPair<QString, double>> lines = {{"A", double(1 + below(3))}};
        if (below(2) == 0)
            lines.append({"B", double(1 + below(2))});
        AddSale(docNo, date, lines);
        for (const auto& line : lines)
            Queue(line.first, date);
    };
    for (int check = 0; check < 3; ++check) {
        SCOPED_TRACE(check);
        for (int batch = 0; batch < 6; ++batch) {
            SCOPED_TRACE(batch);
            for (int b = check == 0 && batch == 0 ? 80 : 5 + below(15); b > 0; --b) {
                bills << QStringLiteral("Y%1").arg(++documents, 5, 10, QLatin1Char('0'));
                sell(bills.last(), yesterday);
            }
            const QString earlier = bills.at(below(int(bills.size()) - 1));
            switch (below(6)) {
            case 0:
                sell(QStringLiteral("X%1").arg(++documents, 5, 10, QLatin1Char('0')), yesterday);
                break;
            case 1:
                Exec(QStringLiteral("UPDATE KXArInvoice SET IsCancel=1 WHERE DocNo=?"), {earlier});
                Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsCancel=1 WHERE DocNo=?"), {earlier});
                for (const QString& item : items)
                    Queue(item, yesterday);
                break;
            case 2:
                Exec(QStringLiteral("UPDATE KXARInvoiceSub SET Qty=Qty+1,CnQty=CnQty+1,IsProcess=0 WHERE DocNo=? AND "
                                    "LineNumber=0 AND IsCancel=0"),
                     {earlier});
                Queue("A", yesterday);
                break;
            case 3:
                if (Number(QStringLiteral("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocNo=? AND IsCancel=0 AND "
                                          "CnQty=Qty"),
                           {earlier}) > 0) {
                    AddReturn(QStringLiteral("N%1").arg(++documents), yesterday, earlier, {{"A", 0, 1}});
                    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo=?"), {earlier});
                }
                break;
            case 4:
                sell(QStringLiteral("T%1").arg(++documents, 5, 10, QLatin1Char('0')), today);
                break;
            default:
                break;
            }
            const CStockDrainResult drained = Drain();
            ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
        }
        const QStringList drained = Snapshot();
        ASSERT_EQ(Difference(drained, RebuiltFromTheStart(items)), "");
    }
    db.SetStatementObserver({});
    EXPECT_GT(skipped, 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, BackDatedTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
