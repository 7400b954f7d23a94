#include <gtest/gtest.h>

#include <QTest>

#include "framework/core/app_context.h"
#include "posting/stockjob/stock_worker.h"
#include "support/sample_company_fixture.h"
#include "support/testdb.h"

namespace {

constexpr int kSampleWaitMs = 300000;  // only a hung worker waits this long

class SampleQueueTest : public ::testing::TestWithParam<DbEngine> {};

int sampleCount(CZDataSource& db, const char* sql)
{
    CZRowset rows(&db);
    return rows.Open(QString::fromLatin1(sql)) && !rows.IsEOF() ? rows.GetFieldValueInt(1) : -1;
}

// A new installation's first log-on: the worker finds the requests the sample's bills
// queued and fills the stock figures from them.
TEST_P(SampleQueueTest, TheWorkerFillsTheStockFiguresFromTheSamplesRequests)
{
    CAppContext app;  // the texts of the worker's progress lines
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db);
    const int soldLines = sampleCount(db, "SELECT COUNT(*) FROM KXARInvoiceSub");
    ASSERT_GT(soldLines, 0);
    // One request per sold line, and again for the items of a cancelled full tax invoice.
    EXPECT_GE(sampleCount(db, "SELECT COUNT(*) FROM ProcessStock"), soldLines);
    EXPECT_EQ(sampleCount(db, "SELECT COUNT(*) FROM KXStkPeriodBal"), 0);

    CStockWorker worker(scratch.spec());
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sampleCount(db, "SELECT COUNT(*) FROM ProcessStock") == 0; }, kSampleWaitMs));
    worker.Stop();
    EXPECT_EQ(sampleCount(db, "SELECT COUNT(*) FROM KXARInvoiceSub WHERE IsProcess = 0"), 0);
    EXPECT_GT(sampleCount(db, "SELECT COUNT(*) FROM KXStkPeriodBal"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleQueueTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
