// What a sale has left to return and what it is owed, read from the returns themselves:
// a second note cannot take back what the first took, whether or not the stock job has
// run; the till bill is not cancelled while a return of it stands; and the sale's balance
// is its net less every live return, whichever note is saved, deleted or cancelled.

#include "goods_return_fixture.h"
#include "posting/core/cancel_abb_tax_invoice.h"

namespace {

class GoodsReturnReturnableTest : public GoodsReturnTest {
protected:
    // A new note offered what the sale has left, with the quantities given (one per
    // offered line, in line order).
    CGoodsReturnNote offered(const QString& docNo, const QList<double>& quantities = {})
    {
        CGoodsReturnNote note;
        note.DocNo = note.TaxNo = docNo;
        note.DocDate = note.TaxDate = returnDate;
        EXPECT_TRUE(LoadSourceBill(db(), kReturnSourceBill, QLatin1String(kBill), note, settings));
        LoadSourceLines(db(), note, settings);
        for (qsizetype i = 0; i < quantities.size() && size_t(i) < note.Lines.size(); ++i)
            EXPECT_TRUE(SetReturnQty(note, size_t(i), quantities[i], settings)) << docNo.toStdString() << " line " << i;
        return note;
    }
    // Item code and quantity of each line a note is offered.
    static QStringList linesOf(const CGoodsReturnNote& note)
    {
        QStringList lines;
        for (const CGoodsReturnLine& line : note.Lines)
            lines << QStringLiteral("%1|%2").arg(line.ItemCode).arg(line.BillQty);
        return lines;
    }
    QString balance() { return rows("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {kBill}).value(0); }

    CGoodsReturnNote stored(const char* docNo)
    {
        CGoodsReturnNote note;
        EXPECT_TRUE(LoadGoodsReturn(db(), QLatin1String(docNo), note, settings));
        return note;
    }
};

// The stock job does not run in this test: CnQty stays as the till wrote it.
TEST_P(GoodsReturnReturnableTest, ASecondNoteMayTakeOnlyWhatTheFirstLeftBeforeTheStockJobRuns)
{
    CGoodsReturnNote first = offered("CN-T001", {3, 2, 0});
    ASSERT_TRUE(save(first));
    EXPECT_EQ(linesOf(offered("CN-T002")), (QStringList{"P01001|2", "P01004|4"}));

    // Two forms opened on what was left before either saved.
    CGoodsReturnNote second = offered("CN-T002", {2, 1});
    CGoodsReturnNote third = offered("CN-T003", {1, 0});
    ASSERT_TRUE(ConfirmSaveData(db(), second, *detail, settings).ok());
    ASSERT_TRUE(save(second));
    const CGoodsReturnCheck check = ConfirmSaveData(db(), third, *detail, settings);
    EXPECT_EQ(check.Refusal, kReturnQtyOver);
    EXPECT_EQ(check.ItemCode, "P01001");
    // Saved past the check, as a form that checked before the other note was committed:
    // the check under the sale's lock refuses it and nothing is written.
    const QStringList before = snapshot();
    QString error;
    EXPECT_FALSE(SaveGoodsReturn(db(), third, *detail, settings, &error));
    EXPECT_EQ(error, "MSG_CN_QTY_OVER P01001");
    EXPECT_EQ(snapshot(), before);

    // A re-save does not count the note against itself, and may not take more either.
    CGoodsReturnNote again = stored("CN-T001");
    ASSERT_TRUE(SetReturnQty(again, 0, 3, settings));
    EXPECT_TRUE(ConfirmSaveData(db(), again, *detail, settings).ok());
    EXPECT_FALSE(SetReturnQty(again, 0, 4, settings)) << "the second note holds the other 2";
    again.Lines[0].Qty = 4;
    EXPECT_EQ(ConfirmSaveData(db(), again, *detail, settings).Refusal, kReturnQtyOver);

    EXPECT_EQ(rows("SELECT RefLineNumber, SUM(DiscQty) FROM KXCreditNoteSub WHERE InvoiceNo = ?"
                   " GROUP BY RefLineNumber ORDER BY RefLineNumber",
                   {kBill}),
              (QStringList{"0|5.00", "1|2.00", "2|1.00"}));
    EXPECT_EQ(rows("SELECT CnQty FROM KXARInvoiceSub WHERE DocNo = ? ORDER BY LineNumber", {kBill}),
              (QStringList{"5.00", "2.00", "4.00"}))
        << "the stock job did not run";
    EXPECT_EQ(linesOf(offered("CN-T004")), QStringList{"P01004|3"});
}

TEST_P(GoodsReturnReturnableTest, TheTillBillIsNotCancelledWhileAReturnOfItStands)
{
    CGoodsReturnNote note = offered("CN-T001", {1, 0, 0});
    ASSERT_TRUE(save(note));
    const QStringList before = snapshot();
    EXPECT_EQ(CancelAbbTaxInvoice(db(), kBill, {}).outcome, AbbCancelOutcome::HasReturns)
        << "the stock job has not lowered CnQty yet";
    EXPECT_EQ(snapshot(), before);

    // A cancelled return no longer stands.
    ASSERT_TRUE(inTransaction(
        [&](QString* error) { return CancelReturnRows(db(), stored("CN-T001"), *detail, settings, error); }));
    EXPECT_EQ(CancelAbbTaxInvoice(db(), kBill, {}).outcome, AbbCancelOutcome::Cancelled);
}

// 110 -> 100 -> 80; the first saved again keeps 80, the second deleted gives 100, the
// first cancelled 110.
TEST_P(GoodsReturnReturnableTest, TheSalesBalanceIsItsNetLessEveryLiveReturn)
{
    CGoodsReturnNote first = offered("CN-T001", {1, 0, 0});
    ASSERT_TRUE(save(first));
    EXPECT_EQ(balance(), "100.00");
    CGoodsReturnNote second = offered("CN-T002", {2, 0, 0});
    ASSERT_TRUE(save(second));
    EXPECT_EQ(balance(), "80.00");

    CGoodsReturnNote again = stored("CN-T001");
    ASSERT_TRUE(save(again));
    EXPECT_EQ(balance(), "80.00");
    ASSERT_TRUE(inTransaction(
        [&](QString* error) { return DeleteGoodsReturn(db(), stored("CN-T002"), *detail, settings, error); }));
    EXPECT_EQ(balance(), "100.00");
    ASSERT_TRUE(inTransaction(
        [&](QString* error) { return CancelReturnRows(db(), stored("CN-T001"), *detail, settings, error); }));
    EXPECT_EQ(balance(), "110.00");
}

GOODS_RETURN_ENGINES(GoodsReturnReturnableTest);

}  // namespace
