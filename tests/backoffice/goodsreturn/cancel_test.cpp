// Deleting and cancelling a saved goods return: the refusals, what each undoes, and a
// failure at any write changing nothing.

#include "goods_return_fixture.h"
#include "posting/core/document_marks.h"

namespace {

class GoodsReturnCancelTest : public GoodsReturnTest {
protected:
    void SetUp() override
    {
        GoodsReturnTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        settings.MemberMode = 1;
        settings.ValuePerMark1 = 10;
        settings.ValuePerMark2 = 10;
        // What the bill earned: 5 + 2 ordinary points, 4 promotion ones.
        execute("UPDATE KXArInvoice SET SumMarkCount1 = 7, SumMarkCount2 = 4 WHERE DocNo = ?", {kBill});
        execute("DELETE FROM ProcessStock");  // the sample's own requests are not this test's
        beforeCounters = counters();
        note = newNote();
        // Two lines of one sale line, 4 and 1 of the 5 sold: one request each way.
        ASSERT_TRUE(SetReturnQty(note, 0, 4, settings));
        CGoodsReturnLine again = note.Lines[0];
        again.Qty = 1;
        again.Amount = 10;
        note.Lines.push_back(again);
        RecalcTotals(note, settings);
        note.CouponCode = QStringLiteral("RC-T1");
        note.CouponExpireDate = QDate(2027, 1, 11);
        ASSERT_TRUE(ConfirmSaveData(db(), note, *detail, settings).ok());
        ASSERT_TRUE(saveAndPost(note));
        ASSERT_NE(counters(), beforeCounters);
        execute("DELETE FROM ProcessStock");
        saved = snapshot();
    }

    // The note as the form loads it to delete or cancel it.
    CGoodsReturnNote loaded()
    {
        CGoodsReturnNote stored;
        EXPECT_TRUE(LoadGoodsReturn(db(), "CN-T001", stored, settings));
        return stored;
    }

    bool remove(const CGoodsReturnNote& n)
    {
        return inTransaction([&](QString* error) { return DeleteGoodsReturn(db(), n, *detail, settings, error); });
    }
    bool cancel(const CGoodsReturnNote& n)
    {
        return inTransaction([&](QString* error) { return CancelReturnRows(db(), n, *detail, settings, error); });
    }

    // Runs the work with its n-th change refused, for n = 1, 2, ... until it meets no
    // refusal: every refused run must leave the saved note as it was. The refusals met.
    int failuresUntilDone(const std::function<bool()>& work)
    {
        int failures = 0;
        for (int n = 1;; ++n) {
            db().FailNthChange(n);
            const bool done = work();
            if (!db().ChangeFailureMet()) {
                db().FailNthChange(0);
                EXPECT_TRUE(done);
                return failures;
            }
            ++failures;
            EXPECT_FALSE(done) << "change " << n;
            EXPECT_EQ(snapshot(), saved) << "change " << n;
        }
    }

    QStringList saved;
    QString beforeCounters;
    CGoodsReturnNote note;
};

TEST_P(GoodsReturnCancelTest, PostedConfirmedOrCancelledNotesAreNotDeleted)
{
    struct Case {
        std::function<void(CGoodsReturnNote&)> change;
        GoodsReturnRefusal refusal;
        const char* text;
    };
    for (const Case& c : {Case{[](auto& n) { n.DocNo.clear(); }, kReturnNoDocNo, "MESS_ERROR_CREDITNOTE_01"},
                          Case{[](auto& n) { n.IsPostGL = 1; }, kReturnPostedGL, "MSG_CN_POSTED_NO_DELETE"},
                          Case{[](auto& n) { n.IsConfirm = 1; }, kReturnConfirmed, "MSG_CN_CONFIRMED_NO_DELETE"},
                          Case{[](auto& n) { n.IsCancel = 1; }, kReturnCancelled, "MSG_CN_CANCELLED_NO_DELETE"},
                          Case{[](auto&) {}, kReturnOk, ""}}) {
        CGoodsReturnNote n = loaded();
        c.change(n);
        const CGoodsReturnCheck check = ConfirmDeleteData(n);
        EXPECT_EQ(check.Refusal, c.refusal) << c.text;
    }
    // What the form showed may be out of date: the stored flags decide too.
    execute("UPDATE KXCreditNote SET IsConfirm = 1 WHERE DocNo = 'CN-T001'");
    const QStringList confirmed = snapshot();
    EXPECT_FALSE(remove(loaded()));
    EXPECT_EQ(snapshot(), confirmed);
}

TEST_P(GoodsReturnCancelTest, ADeleteRemovesTheNoteAndGivesBackWhatItTook)
{
    ASSERT_TRUE(remove(loaded()));
    for (const char* table : {"KXCreditNote", "KXCreditNoteSub", "KXOutputTax", "KXTrans", "KXTransSub"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocNo = 'CN-T001'").arg(table)), 0) << table;
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXInvCreditNote WHERE CreditNoteNo = 'CN-T001'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code = 'RC-T1'"), 0);
    EXPECT_EQ(rows("SELECT ItemCode, ProcessCase FROM ProcessStock ORDER BY ItemCode"),
              (QStringList{"P01001|3", "P01002|3", "P01004|3"}));
    EXPECT_EQ(counters(), beforeCounters);
    EXPECT_EQ(rows("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {kBill}), QStringList{"110.00"});
    // The stock job gives the sale its quantities back.
    ASSERT_GE(runStockJob(), 0);
    EXPECT_EQ(rows("SELECT CnQty FROM KXARInvoiceSub WHERE DocNo = ? ORDER BY LineNumber", {kBill}),
              (QStringList{"5.00", "2.00", "4.00"}));
    EXPECT_EQ(number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {kBill}), 0);
}

TEST_P(GoodsReturnCancelTest, ACancelKeepsTheRowsMarkedAndReversesTheVoucher)
{
    ASSERT_EQ(ConfirmCancelReturn(db(), "CN-T001").Refusal, kReturnOk);
    const double lines = number("SELECT COUNT(*) FROM KXTransSub WHERE DocNo = 'CN-T001' AND Source = 7");
    ASSERT_TRUE(cancel(loaded()));
    EXPECT_EQ(number("SELECT IsCancel FROM KXCreditNote WHERE DocNo = 'CN-T001'"), 1);
    EXPECT_EQ(number("SELECT BillBalance FROM KXCreditNote WHERE DocNo = 'CN-T001'"), 0);
    EXPECT_EQ(number("SELECT MIN(IsCancel) FROM KXCreditNoteSub WHERE DocNo = 'CN-T001'"), 1);
    EXPECT_EQ(number("SELECT IsCancel FROM KXInvCreditNote WHERE CreditNoteNo = 'CN-T001'"), 1);
    EXPECT_EQ(number("SELECT IsCancel FROM KXOutputTax WHERE DocNo = 'CN-T001'"), 1);
    EXPECT_EQ(number("SELECT IsCancel FROM KXTrans WHERE DocNo = 'CN-T001' AND Source = 7"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXTransSub WHERE DocNo = 'CN-T001' AND Source = 7"), 2 * lines);
    EXPECT_EQ(number("SELECT CouponStatus FROM KXCoupon WHERE Code = 'RC-T1'"), 2);
    EXPECT_EQ(rows("SELECT ItemCode, ProcessCase FROM ProcessStock ORDER BY ItemCode"),
              (QStringList{"P01001|3", "P01002|3", "P01004|3"}));
    EXPECT_EQ(counters(), beforeCounters);
    EXPECT_EQ(rows("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {kBill}), QStringList{"110.00"});
    ASSERT_GE(runStockJob(), 0);
    EXPECT_EQ(number("SELECT SUM(CnQty) FROM KXARInvoiceSub WHERE DocNo = ?", {kBill}), 11);

    execute("UPDATE KXTrans SET IsConfirm = 1 WHERE DocNo = 'CN-T001'");
    const CGoodsReturnCheck refused = ConfirmCancelReturn(db(), "CN-T001");
    EXPECT_EQ(refused.Refusal, kReturnVoucherConfirmed);
}

// Two forms show the note; each cancels it as the form does, the header marked and the rows
// following in one transaction. The second is refused and changes nothing: the member's
// points and the voucher are given back once.
TEST_P(GoodsReturnCancelTest, ASecondCancelFromAFormOpenedBeforeTheFirstIsRefused)
{
    const CGoodsReturnNote first = loaded();
    const CGoodsReturnNote second = loaded();
    const auto cancelAsTheForm = [&](const CGoodsReturnNote& shown, QString* why) {
        CZTransaction transaction(db());
        if (!transaction.StartTransaction())
            return false;
        if (MarkDocumentCancelled(db(), QStringLiteral("KXCreditNote"), shown.DocNo, why) > 0 &&
            CancelReturnRows(db(), shown, *detail, settings, why))
            return transaction.Commit();
        transaction.Abort();
        return false;
    };
    QString why;
    ASSERT_TRUE(cancelAsTheForm(first, &why)) << why.toStdString();
    const QStringList once = snapshot();
    EXPECT_EQ(counters(), beforeCounters);
    EXPECT_FALSE(cancelAsTheForm(second, &why));
    EXPECT_EQ(why, "MSG_CN_CANCELLED_NO_CANCEL");
    EXPECT_EQ(snapshot(), once);
}

TEST_P(GoodsReturnCancelTest, AFailedDeleteChangesNothing)
{
    EXPECT_GT(failuresUntilDone([&] { return remove(loaded()); }), 8);
}

TEST_P(GoodsReturnCancelTest, AFailedCancelChangesNothing)
{
    EXPECT_GT(failuresUntilDone([&] { return cancel(loaded()); }), 8);
}

GOODS_RETURN_ENGINES(GoodsReturnCancelTest);

}  // namespace
