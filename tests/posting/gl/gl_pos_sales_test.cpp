// The till's sale bills posted by their Conditions, and the rows by item accounting
// group that every document type shares.

#include <functional>
#include <thread>

#include "gl_pos_fixture.h"
#include "support/key_texts.h"

namespace {

using gltest::GLPosFixture;

class GLPosSalesTest : public GLPosFixture {
public:
    void SetUp() override
    {
        GLPosFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Balanced: the money and the discount against the items and the tax, the
        // customer's debt against the item lines by group, the cost against the stock.
        addFormat("POS", "GL6",
                  {{5, 0, "1000"},   // cash
                   {8, 0, "1999"},   // bank transfer: the bank book's account instead
                   {17, 1, ""},      // item lines on the groups' revenue accounts
                   {2, 1, "2100"},   // tax
                   {18, 0, "4200"},  // discount less its tax
                   {16, 1, "4000"},  // items less their tax
                   {10, 0, "1300"},  // net on the customer's account
                   {21, 0, ""},      // cost by group
                   {22, 1, ""}});    // stock by group
    }

    CGLPostResult postBill(const char* docNo)
    {
        renewEngine();
        engine().DocNo = engine().VoucherDocNo = QString::fromLatin1(docNo);
        engine().Source = 6;
        return engine().PostPosSales();
    }
};

TEST_P(GLPosSalesTest, ConditionsOfABill)
{
    struct SaleCase {
        const char* name;
        bool moneyRow;
        int inventoryMethod;
        QStringList expected;
        const char* refusal = nullptr;  // the run's error when the voucher does not balance
    };
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(
        app.texts, {"GL_VOUCHER_UNBALANCED %1 %2 %3", "GL_CAUSE_NO_ACCOUNT %1 %2", "GL_CAUSE_NO_ACC_GROUP %1"}));
    const QStringList rows{"L B1 GL6 6 #1 1000 Dr 60.00/60.00",    "L B1 GL6 6 #2 1020 Dr 47.00/47.00",
                           "L B1 GL6 6 #4 4110 Cr 50.00/50.00",    "L B1 GL6 6 #6 4120 Cr 57.00/57.00",
                           "L B1 GL6 6 #8 2100 Cr 7.00/7.00",      "L B1 GL6 6 #9 4200 Dr 10.00/10.00",
                           "L B1 GL6 6 #10 4000 Cr 110.00/110.00", "L B1 GL6 6 #11 1130 Dr 107.00/107.00",
                           "L B1 GL6 6 #13 5110 Dr 30.00/50.00",   "L B1 GL6 6 #15 5120 Dr 25.00/57.00",
                           "L B1 GL6 6 #18 1510 Cr 30.00/50.00",   "L B1 GL6 6 #20 1520 Cr 25.00/57.00"};
    const std::vector<SaleCase> cases{
        {"with a bank-transfer money row; cost lines by group in home cost and document amount", true, 1,
         QStringList{"H B1 GL6 6 279.00 331.00 1.00"} + rows},
        {"without a money row the bank line has no account: the bill fails, naming the line",
         false,
         1,
         {},
         "B1: GL_VOUCHER_UNBALANCED 232.00 279.00 -47.00: GL_CAUSE_NO_ACCOUNT 2 8; GL_CAUSE_NO_ACC_GROUP I4"},
        {"InventoryMethod 0 posts no cost", true, 0, QStringList{"H B1 GL6 6 224.00 224.00 1.00"} + rows.mid(0, 8)},
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"KXTrans", "KXTransSub", "KXArInvoice", "KXARInvoiceSub", "KXRecMoney"})
            ASSERT_GE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), 0);
        addBill("B1", c.moneyRow);
        company.InventoryMethod = c.inventoryMethod;
        const CGLPostResult result = postBill("B1");
        EXPECT_EQ(result.posted, c.refusal ? 0 : 1) << result.firstError.toStdString();
        EXPECT_EQ(result.firstError.toStdString(), c.refusal ? c.refusal : "");
        EXPECT_EQ(gltest::joined(vouchers()), gltest::joined(c.expected));
    }
    // A bill marked as posted, or not saved at a till, is never selected.
    ASSERT_GE(db.Execute("UPDATE KXArInvoice SET IsPostGL = 1"), 0);
    EXPECT_EQ(postBill("B1").posted, 0);
    ASSERT_GE(db.Execute("UPDATE KXArInvoice SET IsPostGL = 0, PosStatus = 0"), 0);
    EXPECT_EQ(postBill("B1").posted, 0);
}

// The grouped-line members on their own: sums handed back by side, the counter, a group
// whose sum is 0, items without a group, NoWrite, and the members with one sum.
TEST_P(GLPosSalesTest, RowsByItemAccountingGroup)
{
    const QDate date(2026, 1, 12);
    addBill("B1");
    insert("KXARInvoiceSub",
           {{{"DocNo", "B1"}, {"DocDate", date}, {"ItemCode", "I3"}, {"NetAmount", -50}, {"HomeAmount", -50}}});
    int counter = 1;
    double home = -1, doc = -1;
    engine().Source = 6;
    // AG01's lines add up to 0 and still give a row; I4 (no group) gives none.
    ASSERT_TRUE(engine().PostInvoiceLines("B1", date, "GL6", counter, home, doc, 1, 0, 0));
    EXPECT_EQ(counter, 1 + 3 + 2);
    EXPECT_DOUBLE_EQ(home, 57);
    EXPECT_DOUBLE_EQ(doc, 57);
    EXPECT_EQ(vouchers(), QStringList({"L B1 GL6 6 #3 4110", "L B1 GL6 6 #5 4120 Dr 57.00/57.00"}));

    // The credit side adds nothing to the header; amount kind 1 takes the cost.
    ASSERT_GE(db.Execute("DELETE FROM KXTransSub"), 0);
    counter = 0;
    ASSERT_TRUE(engine().PostInvoiceLines("B1", date, "GL6", counter, home, doc, 2, 1, 1));
    EXPECT_EQ(home, 0);
    EXPECT_EQ(doc, 0);
    EXPECT_EQ(vouchers(), QStringList({"L B1 GL6 6 #2 5110 Cr 30.00/0.00", "L B1 GL6 6 #4 5120 Cr 25.00/57.00"}));

    // NoWrite: no row and no sums, but the counter still counts the item lines.
    ASSERT_GE(db.Execute("DELETE FROM KXTransSub"), 0);
    engine().NoWrite = 1;
    counter = 5;
    ASSERT_TRUE(engine().PostInvoiceLines("B1", date, "GL6", counter, home, doc, 1, 0, 0));
    EXPECT_EQ(counter, 5 + 3);
    EXPECT_EQ(home, 0);
    EXPECT_TRUE(vouchers().isEmpty());
    engine().NoWrite = 0;

    // An account kind outside 0..2 writes nothing; a document without grouped items too.
    counter = 0;
    ASSERT_TRUE(engine().PostInvoiceLines("B1", date, "GL6", counter, home, doc, 3, 0, 0));
    ASSERT_TRUE(engine().PostInvoiceLines("NONE", date, "GL6", counter, home, doc, 1, 0, 0));
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(vouchers().isEmpty());

    // The one-sum members: a stock issue's cost on the item account, debit side summed.
    insert("KXStkIssueSub", {{{"DocNo", "S1"}, {"ItemCode", "I1"}, {"SumOfCost", 12.5}},
                             {{"DocNo", "S1"}, {"ItemCode", "I2"}, {"SumOfCost", 7.5}}});
    double sum = -1;
    counter = 0;
    ASSERT_TRUE(engine().PostStockDocLines("S1", date, "GL9", counter, sum, 0, 0, "KXStkIssueSub"));
    EXPECT_DOUBLE_EQ(sum, 20);
    EXPECT_EQ(vouchers(), QStringList({"L S1 GL9 6 #1 1510 Dr 12.50/12.50", "L S1 GL9 6 #3 1520 Dr 7.50/7.50"}));
}

// Two connections re-post one note 50 times each at once: one voucher remains.
TEST_P(GLPosSalesTest, ConcurrentRepostsLeaveOneVoucher)
{
    addReturn("R1");
    addFormat("POSCN", "GL7", {{1, 0, ""}, {6, 1, "1300"}});
    const auto repost = [this](CZDataSource& source, int times, int* failed) {
        CGLPosting gl(source, company);
        CGLStartScriptedWaiter waiter;
        gl.SetStartWaiter(&waiter);
        gl.DocNo = gl.VoucherDocNo = QStringLiteral("R1");
        gl.Source = 7;
        for (int i = 0; i < times; ++i)
            *failed += gl.PostPosReturns().failed;
    };
    int failedA = 0, failedB = 0;
    std::thread other([&] {
        CZDataSource second;
        if (!scratch.connect(second))
            return void(++failedB);
        repost(second, 50, &failedB);
        second.Disconnect();
    });
    repost(db, 50, &failedA);
    other.join();
    EXPECT_EQ(failedA + failedB, 0);
    EXPECT_EQ(vouchers(), QStringList({"H R1 GL7 7 107.00 107.00 1.00", "L R1 GL7 7 #3 4110 Dr 70.00/70.00",
                                       "L R1 GL7 7 #5 4120 Dr 37.00/37.00", "L R1 GL7 7 #7 1130 Cr 107.00/107.00"}));
}

GL_INSTANTIATE(GLPosSalesTest);

}  // namespace
