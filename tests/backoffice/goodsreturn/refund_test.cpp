// The refund of a goods return: cash or a return coupon, the coupon row a save, a second
// save and a changed code leave, and the refund dialog's pay amount.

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

TEST_P(GoodsReturnRefundTest, ThePayAmountFollowsADiscountButNotBeyondWhatTheSaleHasOpen)
{
    // The sale's net is 110; an earlier live note gave back 100 of it.
    ASSERT_TRUE(testdb::insertRows(
        db(), "KXCreditNote",
        {{{"DocNo", "E1"}, {"PosDocNo", kBill}, {"NetDebtAmount", 100}, {"DiscountAmount", 0}, {"IsPos", 1}}}));
    struct Case {
        double net, discount, limit, pay;
    };
    for (const Case& c : {Case{60, 5, 5, 60},   // the discount as it was: nothing changes
                          Case{8, 3, 5, 5},     // 8 - 3, within the 10 open
                          Case{60, 2, 5, 55},   // 58 is beyond the 10 open: net less the limit
                          Case{60, 9, 5, 60}})  // above the limit: back to it, so as it was
        EXPECT_DOUBLE_EQ(RefundPayAmount(db(), kBill, c.net, c.discount, c.limit, 2), c.pay)
            << c.net << " " << c.discount << " " << c.limit;
}

GOODS_RETURN_ENGINES(GoodsReturnRefundTest);

}  // namespace
