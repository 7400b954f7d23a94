/*
 * Posts a short run of stock documents one at a time, then rebuilds the same items and demands
 * that every compared stock figure stays as it was. The fixture opens a scratch company on the
 * database engine under test, and its helpers insert document lines, post one document or run a
 * rebuild. The test takes a text snapshot after posting and compares it with a new one after each
 * of two rebuilds, so posting has to come first. It is repeated for each engine the test support
 * lists.
 */
#include <gtest/gtest.h>

#include "framework/core/app_context.h"
#include "posting/stockjob/stock_job.h"
#include "stock_company.h"
#include "support/company_fixture.h"
#include "support/testdb.h"

namespace {

// Every stock figure of the company, row by row, without the numbers the database gave
// the rows.
QString stockTables(CZDataSource& db)
{
    QStringList figures;
    // The ORDER BY lists give both snapshots the same row order, which a database does not promise
    // otherwise. The two document queries sort by DocNo and ItemCode alone, enough while an item
    // stands once in a document; a second line of the same item could come back in either order.
    for (const char* sql : {"SELECT Code, StockQty, AverageCost, Amount FROM KXItem ORDER BY Code",
                            "SELECT * FROM KXStkPeriodBal ORDER BY ItemCode, PeriodNo",
                            "SELECT * FROM KXStkWHPeriodBal ORDER BY ItemCode, PeriodNo, WHCode, ShelfCode, UnitCode",
                            "SELECT * FROM KXStkWarehouse ORDER BY ItemCode, WHCode, ShelfCode, UnitCode",
                            "SELECT * FROM KXStkPacking ORDER BY ItemCode, UnitCode",
                            "SELECT DocNo, ItemCode, SumOfCost FROM KXARInvoiceSub ORDER BY DocNo, ItemCode",
                            "SELECT DocNo, ItemCode, SumOfCost FROM KXStkIssueSub ORDER BY DocNo, ItemCode"}) {
        CZRowset rows(&db);
        if (!rows.Open(QString::fromLatin1(sql))) {
            // A failed query leaves its text in the snapshot, so a query that breaks after only
            // one of the runs shows up as a difference.
            figures << QStringLiteral("failed: ") + sql;
            continue;
        }
        // Open already stands on the first row, so FetchRow comes at the end of each turn;
        // fetching first would lose a row.
        for (; !rows.IsEOF(); rows.FetchRow()) {
            QStringList row;
            for (int c = 1; c <= rows.GetColumnCount(); ++c) {
                const QString name = rows.GetFieldName(c);
                // Which run wrote a balance row is not a figure.
                if (name.compare("RowOrder", Qt::CaseInsensitive) != 0 &&
                    name.compare("IsReProcess", Qt::CaseInsensitive) != 0)
                    row << name + "=" + rows.GetFieldValue(c);
            }
            figures << row.join(' ');
        }
    }
    return figures.join('\n');
}

class StockReplayTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(m_scratch, m_db);
        AddStockCompany(m_db);
    }

    // The columns arrive by value, so the shared ones are added to a copy. Each line gets the same
    // warehouse, shelf and line number, and these override whatever the caller passed. The gtest
    // ASSERT macros need a void function and return from the helper only, not from the test that
    // called it.
    void line(const char* table, QVariantMap columns)
    {
        columns.insert("WHCode", "W1");
        columns.insert("ShelfCode", "S1");
        columns.insert("LineNumber", 1);
        ASSERT_TRUE(testdb::insertRows(m_db, table, {columns}));
    }

    void post(int jobType, const QString& docNo)
    {
        CStockJob job(m_db);
        job.JobType = jobType;
        job.DocNo = docNo;
        ASSERT_TRUE(job.PostDocument()) << docNo.toStdString();
    }

    void reprocess(int startPeriod, const QDate& from)
    {
        // A fresh job for each document keeps settings of one posting from reaching the next.
        CStockJob job(m_db);
        job.JobType = StockJobReprocessItems;
        job.StartPeriod = startPeriod;
        // An invalid date leaves both date limits of the job untouched; a valid one sets the range
        // from that day to the end of 2026.
        if (from.isValid()) {
            job.DateFrom = from;
            job.DateTo = QDate(2026, 12, 31);
        }
        // The documents move two items, A1 and C1.
        EXPECT_EQ(job.ReprocessItems(), 2);
    }

    CAppContext m_app;  // the job's progress texts
    // Members are destroyed in reverse order, so the connection goes before the scratch database
    // it was opened on.
    testdb::Scratch m_scratch{GetParam()};
    CZDataSource m_db;
};

// Documents of January and February posted one by one as their forms save them give the
// figures a rebuild of the items gives, whether it replays the whole year or February only.
TEST_P(StockReplayTest, PostingByTypeAndRebuildingTheItemsAgree)
{
    // A1 is bought at 100 / 10 = 10 each here and at 90 / 6 = 15 each in February, so its cost
    // depends on which purchases a replay has taken in. Its quantity runs 10 - 4 + 6 - 7 = 5.
    line("KXAPInvoiceSub", {{"DocNo", "PI1"},
                            {"ItemCode", "A1"},
                            {"UnitCode", "EA"},
                            {"DocDate", QDate(2026, 1, 5)},
                            {"MyType", 2},
                            {"Qty", 10},
                            {"HomeAmount", 100}});
    line("KXAPInvoiceSub", {{"DocNo", "PI1"},
                            {"ItemCode", "C1"},
                            {"UnitCode", "CT"},
                            {"DocDate", QDate(2026, 1, 5)},
                            {"MyType", 2},
                            {"Qty", 2},
                            {"HomeAmount", 480}});
    line("KXARInvoiceSub", {{"DocNo", "SI1"},
                            {"ItemCode", "A1"},
                            {"UnitCode", "EA"},
                            {"DocDate", QDate(2026, 1, 20)},
                            {"MyType", 4},
                            {"Qty", 4},
                            {"CnQty", 4}});
    // C1 is bought and sold in CT but issued in EA, which brings a second unit into the balances.
    line("KXStkIssueSub", {{"DocNo", "IS1"},
                           {"ItemCode", "C1"},
                           {"UnitCode", "EA"},
                           {"DocDate", QDate(2026, 2, 3)},
                           {"MyType", 8},
                           {"Qty", 5}});
    line("KXAPInvoiceSub", {{"DocNo", "PI2"},
                            {"ItemCode", "A1"},
                            {"UnitCode", "EA"},
                            {"DocDate", QDate(2026, 2, 10)},
                            {"MyType", 2},
                            {"Qty", 6},
                            {"HomeAmount", 90}});
    line("KXARInvoiceSub", {{"DocNo", "SI2"},
                            {"ItemCode", "A1"},
                            {"UnitCode", "EA"},
                            {"DocDate", QDate(2026, 2, 15)},
                            {"MyType", 4},
                            {"Qty", 7},
                            {"CnQty", 7}});
    line("KXARInvoiceSub", {{"DocNo", "SI2"},
                            {"ItemCode", "C1"},
                            {"UnitCode", "CT"},
                            {"DocDate", QDate(2026, 2, 15)},
                            {"MyType", 4},
                            {"Qty", 1},
                            {"CnQty", 1}});
    // Posting follows the document dates, from 5 January to 15 February, so each issue or sale
    // finds the earlier purchases already posted.
    post(StockJobPurchaseInvoice, "PI1");
    post(StockJobSaleInvoice, "SI1");
    post(StockJobStockIssue, "IS1");
    post(StockJobPurchaseInvoice, "PI2");
    post(StockJobSaleInvoice, "SI2");
    const QString posted = stockTables(m_db);
    // Guards against two empty snapshots agreeing. More than 10 line breaks means at least 12
    // rows, while seven failed queries would give only 6 breaks.
    ASSERT_GT(posted.count('\n'), 10);

    reprocess(1, QDate());
    EXPECT_EQ(stockTables(m_db).toStdString(), posted.toStdString()) << "a rebuild of the whole history";
    // This rebuild works on tables the full one has just rewritten, yet is held to the snapshot
    // taken after posting, so drift cannot build up across the two.
    reprocess(2, QDate(2026, 2, 1));
    EXPECT_EQ(stockTables(m_db).toStdString(), posted.toStdString()) << "a rebuild from February";
}

INSTANTIATE_TEST_SUITE_P(Engines, StockReplayTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
