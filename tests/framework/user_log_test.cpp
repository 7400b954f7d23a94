// The user log book and the stock-process queue on both engines: the company's log
// switch, the scripted clock, the full host name, bound texts, and a stock request that
// goes with its caller's transaction.
#include <gtest/gtest.h>

#include <QSysInfo>

#include "company_app_fixture.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_log.h"
#include "platform/core/ui_services.h"

namespace {

// The seconds are not zero, so a stamp cut to the minute would fail the WorkDate check. The day is
// 06/10/2559 in the Buddhist era (2559 - 543 = 2016), the document date the tests pass.
const QDateTime kNow(QDate(2016, 10, 6), QTime(14, 5, 37));

class UserLogTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        // The row's time is compared for equality, which a running clock would not allow; TearDown
        // takes this clock away so that later tests do not inherit it.
        UiServices().now = [] { return kNow; };
        // The apostrophe would end a quoted SQL literal early, so the code reads back whole only
        // if it is bound or escaped.
        app.UserCode = "CASHIER'1";
        app.companyConfig.YearType = 0;
    }
    void TearDown() override { ResetUiServices(); }
};

TEST_P(UserLogTest, NothingIsWrittenWhileTheCompanyDoesNotLog)
{
    app.companyConfig.LogBookUse = 0;
    // The result tells the cases apart: -1 when logging is off, 1 when a row was written.
    EXPECT_EQ(WriteUserLog("Sale", 1, 2, kCmdFrontStoreSale, "06/10/2559", "B001", 3), -1);
    EXPECT_EQ(countRows("KXUserLogBook"), 0);
}

TEST_P(UserLogTest, WritesOneRowWithTheClockAndTheFullHostName)
{
    app.companyConfig.LogBookUse = 1;
    EXPECT_EQ(WriteUserLog("ขายหน้าร้าน 'POS'", 1, 2, kCmdFrontStoreSale, "06/10/2559", "B'001", 3), 1);
    EXPECT_EQ(WriteUserLog("Item", 0, 1, 20001, "", "A1", 0), 1);

    CZRowset rows(&app.MainDataSource);
    // Both rows carry the same scripted time, so RowOrder is what puts the sale before the item.
    ASSERT_TRUE(rows.Open("SELECT * FROM KXUserLogBook ORDER BY RowOrder"));
    ASSERT_EQ(rows.GetRecordCount(), 2);
    EXPECT_EQ(rows.GetFieldValueInt("WorkMode"), 1);
    EXPECT_EQ(rows.GetFieldValueInt("WorkType"), 2);
    EXPECT_EQ(rows.GetFieldValueInt("MenuID"), kCmdFrontStoreSale);
    EXPECT_EQ(rows.dateTimeValue("WorkDate"), kNow);
    EXPECT_EQ(rows.GetFieldValue("ComputerName"), QSysInfo::machineHostName());
    EXPECT_EQ(rows.dateValue("DocDate"), QDate(2016, 10, 6));
    EXPECT_EQ(rows.GetFieldValue("DocNo"), "B'001");
    EXPECT_EQ(rows.GetFieldValue("UserID"), "CASHIER'1");
    EXPECT_EQ(rows.GetFieldValueInt("DetailCount"), 3);
    EXPECT_EQ(rows.GetFieldValue("ShortWord"), "ขายหน้าร้าน 'POS'");
    // An assertion that stops the test, since the checks below would otherwise read the first row
    // again.
    ASSERT_TRUE(rows.FetchRow());
    EXPECT_TRUE(rows.isNull("DocDate"));  // no document date
    EXPECT_EQ(rows.GetFieldValue("DocNo"), "A1");
}

class StockRequestTest : public CompanyAppTest {};

TEST_P(StockRequestTest, QueuesOneRequestWithFlowStatusOne)
{
    EXPECT_TRUE(QueueStockProcess("A'1", "2016/10/06", 11, 1, 0));
    CZRowset rows(&app.MainDataSource);
    ASSERT_TRUE(rows.Open("SELECT * FROM ProcessStock"));
    ASSERT_EQ(rows.GetRecordCount(), 1);
    EXPECT_EQ(rows.GetFieldValue("ItemCode"), "A'1");
    EXPECT_EQ(rows.dateValue("DocDate"), QDate(2016, 10, 6));
    EXPECT_EQ(rows.GetFieldValueInt("ProcessFlag"), 0);
    EXPECT_EQ(rows.GetFieldValueInt("FlowStatus"), 1);
    EXPECT_EQ(rows.GetFieldValueInt("ProcessType"), 11);
    EXPECT_EQ(rows.GetFieldValueInt("ProcessCase"), 1);
}

TEST_P(StockRequestTest, ARequestWithoutADateIsRefused)
{
    EXPECT_FALSE(QueueStockProcess("A1", "", 11, 1, 0));
    // Well formed, but February has no 31st in any year, so the date is refused like the empty
    // one.
    EXPECT_FALSE(QueueStockProcess("A1", "31/02/2559", 11, 1, 0));
    EXPECT_EQ(countRows("ProcessStock"), 0);
}

TEST_P(StockRequestTest, GoesWithTheCallersTransaction)
{
    {
        // The inner block ends this transaction object before the second one starts on the same
        // data source.
        CZTransaction transaction(app.MainDataSource);
        ASSERT_TRUE(transaction.StartTransaction());
        // True means queued within the open transaction, not yet kept: the abort below still
        // removes the row.
        EXPECT_TRUE(QueueStockProcess("A1", "2016-10-06", 11, 1, 0));
        ASSERT_TRUE(transaction.Abort());
    }
    EXPECT_EQ(countRows("ProcessStock"), 0);

    CZTransaction transaction(app.MainDataSource);
    ASSERT_TRUE(transaction.StartTransaction());
    EXPECT_TRUE(QueueStockProcess("A1", "2016-10-06", 11, 2, 0));
    EXPECT_TRUE(QueueStockProcess("A2", "2016-10-06", 11, 2, 0));
    ASSERT_TRUE(transaction.Commit());
    EXPECT_EQ(countRows("ProcessStock"), 2);
}

// A TEST_P body runs only for the engines its suite is instantiated with, so a new fixture needs
// its own line here.
INSTANTIATE_ON_ENGINES(UserLogTest);
INSTANTIATE_ON_ENGINES(StockRequestTest);

}  // namespace
