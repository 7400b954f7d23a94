// The till's goods returns posted by their Conditions, with the item lines by
// accounting group, and the wait for the stock job.

#include <functional>

#include "framework/core/app_context.h"
#include "platform/core/typed_number.h"
#include "gl_pos_fixture.h"

namespace {

using gltest::GLPosFixture;

class GLPosReturnsTest : public GLPosFixture {
public:
    void SetUp() override
    {
        GLPosFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Balanced: the sales before the discount and the tax against the discount and the
        // net (or the coupon), the cost against the stock, both by group.
        addFormat("POSCN", "GL7",
                  {{13, 0, "4300"},  // discount and tax balance
                   {2, 1, "4200"},   // discount
                   {4, 0, "2100"},   // tax
                   {5, 1, "1140"},   // net, without a coupon
                   {12, 1, "2190"},  // coupon
                   {10, 0, ""},      // cost by group
                   {11, 1, ""}});    // stock by group
    }

    CGLPostResult postSingle(const char* docNo, CGLStartWaiter& waiter)
    {
        renewEngine();
        engine().SetStartWaiter(&waiter);
        engine().DocNo = engine().VoucherDocNo = QString::fromLatin1(docNo);
        engine().Source = 7;
        return engine().PostPosReturns();
    }

    void setReturn(const char* column, const QVariant& value)
    {
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE KXCreditNote SET %1 = ?").arg(QLatin1String(column)), {value}), 0);
    }
};

const QStringList kReturnVoucher{
    "H R1 GL7 7 184.00 224.00 1.00",      "L R1 GL7 7 #1 4300 Dr 110.00/110.00", "L R1 GL7 7 #2 4200 Cr 10.00/10.00",
    "L R1 GL7 7 #3 2100 Dr 7.00/7.00",    "L R1 GL7 7 #4 1140 Cr 107.00/107.00", "L R1 GL7 7 #8 5110 Dr 42.00/70.00",
    "L R1 GL7 7 #10 5120 Dr 25.00/37.00", "L R1 GL7 7 #14 1510 Cr 42.00/70.00",  "L R1 GL7 7 #16 1520 Cr 25.00/37.00"};

QStringList replaced(QStringList lines, const QStringList& from, const QStringList& to)
{
    for (const QString& line : from)
        lines.removeAll(line);
    lines += to;
    // Keep the dump's order: header first, then lines by number.
    const auto position = [](const QString& line) {
        return line.startsWith('H') ? -1 : line.section(' ', 4, 4).mid(1).toInt();
    };
    std::sort(lines.begin(), lines.end(),
              [&position](const QString& a, const QString& b) { return position(a) < position(b); });
    return lines;
}

struct ReturnCase {
    const char* name;
    std::function<void(GLPosReturnsTest&)> arrange;
    QStringList expected;
};

TEST_P(GLPosReturnsTest, ConditionsOfAReturn)
{
    const QString header = QStringLiteral("H R1 GL7 7 %1 %2 1.00");
    // The whole discount and the balance of discount and tax that takes it.
    const QStringList wholeDiscount{"L R1 GL7 7 #1 4300 Dr 110.70/110.70", "L R1 GL7 7 #2 4200 Cr 10.70/10.70"};
    const QStringList discountLessTax{kReturnVoucher[1], kReturnVoucher[2]};
    const std::vector<ReturnCase> cases{
        {"without a coupon: the net line; tax-included discount less its tax; groups in code order",
         [](GLPosReturnsTest&) {}, kReturnVoucher},
        {"with a coupon: the coupon line instead of the net line",
         [](GLPosReturnsTest& t) {
             t.setReturn("CouponCode", "CP1");
             t.setReturn("CouponAmount", 107);
         },
         replaced(kReturnVoucher, {"L R1 GL7 7 #4 1140 Cr 107.00/107.00"}, {"L R1 GL7 7 #5 2190 Cr 107.00/107.00"})},
        {"InventoryMethod 0: no cost lines, the numbers stay",
         [](GLPosReturnsTest& t) { t.company.InventoryMethod = 0; },
         QStringList{header.arg("117.00", "117.00")} + kReturnVoucher.mid(1, 4)},
        {"TaxType 0: the whole discount; the total is after it",
         [](GLPosReturnsTest& t) {
             t.setReturn("TaxType", 0);
             t.setReturn("SumOfTotalTax", 107);
         },
         replaced(kReturnVoucher, QStringList{kReturnVoucher[0]} + discountLessTax,
                  QStringList{header.arg("184.70", "224.70")} + wholeDiscount)},
        {"TaxType 1 without a tax number: the whole discount",
         [](GLPosReturnsTest& t) { t.setReturn("TaxNo", QVariant()); },
         replaced(kReturnVoucher, QStringList{kReturnVoucher[0]} + discountLessTax,
                  QStringList{header.arg("184.70", "224.70")} + wholeDiscount)},
        {"exempt and zero-rated sums count when the company says so",
         [](GLPosReturnsTest& t) {
             t.company.ExceptTax = 1;
             t.company.ZeroTaxRate = 1;
             t.setReturn("NetDebtAmount", 115);
         },
         replaced(kReturnVoucher,
                  {kReturnVoucher[0], "L R1 GL7 7 #1 4300 Dr 110.00/110.00", "L R1 GL7 7 #4 1140 Cr 107.00/107.00"},
                  {header.arg("192.00", "232.00"), "L R1 GL7 7 #1 4300 Dr 118.00/118.00",
                   "L R1 GL7 7 #4 1140 Cr 115.00/115.00"})},
        {"amounts of 1e12 go through whole",
         [](GLPosReturnsTest& t) {
             t.setReturn("NetDebtAmount", 1e12);
             t.setReturn("SumOfTotalTax", 1000000000010.70);
         },
         replaced(kReturnVoucher,
                  {kReturnVoucher[0], "L R1 GL7 7 #1 4300 Dr 110.00/110.00", "L R1 GL7 7 #4 1140 Cr 107.00/107.00"},
                  {header.arg("1000000000077.00", "1000000000117.00"),
                   "L R1 GL7 7 #1 4300 Dr 1000000000003.00/1000000000003.00",
                   "L R1 GL7 7 #4 1140 Cr 1000000000000.00/1000000000000.00"})},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"KXTrans", "KXTransSub", "KXCreditNote", "KXCreditNoteSub"})
            ASSERT_GE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), 0);
        company.InventoryMethod = 1;
        company.ExceptTax = company.ZeroTaxRate = 0;
        addReturn("R1");
        c.arrange(*this);
        CGLStartScriptedWaiter waiter;
        const CGLPostResult result = postSingle("R1", waiter);
        EXPECT_EQ(result.posted, 1) << result.firstError.toStdString();
        EXPECT_EQ(gltest::joined(vouchers()), gltest::joined(c.expected));
    }
}

// The wait for the stock job: a marked note posts at once, a note marked during the
// wait posts then, and one never marked (or whose wait was cancelled) is not posted.
// A range never waits.
TEST_P(GLPosReturnsTest, WaitForTheStockJob)
{
    addReturn("R1");
    struct WaitCase {
        const char* name;
        int mark;  // GLStartPosting before the post
        std::function<bool(int look)> script;
        int pauses;
        int posted;
        GLSkipReason reason;
    };
    const std::vector<WaitCase> cases{
        {"marked already: no pause", 1, {}, 0, 1, GLSkipReason::NotMarked},
        {"never marked: 60 looks, not posted", 0, {}, 59, 0, GLSkipReason::NotMarked},
        {"marked before the third look", 0,
         [this](int look) {
             if (look == 3)
                 setReturn("GLStartPosting", 1);
             return true;
         },
         2, 1, GLSkipReason::NotMarked},
        {"cancelled at the second look", 0, [](int look) { return look != 2; }, 1, 0, GLSkipReason::WaitCancelled},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(db.Execute("DELETE FROM KXTrans"), 0);
        setReturn("GLStartPosting", c.mark);
        CGLStartScriptedWaiter waiter(c.script);
        const CGLPostResult result = postSingle("R1", waiter);
        EXPECT_EQ(waiter.pauses(), c.pauses);
        EXPECT_EQ(result.posted, c.posted);
        EXPECT_EQ(result.skipped, 1 - c.posted);
        if (c.posted == 0) {
            EXPECT_EQ(result.SkipCount(c.reason), 1);
            EXPECT_EQ(CountRecords(db, "SELECT * FROM KXTrans"), 0);
        }
    }
    setReturn("GLStartPosting", 0);
    CGLStartScriptedWaiter waiter;
    renewEngine();
    engine().SetStartWaiter(&waiter);
    engine().IsRange = 1;
    engine().DateFrom = engine().DateTo = QDate(2026, 1, 10);
    engine().Source = 7;
    EXPECT_EQ(engine().PostPosReturns().posted, 1);
    EXPECT_EQ(waiter.pauses(), 0);
}

// A write refused anywhere in a return's voucher (group rows included) leaves the old
// voucher whole.
TEST_P(GLPosReturnsTest, ARefusedWriteKeepsTheReturnsVoucher)
{
    addReturn("R1");
    CGLStartScriptedWaiter waiter;
    ASSERT_EQ(postSingle("R1", waiter).posted, 1);
    ASSERT_GE(db.Execute("UPDATE KXCreditNoteSub SET SumOfCost = SumOfCost + 1"), 0);
    int write = 1;
    for (;; ++write) {
        SCOPED_TRACE(write);
        db.FailNthChange(write);
        const CGLPostResult result = postSingle("R1", waiter);
        if (!db.ChangeFailureMet())
            break;
        EXPECT_EQ(result.failed, 1);
        EXPECT_EQ(vouchers(), kReturnVoucher);
    }
    db.FailNthChange(0);
    // Deletes, the rows of each column list in one statement (format rows and group rows), header.
    EXPECT_EQ(write, 2 + 2 + 1 + 1);
    EXPECT_NE(vouchers(), kReturnVoucher);
}

// A stored figure no amount can be fails the note, named, and writes no voucher of "inf".
TEST_P(GLPosReturnsTest, AnAmountThatCannotBeStoredFailsTheNoteNamingIt)
{
    addReturn("R1");
    // Only SQLite keeps such a figure; PostgreSQL's columns refuse it at the write.
    if (db.Execute("UPDATE KXCreditNote SET NetDebtAmount = ?", {1e308}) < 1)
        GTEST_SKIP() << "the engine refuses the figure";
    CGLStartScriptedWaiter waiter;
    const CGLPostResult result = postSingle("R1", waiter);
    EXPECT_EQ(result.posted, 0);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.firstError, "R1: " + AppText("MSG_GL_AMOUNT_NOT_STORABLE").arg(LargestTypedFigure(App().companyConfig.AmountPoint)));
    EXPECT_TRUE(vouchers().isEmpty());
}

// The stock job's wake ends a pause at once.
TEST(GLStartWake, AWakeEndsTheWait)
{
    const std::uint64_t seen = GLStartWakeCount();
    WakeGLStartWaiters();
    EXPECT_TRUE(WaitForGLStartWake(seen, 60000));
    EXPECT_NE(GLStartWakeCount(), seen);
}

// PostGL runs the routine of its index; an index outside the table posts nothing.
TEST_P(GLPosReturnsTest, PostGLByIndex)
{
    addReturn("R1");
    CGLStartScriptedWaiter waiter;
    renewEngine();
    engine().SetStartWaiter(&waiter);
    engine().DocNo = engine().VoucherDocNo = QStringLiteral("R1");
    engine().Source = 7;
    for (int index : {-1, 30, 35}) {
        engine().GLDocType = index;
        const CGLPostResult result = engine().PostGL();
        EXPECT_EQ(result.posted + result.skipped + result.failed, 0) << index;
    }
    // Another index runs its own routine, which finds no such document in its table.
    engine().GLDocType = 0;
    const CGLPostResult other = engine().PostGL();
    EXPECT_EQ(other.posted + other.skipped + other.failed, 0);
    engine().GLDocType = 7;
    EXPECT_EQ(engine().PostGL().posted, 1);
    EXPECT_EQ(vouchers(), kReturnVoucher);
}

GL_INSTANTIATE(GLPosReturnsTest);

}  // namespace
