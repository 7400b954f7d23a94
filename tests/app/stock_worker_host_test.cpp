/*
 * Logs off while a stock worker is still draining a long queue, and checks that the worker is
 * stopped before the company is disconnected. The loggingOff hook stops the host and notes whether
 * the connection was still open. The test then reconnects and reads the queue, where untouched
 * items must remain and none may be half done.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/login.h"
#include "app/stock_worker_host.h"
#include "framework/core/app_context.h"
#include "posting/stockjob/stock_worker.h"
#include "support/company_fixture.h"
#include "support/patience.h"
#include "support/temp_workstation.h"
#include "support/testdb.h"

namespace {

// With two requests each this makes 4,000 rows, meant to outlast the wait for the first finished
// item.
constexpr int kItems = 2000;
using testsupport::kPatienceMs;

// Requests still queued per item, for items that have any.
QMap<QString, int> queuedPerItem(CZDataSource& db)
{
    QMap<QString, int> queued;
    CZRowset rows(&db);
    if (rows.Open("SELECT ItemCode, COUNT(*) AS n FROM ProcessStock GROUP BY ItemCode"))
        for (; !rows.IsEOF(); rows.FetchRow())
            queued[rows.GetFieldValue("ItemCode")] = rows.GetFieldValueInt("n");
    return queued;
}

TEST(StockWorkerHostTest, LogOffJoinsTheWorkerMidDrainBeforeTheCompanyIsDisconnected)
{
    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch(DbEngine::SQLite);
    CAppContext app;
    MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
    QList<QVariantMap> items, requests;
    for (int n = 0; n < kItems; ++n) {
        const QString code = QStringLiteral("I%1").arg(n, 4, 10, QLatin1Char('0'));
        items << QVariantMap{{"Code", code}, {"DefStkUnitCode", "EA"}, {"StockType", 0}};
        for (int r = 0; r < 2; ++r)
            requests << QVariantMap{
                {"ItemCode", code}, {"DocDate", QDate(2026, 12, 13)}, {"ProcessType", 11}, {"ProcessCase", 1}};
    }
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXItem", items));
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "ProcessStock", requests));

    CStockWorkerHost host;
    // Starts false, so a log-off that never calls the hook fails too.
    bool connectedWhenStopped = false;
    LoginHooks hooks;
    hooks.loggingOff = [&] {
        connectedWhenStopped = app.MainDataSource.IsConnect();
        host.Stop();
    };
    host.StartFor(app.MainDataSource, nullptr);
    ASSERT_NE(host.worker(), nullptr);
    // One item gone from the queue proves that the worker is at work; without this wait the
    // log-off could come before it had begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queuedPerItem(app.MainDataSource).size() < kItems; }, kPatienceMs));

    CLoginService(app, hooks).LogOff();
    EXPECT_TRUE(connectedWhenStopped) << "the company was disconnected under the running worker";
    EXPECT_EQ(host.worker(), nullptr) << "the worker was not joined and let go";
    ASSERT_TRUE(app.MainDataSource.Connect(scratch.spec()));
    const QMap<QString, int> left = queuedPerItem(app.MainDataSource);
    EXPECT_GT(left.size(), 0) << "the queue was worked off before the log-off: nothing was interrupted";
    // Each item was queued twice, so a count of 1 would mean the worker stopped between the two.
    for (auto it = left.begin(); it != left.end(); ++it)
        EXPECT_EQ(it.value(), 2) << it.key().toStdString() << ": an item was left half worked off";
}

}  // namespace
