// Lots: numbered by the posting day and a run that goes on past 999, drawn first in,
// first out, given back once, and kept under their number when posted again.

#include "posting/stockjob/lot_numbers.h"
#include "stock_fixture.h"

namespace {

using stocktest::Day;

// Covers how lots are numbered, drawn on, given back and posted again. The first test calls the
// numbering functions alone. The LotsTest cases fill a job's CurrentLine, call CreateLot or
// ConsumeLots, and read KXLotMaster and KXLotOut back by SQL. The last case puts document rows in
// first and reaches the same lots through ReprocessItems and PostDocument. Order matters
// throughout, since a draw or a take-back works on the lots and draws that earlier calls left in
// the tables.
TEST(LotNumbers, RunFollowsTheItemsHighestRunAsANumber)
{
    const QDate day(2016, 10, 6);
    struct Case {
        QStringList existing;
        const char* expected;
    };
    // The run carries on across days, so 160930-007 is followed by 161006-008, while a number
    // without a run counts for nothing. As text, 999 sorts above 1000, so the last case would give
    // 1000 a second time if runs were not compared as numbers.
    const Case cases[] = {
        {{}, "161006-001"},
        {{"160930-007"}, "161006-008"},
        {{"160930"}, "161006-001"},
        {{"161006-999", "161006-998"}, "161006-1000"},
        {{"161006-999", "161006-1000"}, "161006-1001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stockjob::NextLotNumber(day, c.existing), QLatin1String(c.expected))
            << c.existing.join(',').toStdString();
    EXPECT_TRUE(stockjob::LotNumberLess("161006-999", "161006-1000"));
    // The day is compared before the run: 160930-1000 comes first although its run is far higher
    // than 001.
    EXPECT_TRUE(stockjob::LotNumberLess("160930-1000", "161006-001"));
}

class LotsTest : public stocktest::StockFixture {
protected:
    // Resets the job before filling the line, so one job can post several lines in a row. Item,
    // warehouse, shelf, date and period 3 are fixed. The sign is 1 to post and -1 to take back,
    // for sales and purchases alike; the direction of the stock follows from myType.
    void Line(CStockJob& job, int sign, int myType, const QString& docNo, int line, double qty, double amount = 0)
    {
        job.ResetCurrentLine();
        job.CurrentLine = CStockLine{sign, "A", "WH1", "S1", line, myType, docNo, Day(3, 1), 3, qty, amount};
    }
    // The column name is written into the SQL because only values can be bound. The lookup is by
    // lot number alone, without the item.
    double Lot(const char* column, const QString& number)
    {
        return Number(QStringLiteral("SELECT %1 FROM KXLotMaster WHERE LotNumber=?").arg(QLatin1String(column)),
                      {number});
    }
};

TEST_P(LotsTest, ReceivingLinesAreNumberedByTheDayOfPostingAndCostedByUnit)
{
    AddItem("A", 0, 1);
    CStockJob job(db);
    Line(job, 1, MyTypePurchase, "P1", 0, 4, 10);
    job.CreateLot();
    // With no quantity there is nothing to divide the amount by. The line still gets a lot and
    // uses up run 002, at cost 0.
    Line(job, 1, MyTypePurchase, "P1", 1, 0, 0);
    job.CreateLot();
    CZRowset lots(&db);
    ASSERT_TRUE(
        lots.Open("SELECT LotNumber,Cost,BalQty,TransPeriod,BalQtyPeriod2,BalQtyPeriod3 FROM KXLotMaster "
                  "ORDER BY BillLineNumber"));
    ASSERT_EQ(lots.GetRecordCount(), 2);
    // The line is dated Day(3, 1), yet the number starts with 161006, so its day comes from the
    // clock at posting and not from the document.
    EXPECT_EQ(lots.GetFieldValue("LotNumber"), "161006-001");
    // Unit cost is amount over quantity: 10 / 4 = 2.5.
    EXPECT_DOUBLE_EQ(lots.value("Cost").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(lots.value("BalQty").toDouble(), 4);
    EXPECT_EQ(lots.GetFieldValueInt("TransPeriod"), 3);
    // The receipt is in period 3, so the balance of period 2 stays at 0 and that of period 3 holds
    // all 4.
    EXPECT_DOUBLE_EQ(lots.value("BalQtyPeriod2").toDouble(), 0);
    EXPECT_DOUBLE_EQ(lots.value("BalQtyPeriod3").toDouble(), 4);
    lots.FetchRow();
    EXPECT_EQ(lots.GetFieldValue("LotNumber"), "161006-002");
    EXPECT_DOUBLE_EQ(lots.value("Cost").toDouble(), 0);
}

TEST_P(LotsTest, DrawingTenFromFourAndSixEmptiesBothInRunOrderAndIsGivenBackOnce)
{
    AddItem("A", 0, 1);
    // Run 1000 was made after run 999: it is drawn on second.
    ASSERT_TRUE(testdb::insertRows(
        db, "KXLotMaster",
        {{{"ItemCode", "A"}, {"LotNumber", "161006-1000"}, {"Qty", 6}, {"BalQty", 6}, {"Cost", 3}, {"BalAmount", 18}},
         {{"ItemCode", "A"}, {"LotNumber", "161006-999"}, {"Qty", 4}, {"BalQty", 4}, {"Cost", 2}, {"BalAmount", 8}}}));
    // The rows went in with run 1000 first, and text order would put it first as well, so only a
    // comparison of runs as numbers draws on 999 first.
    CStockJob job(db);
    Line(job, 1, MyTypeSale, "B1", 0, 5);
    job.ConsumeLots();
    // B1 needs 5: all 4 of run 999 at cost 2, then 1 of run 1000 at cost 3. That leaves 5 in run
    // 1000, worth 18 - 3 = 15.
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-999"), 0);
    EXPECT_DOUBLE_EQ(Lot("BalAmount", "161006-999"), 0);
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-1000"), 5);
    EXPECT_DOUBLE_EQ(Lot("BalAmount", "161006-1000"), 15);
    Line(job, 1, MyTypeSale, "B2", 0, 5);
    job.ConsumeLots();
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-1000"), 0);
    // One row is kept for each lot a line draws on: two for B1 and one for B2.
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotOut"), 3);
    // 4 x 2 + 1 x 3 = 11, so each part is costed at its own lot's cost.
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(CostOfLot) FROM KXLotOut WHERE DocNo='B1'"), 11);

    // B1 taken back twice: its lots are given back once.
    for (int i = 0; i < 2; ++i) {
        // The first pass gives back what KXLotOut holds for B1 and removes those rows, so the
        // second pass finds nothing to give back.
        Line(job, -1, MyTypeSale, "B1", 0, 5);
        job.ConsumeLots();
    }
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-999"), 4);
    EXPECT_DOUBLE_EQ(Lot("BalAmount", "161006-999"), 8);
    // Only the 1 that B1 took returns to this lot; the 5 drawn by B2 stay out.
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-1000"), 1);
    EXPECT_DOUBLE_EQ(Lot("BalAmount", "161006-1000"), 3);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotOut WHERE DocNo='B1'"), 0);
}

TEST_P(LotsTest, APostedAgainLotKeepsItsNumberAndMovesByTheDifference)
{
    AddItem("A", 0, 1);
    CStockJob job(db);
    Line(job, 1, MyTypePurchase, "P1", 0, 10, 100);
    job.CreateLot();
    Line(job, 1, MyTypeSale, "B1", 0, 3);
    job.ConsumeLots();
    // A later day's posting of the same line: no new number, the drawn 3 stay drawn.
    UiServices().now = [] { return QDateTime(QDate(2016, 10, 9), QTime(9, 0)); };
    Line(job, 1, MyTypePurchase, "P1", 0, 12, 120);
    job.CreateLot();
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotMaster"), 1);
    EXPECT_EQ(Text("SELECT LotNumber FROM KXLotMaster"), "161006-001");
    EXPECT_DOUBLE_EQ(Lot("Qty", "161006-001"), 12);
    // The sale left 7 of 10. The quantity rises from 10 to 12, so the balance moves by 2 to 9 and
    // is not set to 12.
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-001"), 9);
    EXPECT_DOUBLE_EQ(Lot("BalQtyPeriod3", "161006-001"), 9);
    // Taken back, the lot keeps its row with nothing left to draw.
    Line(job, -1, MyTypePurchase, "P1", 0, 12, 120);
    job.CreateLot();
    EXPECT_DOUBLE_EQ(Lot("Qty", "161006-001"), 0);
    // The whole 12 is taken off a balance of 9, which leaves -3: the 3 already sold are still
    // counted as drawn.
    EXPECT_DOUBLE_EQ(Lot("BalQty", "161006-001"), -3);
}

TEST_P(LotsTest, IncomingLinesAddToTheLotsAndAReturnRestoresTheLotItsSaleDrewOn)
{
    AddItem("L", 0, 1);
    AddPurchase("P1", Day(2, 3), "L", 10, 50);
    AddSale("B1", Day(3, 1), {{"L", 3}});
    AddReturn("N1", Day(3, 2), "B1", {{"L", 0, 1}});
    ASSERT_TRUE(testdb::insertRows(db, "KXStkIssRetSub",
                                   {{{"DocNo", "IR1"},
                                     {"DocDate", Day(3, 3)},
                                     {"ItemCode", "L"},
                                     {"UnitCode", "PCS"},
                                     {"WHCode", "WH1"},
                                     {"ShelfCode", "S1"},
                                     {"LineNumber", 0},
                                     {"Qty", 1}}}));
    // A transfer's two movements, into WH2 and out of WH1.
    QList<QVariantMap> transfer;
    // Both rows share document and line number, so MyType is what tells the two movements apart.
    for (const auto& [myType, wh] : {std::pair{MyTypeTransferIn, "WH2"}, std::pair{MyTypeTransferOut, "WH1"}})
        transfer << QVariantMap{{"DocNo", "TR1"}, {"DocDate", Day(3, 4)}, {"ItemCode", "L"},  {"UnitCode", "PCS"},
                                {"WHCode", wh},   {"ShelfCode", "S1"},    {"MyType", myType}, {"Qty", 2},
                                {"LineNumber", 0}};
    ASSERT_TRUE(testdb::insertRows(db, "KXStkTransfSub3", transfer));
    CStockJob rebuild(db);
    rebuild.JobType = StockJobReprocessItems;
    ASSERT_EQ(rebuild.ReprocessItems(), 1);

    const QString purchaseLot = Text("SELECT LotNumber FROM KXLotMaster WHERE DocNo='P1'");
    // 10 bought - 3 sold + 1 returned + 1 from IR1 = 9. The transfer takes 2 out and brings 2 in,
    // so it does not change the total.
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 9);
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(BalQty) FROM KXLotMaster"), 9);
    // The return went back into the lot the sale drew on; the transfer drew 2 from it.
    EXPECT_DOUBLE_EQ(Lot("BalQty", purchaseLot), 6);
    // A return opens no lot of its own. It leaves a KXLotOut row under its own number that names
    // the lot it went back into.
    EXPECT_EQ(Text("SELECT LotNumber FROM KXLotOut WHERE DocNo='N1'"), purchaseLot);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotMaster WHERE DocNo='N1'"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT BalQty FROM KXLotMaster WHERE DocNo='IR1'"), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT BalQty FROM KXLotMaster WHERE DocNo='TR1'"), 2);
    // Lots and item hold their amounts in separate tables, so the two are checked against each
    // other.
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(BalAmount) FROM KXLotMaster"), Number("SELECT Amount FROM KXItem"));

    // The note deleted: what it gave back is drawn again.
    CStockJob note(db);
    // Type, mode and document number must be set before PostDocument, which takes no arguments.
    note.JobType = StockJobCreditNote;
    note.Mode = StockJobModeDelete;
    note.DocNo = "N1";
    ASSERT_TRUE(note.PostDocument());
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 8);
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(BalQty) FROM KXLotMaster"), 8);
    // Deleting the note draws its 1 from the purchase lot again: 6 - 1 = 5.
    EXPECT_DOUBLE_EQ(Lot("BalQty", purchaseLot), 5);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXLotOut WHERE DocNo='N1'"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LotsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
