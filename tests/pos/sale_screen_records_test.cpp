// The record commands of the sale screen over a long bill history: Find, Prev and Next go
// through the saved bills in the order they were stored and never hold more than a window
// of them.

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/ui/browse_list.h"
#include "screen_fixture.h"

namespace {

using SaleScreenRecordsTest = ScreenTest;

constexpr int kBills = 300;

// Bills numbered ZZ0001 upwards, after every other number; each fifth is not a sale
// (PosStatus 0) and is not among the screen's records. The numbers of the sales, highest
// first.
QStringList storeBills()
{
    CZDataSource& db = App().MainDataSource;
    CZTransaction transaction(db);
    EXPECT_TRUE(transaction.StartTransaction());
    QStringList sales;
    for (int n = 1; n <= kBills; ++n) {
        const QString number = QStringLiteral("ZZ%1").arg(n, 4, 10, QLatin1Char('0'));
        const int status = n % 5 == 0 ? 0 : 1;
        EXPECT_EQ(transaction.Execute("INSERT INTO KXArInvoice (DocNo, DocDate, PosStatus) VALUES (?, ?, ?)",
                                      {number, QDate(2026, 12, 9), status}),
                  1);
        if (status)
            sales.prepend(number);
    }
    EXPECT_TRUE(transaction.Commit());
    return sales;
}

TEST_P(SaleScreenRecordsTest, PrevNextAndFindReadTheBillsAWindowAtATime)
{
    const QStringList sales = storeBills();
    open();
    ASSERT_GT(sales.size(), 2 * screen->RecordWindow);
    QStringList seen;
    int mostHeld = 0;
    const auto run = [&](int command) {
        screen->onCommand(command);
        seen << screen->FormRowset->GetFieldValue("DocNo");
        mostHeld = qMax(mostHeld, screen->FormRowset->GetRecordCount());
    };

    // From the newest bill back across two windows, then Next at the newest stops there.
    for (int n = 0; n < sales.size(); ++n)
        run(kCmdRecPrev);
    EXPECT_EQ(seen, sales);
    screen->FormRowset->Close();
    seen.clear();
    run(kCmdRecPrev);
    beeps = 0;
    run(kCmdRecNext);
    EXPECT_EQ(seen, (QStringList{sales.first(), sales.first()}));
    EXPECT_EQ(beeps, 1);

    // Find offers the latest bills only.
    int offered = -1;
    CExZList::SetChooser([&offered](const CExZList& list) {
        offered = list.RowCount();
        return 0;
    });
    run(kCmdRecFind);
    CExZList::SetChooser({});
    EXPECT_EQ(offered, screen->RecordWindow);
    EXPECT_EQ(seen.last(), sales.at(screen->RecordWindow - 1));
    EXPECT_EQ(mostHeld, screen->RecordWindow);
}

// Showing a saved bill clears the screen: over a bill being entered the record commands
// only beep, and the bill keeps its lines.
TEST_P(SaleScreenRecordsTest, RecordCommandsLeaveABillBeingEnteredAlone)
{
    storeBills();
    open();
    key(Qt::Key_F6);  // scan barcodes
    type("8851037000011");
    ASSERT_EQ(bill().count(), 1);
    for (int command : {kCmdRecPrev, kCmdRecNext, kCmdRecFind}) {
        beeps = 0;
        screen->onCommand(command);
        EXPECT_EQ(beeps, 1) << command;
        EXPECT_EQ(bill().count(), 1) << command;
        EXPECT_FALSE(screen->FormRowset->IsOpen()) << command;
    }
}

INSTANTIATE_SCREEN_TEST(SaleScreenRecordsTest);

}  // namespace
