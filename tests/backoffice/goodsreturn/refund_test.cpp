// The refund of a goods return: cash or a return coupon, the coupon row a save, a second
// save and a changed code leave, a coupon a bill has spent, and the refund dialog's pay
// amount.

#include "goods_return_fixture.h"

namespace {

class GoodsReturnRefundTest : public GoodsReturnTest {
protected:
    double coupons() { return number("SELECT COUNT(*) FROM KXCoupon"); }
};

TEST_P(GoodsReturnRefundTest, CashLeavesNoCouponRow)
{
    const double before = coupons();
    CGoodsReturnNote note = newNote();
    note.RefundType = kRefundCash;
    ASSERT_TRUE(ConfirmSaveData(db(), note, *detail, settings).ok());
    ASSERT_TRUE(save(note));
    EXPECT_EQ(coupons(), before);
    CGoodsReturnNote loaded;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings));
    EXPECT_EQ(loaded.RefundType, kRefundCash);
    EXPECT_EQ(number("SELECT CouponAmount FROM KXCreditNote WHERE DocNo = 'CN-T001'"), 0);
}

TEST_P(GoodsReturnRefundTest, ACouponIsWrittenOnceWithTheLastSavesAmountAndReadBack)
{
    EXPECT_EQ(ReturnCouponExpiry(QDate(2026, 3, 1), 30), QDate(2026, 3, 31));
    const double before = coupons();
    CGoodsReturnNote note = newNote();
    note.RefundType = kRefundCoupon;
    note.CouponCode = NextReturnCouponCode(db(), note.DocDate, YearCommon);
    note.CouponNo = NextReturnCouponNo(db(), note.DocDate, YearCommon);
    ASSERT_FALSE(note.CouponCode.isEmpty());
    ASSERT_FALSE(note.CouponNo.isEmpty());
    note.CouponType = QStringLiteral("0");
    note.CouponExpireDate = ReturnCouponExpiry(note.DocDate, 30);
    ASSERT_TRUE(save(note));
    ASSERT_TRUE(SetReturnQty(note, 0, 1, settings));
    ASSERT_TRUE(save(note));
    EXPECT_EQ(coupons(), before + 1);
    EXPECT_EQ(rows("SELECT CouponVal, CouponStatus, CouponType, StartNo, StopNo FROM KXCoupon WHERE Code = ?",
                   {note.CouponCode}),
              QStringList{"70.00|0|0|" + note.CouponNo + "|"});
    EXPECT_NE(NextReturnCouponCode(db(), note.DocDate, YearCommon), note.CouponCode);

    CGoodsReturnNote loaded;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings));
    EXPECT_EQ(loaded.RefundType, kRefundCoupon);
    EXPECT_EQ(loaded.CouponCode, note.CouponCode);
    EXPECT_EQ(loaded.CouponNo, note.CouponNo);
    EXPECT_EQ(loaded.CouponExpireDate, QDate(2027, 1, 11));
    EXPECT_DOUBLE_EQ(loaded.CouponAmount, 70);
}

TEST_P(GoodsReturnRefundTest, AnotherCouponsCodeIsRefusedAndAChangedCodeReplacesTheNotesOwn)
{
    ASSERT_TRUE(testdb::insertRows(db(), "KXCoupon", {{{"Code", "GIFT-1"}, {"CouponType", 1}, {"CouponVal", 500}}}));
    CGoodsReturnNote note = newNote();
    note.CouponCode = QStringLiteral("RC-T1");
    ASSERT_TRUE(save(note));
    note.CouponCode = QStringLiteral("gift-1");
    EXPECT_EQ(ConfirmSaveData(db(), note, *detail, settings).Refusal, kReturnCouponTaken);
    QString error;
    EXPECT_FALSE(SaveGoodsReturn(db(), note, *detail, settings, &error)) << "the save itself refuses it too";
    EXPECT_EQ(rows("SELECT CouponVal FROM KXCoupon WHERE Code = 'GIFT-1'"), QStringList{"500.00"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code = 'RC-T1'"), 1);

    note.CouponCode = QStringLiteral("RC-T2");
    ASSERT_TRUE(save(note));
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code IN ('RC-T1', 'RC-T2')"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code = 'RC-T2'"), 1);
    note.CouponCode.clear();
    ASSERT_TRUE(save(note));
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code = 'RC-T2'"), 0) << "now refunded in cash";
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code = 'GIFT-1'"), 1);
}

// A bill took the note's return coupon as payment: the note is neither cancelled nor
// deleted, naming the bill, nor given another refund; saved again as it is, the coupon
// stays spent. Once the bill is cancelled the note may go.
TEST_P(GoodsReturnRefundTest, ASpentCouponsNoteStandsAndItsCouponStaysSpent)
{
    CGoodsReturnNote note = newNote();
    note.RefundType = kRefundCoupon;
    note.CouponCode = QStringLiteral("RC-S1");
    note.CouponNo = QStringLiteral("000001");
    note.CouponType = QStringLiteral("0");
    note.CouponExpireDate = ReturnCouponExpiry(note.DocDate, 30);
    ASSERT_TRUE(save(note));
    // The till's save of a bill paid by the coupon.
    ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice",
                                   {{{"DocNo", "GRB0009"}, {"DocDate", returnDate}, {"PosStatus", 1}, {"IsCancel", 0},
                                     {"NetDebtAmount", 110}, {"CoupongAmount", 110}}}));
    ASSERT_TRUE(testdb::insertRows(db(), "KXCouponReceive",
                                   {{{"DocNo", "GRB0009"}, {"CouponCode", "RC-S1"}, {"CouponNo", "000001"},
                                     {"CouponType", 0}, {"CouponVal", 110}, {"LineNumber", 0}}}));
    execute("UPDATE KXCoupon SET CouponStatus = 1 WHERE Code = 'RC-S1'");

    CGoodsReturnNote again;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", again, settings));
    ASSERT_TRUE(save(again));
    EXPECT_EQ(number("SELECT CouponStatus FROM KXCoupon WHERE Code = 'RC-S1'"), 1) << "saved again, still spent";
    const QStringList saved = snapshot();

    CGoodsReturnNote changed = again;
    ASSERT_TRUE(SetReturnQty(changed, 0, 1, settings));
    changed.CouponAmount = changed.SumofDiffAmount;
    QString error;
    EXPECT_FALSE(SaveGoodsReturn(db(), changed, *detail, settings, &error));
    EXPECT_EQ(error, "MSG_CN_COUPON_SPENT GRB0009");
    const CGoodsReturnCheck cancel = ConfirmCancelReturn(db(), "CN-T001");
    EXPECT_EQ(cancel.Refusal, kReturnCouponSpent);
    EXPECT_EQ(GoodsReturnRefusalText(cancel), "MSG_CN_COUPON_SPENT GRB0009");
    EXPECT_FALSE(inTransaction([&](QString* why) { return CancelReturnRows(db(), again, *detail, settings, why); }));
    EXPECT_FALSE(inTransaction([&](QString* why) {
        const bool deleted = DeleteGoodsReturn(db(), again, *detail, settings, why);
        error = *why;
        return deleted;
    }));
    EXPECT_EQ(error, "MSG_CN_COUPON_SPENT GRB0009");
    EXPECT_EQ(snapshot(), saved);

    execute("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'GRB0009'");
    EXPECT_TRUE(ConfirmCancelReturn(db(), "CN-T001").ok());
    EXPECT_TRUE(inTransaction([&](QString* why) { return DeleteGoodsReturn(db(), again, *detail, settings, why); }));
}

TEST_P(GoodsReturnRefundTest, ThePayAmountFollowsADiscountButNotBeyondWhatTheSaleHasOpen)
{
    // The sale's net is 110; an earlier live note, typed with the sale's tax number, gave
    // back 100 of it; the note being changed does not count against itself.
    ASSERT_TRUE(testdb::insertRows(
        db(), "KXCreditNote",
        {{{"DocNo", "E1"}, {"PosDocNo", "TIN-1"}, {"NetDebtAmount", 100}, {"DiscountAmount", 0}, {"IsPos", 1}},
         {{"DocNo", "E2"}, {"PosDocNo", kBill}, {"NetDebtAmount", 10}, {"DiscountAmount", 0}, {"IsPos", 1}}}));
    ASSERT_TRUE(testdb::insertRows(db(), "KXInvCreditNote",
                                   {{{"CreditNoteNo", "E1"}, {"InvoiceNo", kBill}, {"IsCancel", 0}},
                                    {{"CreditNoteNo", "E2"}, {"InvoiceNo", kBill}, {"IsCancel", 0}}}));
    struct Case {
        double net, discount, limit, pay;
    };
    for (const Case& c : {Case{60, 5, 5, 60},   // the discount as it was: nothing changes
                          Case{8, 3, 5, 5},     // 8 - 3, within the 10 open
                          Case{60, 2, 5, 55},   // 58 is beyond the 10 open: net less the limit
                          Case{60, 9, 5, 60}})  // above the limit: back to it, so as it was
        EXPECT_DOUBLE_EQ(RefundPayAmount(db(), kBill, QStringLiteral("E2"), c.net, c.discount, c.limit, 2), c.pay)
            << c.net << " " << c.discount << " " << c.limit;
}

GOODS_RETURN_ENGINES(GoodsReturnRefundTest);

}  // namespace
