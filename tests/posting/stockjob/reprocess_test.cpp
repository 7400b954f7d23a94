// The full item reprocess against the postings of the documents themselves: mixed
// documents of two adjacent periods, posted line by line in date order, are what a
// rebuild from period 1 gives, and a rebuild from the later period changes nothing.

#include "stock_fixture.h"

namespace {

using stocktest::Day;

// Compares two ways to the same stock figures: posting each document's lines in date order, and
// rebuilding the items from the stored documents. SetUp puts in three items and documents in
// periods 2 and 3 without posting them. PostDocumentsByType posts them, Snapshot keeps the result,
// and Reprocess must arrive at it again. Further tests rebuild an item that has lost its movements
// and run the whole job on the test's own thread to see its signals and progress list.
class ReprocessTest : public stocktest::StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // The base SetUp may have skipped or failed, and that does not stop this function by
        // itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        AddItem("A");
        AddItem("L", 0, 1);  // costed by lots
        AddItem("U", 1);     // kept in pieces and boxes of 12
        AddPacking("U", "PCS", 1);
        AddPacking("U", "BOX", 12);
        AddPurchase("P1", Day(2, 3), "A", 10, 100, 0);
        AddPurchase("P1", Day(2, 3), "L", 10, 50, 1);
        // 5 boxes of 12 are 60 pieces, so 600 comes to 10 a piece.
        AddPurchase("P1", Day(2, 3), "U", 5, 600, 2, "BOX");
        AddSale("B1", Day(2, 20), {{"A", 3}, {"L", 4}, {"U", 2}});
        // 5 at 60 is a unit cost of 12 against the 10 of the purchase, which moves the average of
        // A. They go into WH2, so that warehouse's balance can be told from WH1's.
        ASSERT_TRUE(testdb::insertRows(db, "KXStkBalanceSub",
                                       {{{"DocNo", "SB1"},
                                         {"DocDate", Day(3, 1)},
                                         {"ItemCode", "A"},
                                         {"UnitCode", "PCS"},
                                         {"WHCode", "WH2"},
                                         {"ShelfCode", "S1"},
                                         {"MyType", 0},
                                         {"Qty", 5},
                                         {"Amount", 60},
                                         {"LineNumber", 0}}}));
        AddPurchase("P2", Day(3, 5), "L", 5, 30);
        // For L this sale spans two lots: B1 left 6 of P1, so 8 takes those 6 and then 2 of P2.
        AddSale("B2", Day(3, 15), {{"A", 4}, {"L", 8}});
        AddSale("B3", Day(3, 16), {{"U", 1}}, "BOX");
        ASSERT_TRUE(testdb::insertRows(db, "KXStkIssueSub",
                                       {{{"DocNo", "IS1"},
                                         {"DocDate", Day(3, 20)},
                                         {"ItemCode", "A"},
                                         {"UnitCode", "PCS"},
                                         {"WHCode", "WH1"},
                                         {"ShelfCode", "S1"},
                                         {"Qty", 1},
                                         {"LineNumber", 0}}}));
        // The note falls in period 3 but names an invoice of period 2, so its cost has to be found
        // in a period that a rebuild from 3 does not go through again.
        ASSERT_TRUE(testdb::insertRows(db, "KXCreditNoteSub",
                                       {{{"DocNo", "CN1"},
                                         {"DocDate", Day(3, 25)},
                                         {"ItemCode", "A"},
                                         {"InvoiceNo", "B1"},
                                         {"UnitCode", "PCS"},
                                         {"WHCode", "WH1"},
                                         {"ShelfCode", "S1"},
                                         {"DiscQty", 2},
                                         {"LineNumber", 0}}}));
    }

    // Each document's lines as its own save posts them, in date order.
    void PostDocumentsByType()
    {
        // The order must stay by date: average cost and the lots drawn on depend on what was
        // posted before. One job posts all the documents.
        const QList<QPair<const char*, const char*>> documents = {
            {"KXAPINVOICESUB", "P1"}, {"KXARInvoiceSub", "B1"}, {"KXStkBalanceSub", "SB1"}, {"KXAPINVOICESUB", "P2"},
            {"KXARInvoiceSub", "B2"}, {"KXARInvoiceSub", "B3"}, {"KXStkIssueSub", "IS1"},   {"KXCreditNoteSub", "CN1"}};
        CStockJob job(db);
        for (const auto& [table, docNo] : documents) {
            CZRowset lines(&db);
            ASSERT_TRUE(lines.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo=? ORDER BY LineNumber").arg(table),
                                   {QString::fromLatin1(docNo)}));
            job.PostLine(lines, 1);
        }
    }
    // Makes a new job for each run, so nothing held in a job carries over from one rebuild to the
    // next. The result is the number of items rebuilt.
    int Reprocess(int startPeriod)
    {
        CStockJob job(db);
        job.JobType = StockJobReprocessItems;
        job.StartPeriod = startPeriod;
        return job.ReprocessItems();
    }
};

TEST_P(ReprocessTest, RebuildingFromPeriodOneOrFromTheLaterPeriodGivesThePostedFigures)
{
    PostDocumentsByType();
    // A: +10 @10, -3, +5 @12, -4, -1, +2 returned at the first sale's unit cost.
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='A'"), 9);
    // 2 x 10 = 20, the unit cost of B1. The average after SB1 is (70 + 60) / 12, about 10.83, and
    // would have given about 21.67.
    EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXCreditNoteSub"), 20);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='U'"), 60 - 2 - 12);
    EXPECT_DOUBLE_EQ(Number("SELECT EndQty FROM KXStkPeriodBal WHERE ItemCode='A' AND PeriodNo=2"), 7);
    // Period 3 opens with what period 2 closed on, 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(Number("SELECT BeginQty FROM KXStkPeriodBal WHERE ItemCode='A' AND PeriodNo=3"), 7);
    EXPECT_DOUBLE_EQ(Number("SELECT EndQty FROM KXStkPeriodBal WHERE ItemCode='A' AND PeriodNo=3"), 9);
    EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkWarehouse WHERE ItemCode='A' AND WHCode='WH2'"), 5);
    // P2 brought in 5 and B2 took 2 of them after emptying the lot of P1.
    EXPECT_DOUBLE_EQ(Number("SELECT BalQty FROM KXLotMaster WHERE DocNo='P2'"), 3);
    const QStringList posted = Snapshot();

    EXPECT_EQ(Reprocess(1), 3);
    EXPECT_EQ(Difference(posted, Snapshot()), "");
    // Starting at period 3 builds on the figures standing at the end of period 2. The run from 1
    // that follows shows that nothing was left behind, and each run is compared with the posted
    // state, not with the run before it.
    EXPECT_EQ(Reprocess(3), 3);
    EXPECT_EQ(Difference(posted, Snapshot()), "");
    EXPECT_EQ(Reprocess(1), 3);
    EXPECT_EQ(Difference(posted, Snapshot()), "");
}

TEST_P(ReprocessTest, AnItemWithoutMovementsStartsFromNothing)
{
    // Posting first gives L stock, lots and balances. Deleting its rows by SQL then leaves those
    // figures with no document behind them, for the rebuild to clear.
    PostDocumentsByType();
    Exec(QStringLiteral("DELETE FROM KXAPINVOICESUB WHERE ItemCode='L'"));
    Exec(QStringLiteral("DELETE FROM KXARInvoiceSub WHERE ItemCode='L'"));
    CStockJob job(db);
    job.JobType = StockJobReprocessItems;
    // U sorts after L, yet one item is rebuilt, so ItemFrom alone picks a single item and not the
    // rest of the list.
    job.ItemFrom = QStringLiteral("L");
    EXPECT_EQ(job.ReprocessItems(), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='L'"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotMaster"), 0);
    // The warehouse rows have to be gone altogether, while period rows may remain as long as they
    // add up to 0.
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkWarehouse WHERE ItemCode='L'"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COALESCE(SUM(EndQty),0) FROM KXStkPeriodBal WHERE ItemCode='L'"), 0);
    // The other items were not touched.
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='A'"), 9);
}

// The job's body as its worker thread runs it.
class RunnableJob : public CStockJob {
public:
    using CStockJob::CStockJob;
    // Runs the body in the calling thread, so the lambdas connected to its signals have finished
    // by the time it returns.
    int RunHere() { return Run(); }
};

TEST_P(ReprocessTest, ARunReportsEachItemAndFillsTheProgressList)
{
    PostDocumentsByType();
    QStandardItemModel list;
    RunnableJob job(db);
    job.JobType = StockJobReprocessItems;
    // The job only gets a pointer, so the model has to outlive the run.
    job.ProgressList = &list;
    QList<QPair<int, int>> progress;
    int done = 0;
    QObject::connect(&job, &CStockJob::WM_STOCKJOB_PROGRESS, [&](int w, int l) {
        // Other codes come through the same signal and are left out, so the expected list holds
        // just the start, the items and the end.
        if (w < 10 || w == 99)
            progress.append({w, l});
    });
    QObject::connect(&job, &CStockJob::ID_STOCKJOB_DONE, [&] { ++done; });
    EXPECT_EQ(job.RunHere(), 0);
    // The run opens with 0 and the number of items, sends 1 for each of the three, and closes with
    // 99.
    const QList<QPair<int, int>> expected = {{0, 3}, {1, 0}, {1, 0}, {1, 0}, {99, 0}};
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(done, 1);
    // More rows than the three items means the list holds more than their header rows.
    ASSERT_GT(list.rowCount(), 3);
    EXPECT_EQ(list.rowCount(), job.RowCount);
    // Each item opens with its header row; every row is numbered in the first column.
    EXPECT_EQ(list.item(0, 0)->text(), "0");
    // A header row reads -99 in column 6 and 1 in column 7; the row below it has 0 in column 7.
    EXPECT_EQ(list.item(0, 6)->text(), "-99");
    EXPECT_EQ(list.item(0, 7)->text(), "1");
    EXPECT_EQ(list.item(1, 7)->text(), "0");
    // The numbering starts at 0 and runs on across items, so the last row carries the row count
    // less one.
    EXPECT_EQ(list.item(list.rowCount() - 1, 0)->text(), QString::number(list.rowCount() - 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReprocessTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
