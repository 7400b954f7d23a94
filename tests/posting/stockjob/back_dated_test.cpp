// Work dated before what the drain last posted (a till left on an earlier day, bills keyed
// in late, a return or a cancelled bill of an earlier day) replays the item from the day of
// that work: its cost is the work and the movements dated after it, not the item's period,
// and the figures are those of rebuilding the item's whole history.

#include <QRegularExpression>
#include <algorithm>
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
    // A snapshot without the lots' balance amounts: an item costed by lots is rebuilt from
    // the period of its work, which values each earlier lot's balance at its cost, so these
    // follow the period it was rebuilt from, not only the movements.
    void GeneratedDays(int& rewinds, int& goOns);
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
            EXPECT_EQ(drained.movements, backDated + 3);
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
        // The item beside, rebuilt from February, replays its day: three sales and the new one.
        EXPECT_EQ(drained.movements, backDated + 3 + 4);
        ASSERT_FALSE(units.isEmpty());
        // The item beside may share a unit with the late one.
        EXPECT_LE(*std::max_element(units.begin(), units.end()), kPerUnit + 1) << testing::PrintToString(units);
        EXPECT_LE(units.size(), (backDated + 3 + 4) / kPerUnit + 2) << testing::PrintToString(units);
        EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code=?", {item}), 100000 - 3 - 2 * backDated);
        EXPECT_DOUBLE_EQ(Number("SELECT SUM(SumOfCost) FROM KXARInvoiceSub WHERE ItemCode=?", {item}),
                         10 * (3 + 2 * backDated));
    }
    SetStockDrainMovementsPerUnit(0);
    const QStringList drained = Snapshot();
    EXPECT_EQ(Difference(drained, RebuiltFromTheStart({"LATE60", "DAY60", "LATE240", "DAY240"})), "");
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
    EXPECT_EQ(drained.movements, 1);  // the bill of the 8th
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

// Generated shop days: purchases, bills, returns and cancelled bills, mostly of the day
// the shop has reached, often dated days or a period back, on items of one unit and of
// two (sold by the box), moved through two places (one without a shelf), and an item
// costed by lots; the queue worked off now and then. At each check the figures equal those
// of rebuilding every item's whole history.
// `rewinds` counts the units that replayed items from days before what they posted, `goOns`
// those that cut an item short.
void BackDatedTest::GeneratedDays(int& rewinds, int& goOns)
{
    constexpr unsigned kSeed = 7207;
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed);
    std::mt19937 random(kSeed);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };

    const QStringList items = {"PLAIN", "BOXED", "SHELFLESS", "LOTS"};
    AddItem("PLAIN");
    AddItem("BOXED", 1);
    AddPacking("BOXED", "PCS", 1);
    AddPacking("BOXED", "BOX", 12);
    AddItem("SHELFLESS");
    AddItem("LOTS", 0, 1);
    // Each item bought in January so that no sale finds its stock empty.
    for (const QString& item : items) {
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
        if (sql.startsWith(QLatin1String("DELETE FROM KXStkPostedMove WHERE (ItemCode IN (")))
            ++rewinds;
        if (sql.startsWith(QLatin1String("INSERT INTO ProcessStock")) && sql.contains(QLatin1String("KXStkReplayMark")))
            ++goOns;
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
    int rewinds = 0;
    int goOns = 0;
    GeneratedDays(rewinds, goOns);
    // The back-dated work was replayed from its day, not rebuilt from its period.
    EXPECT_GT(rewinds, 10);
    EXPECT_EQ(goOns, 0);
}

// The same days worked off by units that post at most three movements: items replayed or
// posted after their marks go on from where the unit before left them, across days and
// periods, and end in the same figures.
TEST_P(BackDatedTest, GeneratedBackDatedWorkCutIntoSmallUnitsEndsInTheFiguresOfAFullRebuild)
{
    SetStockDrainMovementsPerUnit(3);
    int rewinds = 0;
    int goOns = 0;
    GeneratedDays(rewinds, goOns);
    EXPECT_GT(rewinds, 10);
    EXPECT_GT(goOns, 20);
}


INSTANTIATE_TEST_SUITE_P(Engines, BackDatedTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
