/*
 * Posts single documents through the stock job and checks what each save, delete or cancel does to
 * the item totals, warehouse quantities, linked documents and the document's own lines. Each test
 * writes line rows straight into the tables, as a form would have left them, then calls post,
 * which runs a new job for that document and mode. Figures are read back with SQL on the same
 * connection. Later steps in a test build on the stock left by earlier ones, so their order
 * matters. One test refuses the job's writes one by one to prove that a failed save changes none
 * of the figures it compares.
 */
#include <gtest/gtest.h>

#include "framework/core/app_context.h"
#include "posting/stockjob/stock_job.h"
#include "stock_company.h"
#include "support/company_fixture.h"
#include "support/testdb.h"

namespace {

class StockDocumentTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(m_scratch, m_db);
        AddStockCompany(m_db);
    }

    // Runs a document through the job as its form would after a save, delete or cancel.
    void post(int jobType, int mode, const QString& docNo)
    {
        // A new job for each posting, so no switch or setting carries over from the last one. The
        // assertion on PostDocument ends this helper alone; the calling test goes on to its own
        // checks.
        CStockJob job(m_db);
        job.JobType = jobType;
        job.Mode = mode;
        job.DocNo = docNo;
        ASSERT_TRUE(job.PostDocument()) << m_db.lastError().toStdString();
        EXPECT_EQ(job.LinkSaleOrder + job.LinkPurchaseOrder + job.LinkCreditedInvoice + job.LinkRefundedInvoice, 0)
            << "a link switch was left on";
    }

    QString value(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&m_db);
        if (!rows.Open(sql, values) || rows.IsEOF())
            return QStringLiteral("<none>");
        return rows.GetFieldValue(1);
    }
    double number(const QString& sql, const QVariantList& values = {}) { return value(sql, values).toDouble(); }
    double stockQty(const QString& item) { return number("SELECT StockQty FROM KXItem WHERE Code = ?", {item}); }
    double stockAmount(const QString& item) { return number("SELECT Amount FROM KXItem WHERE Code = ?", {item}); }
    int lines(const QString& table, const QString& docNo)
    {
        // A table name cannot be bound as a parameter, so it goes into the SQL text, while the
        // document number is bound.
        return int(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = ?").arg(table), {docNo}));
    }

    // A transState of 0 marks a line still to be posted, and 1 a line kept from the last posting
    // that has to be taken back. The amount is for the whole line. No invoice header is written.
    void purchaseLine(const QString& docNo, double qty, double amount, int transState, int isCancel = 0)
    {
        ASSERT_TRUE(testdb::insertRows(m_db, "KXAPInvoiceSub",
                                       {{{"DocNo", docNo},
                                         {"ItemCode", "A1"},
                                         {"UnitCode", "EA"},
                                         {"WHCode", "W1"},
                                         {"ShelfCode", "S1"},
                                         {"DocDate", QDate(2026, 3, 5)},
                                         {"LineNumber", 1},
                                         {"MyType", 2},
                                         {"Qty", qty},
                                         {"HomeAmount", amount},
                                         {"TransState", transState},
                                         {"IsCancel", isCancel}}}));
    }

    CAppContext m_app;  // the job's progress texts
    testdb::Scratch m_scratch{GetParam()};
    CZDataSource m_db;
};

TEST_P(StockDocumentTest, SaveTakesBackTheLastPostingDeleteRemovesTheLinesCancelKeepsThem)
{
    // The first posting of the item: stock goes from 0 to 10 pieces worth 100.
    purchaseLine("PI1", 10, 100, 0);
    post(StockJobPurchaseInvoice, StockJobModeSave, "PI1");
    EXPECT_DOUBLE_EQ(stockQty("A1"), 10);
    EXPECT_DOUBLE_EQ(stockAmount("A1"), 100);

    // The form rewrote the document: the posted line is kept as it stood (TransState 1).
    ASSERT_EQ(m_db.Execute("UPDATE KXAPInvoiceSub SET TransState = 1 WHERE DocNo = 'PI1'"), 1);
    // The document now has two lines, the old 10 for 100 and the new 4 for 48. The save takes the
    // old one back and adds the new: 10 - 10 + 4 = 4 pieces and 100 - 100 + 48 = 48. Without the
    // take-back the item would show 14 and 148.
    purchaseLine("PI1", 4, 48, 0);
    post(StockJobPurchaseInvoice, StockJobModeSave, "PI1");
    EXPECT_DOUBLE_EQ(stockQty("A1"), 4);
    EXPECT_DOUBLE_EQ(stockAmount("A1"), 48);
    EXPECT_EQ(lines("KXAPInvoiceSub", "PI1"), 1) << "the old lines go once taken back";

    // The lines are flagged as cancelled before the job runs, and a purchase invoice's cancel must
    // still take them back. A sale order's cancel works on lines that are not flagged.
    ASSERT_EQ(m_db.Execute("UPDATE KXAPInvoiceSub SET IsCancel = 1 WHERE DocNo = 'PI1'"), 1);
    post(StockJobPurchaseInvoice, StockJobModeCancel, "PI1");
    EXPECT_DOUBLE_EQ(stockQty("A1"), 0);
    EXPECT_DOUBLE_EQ(stockAmount("A1"), 0);
    EXPECT_EQ(lines("KXAPInvoiceSub", "PI1"), 1) << "a cancel deletes nothing";

    // Starts from the zero stock the cancel left. The line keeps TransState 0 when the delete is
    // posted, so the delete has to take back a line as it was saved and then remove it.
    purchaseLine("PI2", 6, 60, 0);
    post(StockJobPurchaseInvoice, StockJobModeSave, "PI2");
    EXPECT_DOUBLE_EQ(stockQty("A1"), 6);
    post(StockJobPurchaseInvoice, StockJobModeDelete, "PI2");
    EXPECT_DOUBLE_EQ(stockQty("A1"), 0);
    EXPECT_DOUBLE_EQ(stockAmount("A1"), 0);
    EXPECT_EQ(lines("KXAPInvoiceSub", "PI2"), 0);
}

TEST_P(StockDocumentTest, AWriteThatFailsLeavesTheDocumentAsItWasPosted)
{
    purchaseLine("PI1", 10, 100, 0);
    post(StockJobPurchaseInvoice, StockJobModeSave, "PI1");
    ASSERT_EQ(m_db.Execute("UPDATE KXAPInvoiceSub SET TransState = 1 WHERE DocNo = 'PI1'"), 1);
    // From here a save has both a line to take back and one to post, so a refused write can fall
    // in the middle of the work.
    purchaseLine("PI1", 4, 48, 0);
    // Joins the item's quantity and amount, the number of document lines, the warehouse quantity
    // and the period balance into one text. A partial write in any of these places changes the
    // text.
    const auto figures = [&] {
        return value("SELECT StockQty FROM KXItem WHERE Code = 'A1'") + "|" +
               value("SELECT Amount FROM KXItem WHERE Code = 'A1'") + "|" +
               value("SELECT COUNT(*) FROM KXAPInvoiceSub WHERE DocNo = 'PI1'") + "|" +
               value("SELECT SUM(Qty) FROM KXStkWarehouse WHERE ItemCode = 'A1'") + "|" +
               value("SELECT SUM(EndQty) FROM KXStkPeriodBal WHERE ItemCode = 'A1'");
    };
    const QString before = figures();
    // Every write of the save refused in turn, until the save needs no more writes.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Makes the job's nth write fail. Each failed round must leave the data as it was, since
        // the next round has to meet the same writes in the same order to reach one further.
        m_db.FailNthChange(n);
        CStockJob job(m_db);
        job.JobType = StockJobPurchaseInvoice;
        // Mode is left at its default, which has to act as a save for the quantity to end at 4.
        job.DocNo = "PI1";
        const bool posted = job.PostDocument();
        // The result is read before the failure is switched off, and it is switched off before
        // figures are read or the next round begins.
        const bool refused = m_db.ChangeFailureMet();
        m_db.FailNthChange(0);
        // No write was refused, so the save needed fewer than n writes and went through. A value
        // of n above 3 shows that at least three writes were refused before that, so the loop did
        // test something.
        if (!refused) {
            EXPECT_TRUE(posted);
            EXPECT_GT(n, 3);
            break;
        }
        EXPECT_FALSE(posted);
        // Stops at the first difference, because later rounds would start from changed data.
        ASSERT_EQ(figures(), before);
    }
    EXPECT_DOUBLE_EQ(stockQty("A1"), 4);
}

TEST_P(StockDocumentTest, DeletingACreditNoteClearsTheInvoicesMarkByWhatIsStillCredited)
{
    // Each note credits 3 pieces of a line of 10. Deleting it gives 7 + 3 = 10, all returnable
    // again, so the mark goes and the balance returns to the net debt of 500. With 1 + 3 = 4 the
    // mark goes but the balance stays at 120. In the last case the note's unit does not match the
    // invoice line's, so 0 stays 0 and the mark remains.
    const struct {
        double cnQtyBefore;  // returnable quantity of the invoice line while the note stands
        const char* noteUnit;
        const char* isCreditnote;
        const char* billBalance;
    } cases[] = {
        {7, "EA", "0", "500"},  // the note's 3 come back: 10 of 10 returnable, the debt is whole again
        {1, "EA", "0", "120"},  // 4 of 10 returnable: still partly credited
        {0, "BX", "1", "120"},  // the note drew on another unit: nothing returnable, nothing written
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cnQtyBefore);
        // Rows of earlier cases stay in the database, so each case has its own pair of numbers:
        // IV1 with CN1, IV2 with CN2.
        const QString invoice = QStringLiteral("IV%1").arg(++n);
        const QString note = QStringLiteral("CN%1").arg(n);
        ASSERT_TRUE(testdb::insertRows(m_db, "KXARInvoice",
                                       {{{"DocNo", invoice},
                                         {"DocDate", QDate(2026, 3, 1)},
                                         {"IsCreditnote", 1},
                                         {"BILLBALANCE", 120},
                                         {"NETDEBTAMOUNT", 500}}}));
        // The note is never posted here. CNQty is set to the value it has while the note stands,
        // so the delete below is the first posting.
        ASSERT_TRUE(testdb::insertRows(m_db, "KXARInvoiceSub",
                                       {{{"DocNo", invoice},
                                         {"DocDate", QDate(2026, 3, 1)},
                                         {"ItemCode", "A1"},
                                         {"UnitCode", "EA"},
                                         {"Qty", 10},
                                         {"CNQty", c.cnQtyBefore},
                                         {"SumOfCost", 50},
                                         {"MyType", 4}}}));
        ASSERT_TRUE(testdb::insertRows(m_db, "KXCreditNoteSub",
                                       {{{"DocNo", note},
                                         {"InvoiceNo", invoice},
                                         {"ItemCode", "A1"},
                                         {"UnitCode", c.noteUnit},
                                         {"DocDate", QDate(2026, 3, 6)},
                                         {"DiscQty", 3},
                                         {"SumOfCost", 15},
                                         {"MyType", 5}}}));
        post(StockJobCreditNote, StockJobModeDelete, note);
        EXPECT_EQ(lines("KXCreditNoteSub", note), 0);
        EXPECT_EQ(value("SELECT IsCreditnote FROM KXARInvoice WHERE DocNo = ?", {invoice}), c.isCreditnote);
        EXPECT_DOUBLE_EQ(number("SELECT BILLBALANCE FROM KXARInvoice WHERE DocNo = ?", {invoice}),
                         QString(c.billBalance).toDouble());
    }
}

TEST_P(StockDocumentTest, ATransferMovesBothWarehousesInTheLinesUnitAndItsDeleteUndoesIt)
{
    // Nothing was received into warehouse A beforehand, so the source is expected to go below
    // zero, to -2.
    ASSERT_TRUE(testdb::insertRows(m_db, "KXStkTransfSub",
                                   {{{"DocNo", "TR1"},
                                     {"ItemCode", "C1"},
                                     {"FromWH", "A"},
                                     {"FromShelf", "S1"},
                                     {"ToWH", "B"},
                                     {"ToShelf", "S1"},
                                     {"UnitCode", "CT"},
                                     {"Qty", 2},
                                     {"SumOfCost", 240}}}));
    // A second table also holds rows for the transfer, and the delete has to clear both.
    ASSERT_TRUE(testdb::insertRows(m_db, "KXStkTransfSub3",
                                   {{{"DocNo", "TR1"}, {"ItemCode", "C1"}, {"MyType", 13}, {"Qty", 2}}}));
    const auto warehouse = [&](const char* wh, const char* unit) {
        return value("SELECT Qty FROM KXStkWarehouse WHERE ItemCode = 'C1' AND WHCode = ? AND UnitCode = ?",
                     {wh, unit});
    };
    post(StockJobStockTransfer, StockJobModeSave, "TR1");
    EXPECT_DOUBLE_EQ(warehouse("A", "CT").toDouble(), -2);
    EXPECT_DOUBLE_EQ(warehouse("B", "CT").toDouble(), 2);
    EXPECT_EQ(warehouse("A", "EA"), "<none>") << "the source was booked in another unit than the destination";
    EXPECT_DOUBLE_EQ(stockQty("C1"), 0) << "a transfer leaves the item's total alone";

    post(StockJobStockTransfer, StockJobModeDelete, "TR1");
    // Converted to a number, a row left at 0 and a row that is gone look the same, so either
    // outcome passes.
    EXPECT_DOUBLE_EQ(warehouse("A", "CT").toDouble(), 0);
    EXPECT_DOUBLE_EQ(warehouse("B", "CT").toDouble(), 0);
    EXPECT_EQ(lines("KXStkTransfSub", "TR1"), 0);
    EXPECT_EQ(lines("KXStkTransfSub3", "TR1"), 0);
}

TEST_P(StockDocumentTest, OrderChainsDrawOnTheirSourceAndMoveTheItemsOpenQuantities)
{
    // Quotation Q1 -> reservation RS1 (3), -> sale orders; request RQ1 -> purchase order PO1.
    ASSERT_TRUE(testdb::insertRows(m_db, "KXQuotation", {{{"DocNo", "Q1"}, {"BillStatus", 0}}}));
    ASSERT_TRUE(testdb::insertRows(m_db, "KXQuotationSub",
                                   {{{"DocNo", "Q1"}, {"ItemCode", "A1"}, {"UnitCode", "EA"}, {"RemainQty", 3}}}));
    // RS2 names a quotation that does not exist, to show that its 5 pieces are not added to the
    // reserved quantity.
    ASSERT_TRUE(testdb::insertRows(
        m_db, "KXStkReserveSub",
        {{{"DocNo", "RS1"}, {"QuotationNo", "Q1"}, {"ItemCode", "A1"}, {"UnitCode", "EA"}, {"Qty", 3}},
         {{"DocNo", "RS2"}, {"QuotationNo", "NOPE"}, {"ItemCode", "A1"}, {"UnitCode", "EA"}, {"Qty", 5}}}));
    const auto item = [&](const char* column, const char* code) {
        return number(QStringLiteral("SELECT %1 FROM KXItem WHERE Code = ?").arg(column), {code});
    };
    // The reservation draws 3 of the 3 remaining, which leaves 0 and turns the quotation's
    // BillStatus to 1. Deleting it further down gives the 3 back and reopens the quotation.
    post(StockJobStockReservation, StockJobModeSave, "RS1");
    EXPECT_DOUBLE_EQ(number("SELECT RemainQty FROM KXQuotationSub WHERE DocNo = 'Q1'"), 0);
    EXPECT_EQ(value("SELECT BillStatus FROM KXQuotation WHERE DocNo = 'Q1'"), "1");
    EXPECT_DOUBLE_EQ(item("ReserveQty", "A1"), 3);
    post(StockJobStockReservation, StockJobModeSave, "RS2");
    EXPECT_DOUBLE_EQ(item("ReserveQty", "A1"), 3) << "a line of no quotation reserves nothing";
    post(StockJobStockReservation, StockJobModeDelete, "RS1");
    EXPECT_DOUBLE_EQ(number("SELECT RemainQty FROM KXQuotationSub WHERE DocNo = 'Q1'"), 3);
    EXPECT_EQ(value("SELECT BillStatus FROM KXQuotation WHERE DocNo = 'Q1'"), "0");
    EXPECT_DOUBLE_EQ(item("ReserveQty", "A1"), 0);

    // A reserving order (SOStatus 1) and a plain one; the held line is not posted.
    ASSERT_TRUE(testdb::insertRows(
        m_db, "KXSaleOrderSub",
        {{{"DocNo", "SO1"}, {"ItemCode", "A1"}, {"UnitCode", "EA"}, {"Qty", 2}, {"SOStatus", 1}, {"RemainQty", 2}},
         {{"DocNo", "SO2"}, {"ItemCode", "C1"}, {"UnitCode", "CT"}, {"Qty", 2}, {"SOStatus", 0}, {"RemainQty", 2}},
         {{"DocNo", "SO2"}, {"ItemCode", "C1"}, {"UnitCode", "CT"}, {"Qty", 9}, {"HoldingStatus", 1}}}));
    // RS1 is deleted by now, so the reserved quantity starts from 0 and the 2 expected below come
    // from SO1 alone. Had the held line of SO2 been posted, its 9 cartons would add 108 and
    // RemainOutQty would show 132 instead of 24.
    post(StockJobSaleOrder, StockJobModeSave, "SO1");
    post(StockJobSaleOrder, StockJobModeSave, "SO2");
    EXPECT_DOUBLE_EQ(item("ReserveQty", "A1"), 2);
    EXPECT_DOUBLE_EQ(item("RemainOutQty", "C1"), 24) << "2 cartons of 12 in the stock unit";
    // A sale order's cancel takes back the lines that are not cancelled.
    post(StockJobSaleOrder, StockJobModeCancel, "SO2");
    EXPECT_DOUBLE_EQ(item("RemainOutQty", "C1"), 0);

    // The purchase side follows the same pattern: PO1 uses up the request's 2 cartons and closes
    // it, and the item's incoming quantity rises by 2 * 12 = 24 in its stock unit.
    ASSERT_TRUE(testdb::insertRows(m_db, "KXStkRequest", {{{"DocNo", "RQ1"}}}));
    ASSERT_TRUE(testdb::insertRows(m_db, "KXStkRequestSub",
                                   {{{"DocNo", "RQ1"}, {"ItemCode", "C1"}, {"UnitCode", "CT"}, {"RemainQty", 2}}}));
    ASSERT_TRUE(testdb::insertRows(m_db, "KXPurchaseOrderSub",
                                   {{{"DocNo", "PO1"},
                                     {"StkReqNo", "RQ1"},
                                     {"ItemCode", "C1"},
                                     {"UnitCode", "CT"},
                                     {"Qty", 2},
                                     {"RemainQty", 2}}}));
    post(StockJobPurchaseOrder, StockJobModeSave, "PO1");
    EXPECT_DOUBLE_EQ(number("SELECT RemainQty FROM KXStkRequestSub WHERE DocNo = 'RQ1'"), 0);
    EXPECT_EQ(value("SELECT BillStatus FROM KXStkRequest WHERE DocNo = 'RQ1'"), "1");
    EXPECT_DOUBLE_EQ(item("RemainInQty", "C1"), 24);
    // The delete has to undo both ends: the item's incoming quantity and the status of the request
    // it drew on.
    post(StockJobPurchaseOrder, StockJobModeDelete, "PO1");
    EXPECT_DOUBLE_EQ(item("RemainInQty", "C1"), 0);
    EXPECT_EQ(value("SELECT BillStatus FROM KXStkRequest WHERE DocNo = 'RQ1'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, StockDocumentTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
