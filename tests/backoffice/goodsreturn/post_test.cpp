// Posting a saved goods return (the second transaction) with the stock job on its own
// connection: the wait for its mark, the voucher, the sale's returned state, and what
// happens without the job or when the posting fails.

#include "goods_return_fixture.h"
#include "posting/gl/gl_repost.h"

namespace {

class GoodsReturnPostTest : public GoodsReturnTest {
protected:
    // Counts voucher headers rather than testing for one, so a voucher written twice fails a check
    // for 1 just as a missing one does.
    double vouchers(const QString& docNo = QStringLiteral("CN-T001"))
    {
        return number("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ? AND Source = 7", {docNo});
    }
};

TEST_P(GoodsReturnPostTest, TheVoucherIsWrittenOnceTheStockJobHasMarkedTheNote)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(SetReturnQty(note, 0, 2, settings));
    // Dropping the other lines leaves them on the sale for the second note. Cutting the vector
    // does not touch the totals, so they must be worked out again before the save.
    note.Lines.resize(1);
    RecalcTotals(note, settings);
    ASSERT_TRUE(save(note));
    int marked = 0;
    // The script is called at each pause with the number of the look to come, and true lets the
    // wait go on. The job thus marks the note just before the third look, which makes two pauses,
    // as none comes before the first look.
    CGLStartScriptedWaiter waiter([&](int look) {
        // The job comes round while the save waits.
        if (look == 3)
            marked += runStockJob(1);
        return true;
    });
    ASSERT_EQ(PostReturnGL(db(), note, *detail, waiter), kReturnPosted);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(waiter.pauses(), 2);
    EXPECT_EQ(vouchers(), 1);
    // The voucher must have lines before their balance means anything: without any there would be
    // no debit or credit to compare.
    EXPECT_GT(number("SELECT COUNT(*) FROM KXTransSub WHERE DocNo = 'CN-T001' AND Source = 7"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE DocNo = 'CN-T001' AND Source = 7"),
                     0);
    EXPECT_EQ(rows("SELECT LineNumber, CnQty FROM KXARInvoiceSub WHERE DocNo = ? ORDER BY LineNumber", {kBill}),
              (QStringList{"0|3.00", "1|2.00", "2|4.00"}));
    EXPECT_EQ(number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {kBill}), 0) << "lines are left";

    // This note is offered the remaining 3, 2 and 4 and takes them all, so the sale turns to
    // returned in full and can no longer be loaded as a source.
    CGoodsReturnNote rest = newNote(QStringLiteral("CN-T002"));
    ASSERT_TRUE(saveAndPost(rest));
    EXPECT_EQ(number("SELECT SUM(CnQty) FROM KXARInvoiceSub WHERE DocNo = ?", {kBill}), 0);
    EXPECT_EQ(number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {kBill}), 1) << "returned in full";
    CGoodsReturnNote again;
    EXPECT_FALSE(LoadSourceBill(db(), kReturnSourceBill, kBill, again, settings));
}

TEST_P(GoodsReturnPostTest, WithoutTheStockJobNothingIsPostedUntilTheRepostCommand)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(save(note));
    CGLStartScriptedWaiter waiter;
    const GoodsReturnPost result = PostReturnGL(db(), note, *detail, waiter);
    EXPECT_EQ(result, kReturnNotMarked);
    // The looks run out with no mark found. Pauses fall only between looks, hence one fewer, and
    // none is spent after the last.
    EXPECT_EQ(waiter.pauses(), kReturnMarkLooks - 1);
    EXPECT_EQ(GoodsReturnPostText(result), "MSG_CN_NOT_MARKED");
    EXPECT_EQ(vouchers(), 0) << "no voucher without the job's costs";

    // Returning false gives up at the first pause, which still counts as one. The result differs
    // from running out of looks, but neither writes a voucher.
    CGLStartScriptedWaiter cancelling([](int) { return false; });
    EXPECT_EQ(PostReturnGL(db(), note, *detail, cancelling), kReturnWaitCancelled);
    EXPECT_EQ(cancelling.pauses(), 1);
    EXPECT_EQ(vouchers(), 0);

    // The note must be marked before the repost, which then writes the voucher that the two
    // earlier attempts left out.
    ASSERT_EQ(runStockJob(), 1);
    CRepostSelection selection;
    selection.DateFrom = returnDate;
    selection.DateTo = returnDate;
    selection.DocNo = QStringLiteral("CN-T001");
    const CGLPostResult reposted = RepostReturns(db(), app.companyConfig, selection, false, nullptr);
    EXPECT_EQ(reposted.posted, 1) << reposted.firstError.toStdString();
    EXPECT_EQ(vouchers(), 1);
}

TEST_P(GoodsReturnPostTest, AFailedPostingLeavesTheNoteWithoutAVoucher)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(save(note));
    ASSERT_EQ(runStockJob(), 1);
    // 7 is neither of the values 0 and 1 checked elsewhere here, so the 1 at the end can only have
    // been written by the post. It is set before the snapshot, which every failed try is compared
    // with.
    execute("UPDATE KXArInvoice SET IsCreditnote = 7 WHERE DocNo = ?", {kBill});
    const QStringList saved = snapshot();
    int failures = 0;
    // Each round makes a later write fail: the first, then the second, and so on. When n exceeds
    // the writes a post makes, no failure is met, the post succeeds and the loop ends.
    for (int n = 1;; ++n) {
        CGLStartScriptedWaiter waiter;
        db().FailNthChange(n);
        const GoodsReturnPost result = PostReturnGL(db(), note, *detail, waiter);
        if (!db().ChangeFailureMet()) {
            db().FailNthChange(0);
            EXPECT_EQ(result, kReturnPosted);
            break;
        }
        ++failures;
        EXPECT_EQ(result, kReturnPostFailed) << "change " << n;
        EXPECT_EQ(snapshot(), saved) << "change " << n;
    }
    // More than one failure means that some tries broke off after an earlier write had gone
    // through, so the snapshot checks covered undoing work and not just a refused first write.
    EXPECT_GT(failures, 1);
    EXPECT_EQ(vouchers(), 1);
    EXPECT_EQ(number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {kBill}), 1);
}

TEST_P(GoodsReturnPostTest, AVoucherKeyedByHandIsWrittenWithTheNote)
{
    CGoodsReturnNote note = newNote();
    detail->ManualGL = 1;
    // The two lines balance at 110 debit and 110 credit. ManualGL and the lines are set before the
    // save because the save itself writes this voucher, as the count right after it shows.
    detail->AddGLLine("1105", "hand", {}, {}, {}, 110, 0, 0);
    detail->AddGLLine("4101", "hand", {}, {}, {}, 0, 110, 1);
    ASSERT_TRUE(save(note));
    EXPECT_EQ(vouchers(), 1);
    EXPECT_EQ(number("SELECT GLTransData FROM KXCreditNote WHERE DocNo = 'CN-T001'"), 1);
    CGLStartScriptedWaiter waiter;
    // The stock job has not run, so zero pauses shows that the post does not look for its mark
    // when the voucher was keyed by hand. The count of pauses would otherwise be above zero.
    EXPECT_EQ(PostReturnGL(db(), note, *detail, waiter), kReturnPosted);
    EXPECT_EQ(waiter.pauses(), 0) << "nothing to wait for";
}

// A save and a post whose first write the server refused as a deadlock run again and
// answer success with no reason left from the try that was refused.
TEST_P(GoodsReturnPostTest, ASaveAndAPostDoneOnASecondTryAnswerNoReason)
{
    CGoodsReturnNote note = newNote();
    QString error;
    db().FailNthChangeAsConflict(1);
    ASSERT_TRUE(SaveGoodsReturn(db(), note, *detail, settings, &error)) << error.toStdString();
    // Without this check the test would pass even if the conflict never struck and the save simply
    // succeeded at once.
    EXPECT_TRUE(db().ChangeFailureMet());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // The job marks the note at the first pause. It writes through its own connection, so its
    // changes do not use up the conflict set on db().
    CGLStartScriptedWaiter waiter([this](int) { return runStockJob(1) >= 0; });
    // The wait only reads: the first write is the post's own, in its unit.
    db().FailNthChangeAsConflict(1);
    EXPECT_EQ(PostReturnGL(db(), note, *detail, waiter, kReturnMarkLooks, &error), kReturnPosted);
    EXPECT_TRUE(db().ChangeFailureMet());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(vouchers(), 1);
}

GOODS_RETURN_ENGINES(GoodsReturnPostTest);

}  // namespace
