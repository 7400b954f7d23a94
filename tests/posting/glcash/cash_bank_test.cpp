// The cash and bank routines: a two-line voucher between a bank book's account and a
// second account, without a GL format, replaced on every run.

#include "posting/gl/gl_fixture.h"
#include "posting/gl/gl_posting.h"
#include "support/key_texts.h"
#include "support/refused_writes.h"

namespace {

using gltest::joined;

// Posts cash and bank documents through the engine and compares the vouchers as lines of text, H
// for a header and L for a line. SetUp provides the bank books, addCashBank writes a document with
// defaults, and the test then sets the engine's selection: one number or a date range. That
// selection stays in the engine, so a test calls renewEngine before switching from one to the
// other. Whole vouchers are compared, so a missing, extra or half-written row shows.
class CashBankTest : public gltest::GLFixture {
public:
    void SetUp() override
    {
        GLFixture::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so without
        // this check the inserts would run on a fixture that isn't ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Book A pays into 1100 (which separates departments), B into 1300; C has no account.
        insert("KXBankBook", {{{"BookNo", "A"}, {"AccountCode", "1100"}},
                              {{"BookNo", "B"}, {"AccountCode", "1300"}},
                              {{"BookNo", "C"}}});
    }

    void addCashBank(const char* table, const QVariantMap& columns)
    {
        QVariantMap row{{"DocDate", QDate(2026, 11, 20)},
                        {"GLBookCode", "GJ"},
                        {"MyDescription", "moved"},
                        {"DepartCode", "D1"},
                        {"Amount", 100}};
        // Given columns replace the defaults. An empty QVariant replaces one too, which is how T3
        // loses its GLBookCode.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        insert(table, {row});
    }

    // Selects by date instead of by number; IN3 of 1 December falls outside.
    void rangeOfNovember()
    {
        engine().IsRange = 1;
        engine().DateFrom = QDate(2026, 11, 1);
        engine().DateTo = QDate(2026, 11, 30);
        engine().Source = 5;
    }
};

TEST_P(CashBankTest, EachKindPostsBetweenItsBankBookAndItsAccount)
{
    // The bank side keeps the document's department only where its account separates
    // departments, and a code emptied on the first line stays empty on the second. A book
    // without an account would leave the voucher one-sided: the document fails, naming it.
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts,
                                             {"GL_VOUCHER_UNBALANCED %1 %2 %3", "GL_CAUSE_BOOK_WITHOUT_ACCOUNT %1"}));
    struct Case {
        int index;
        const char* table;
        QVariantMap columns;
        QStringList voucher;
        // Null means that the document posts. Otherwise it is the exact error, made of message
        // keys and their parameters: for EX1 a debit of 100.00, a credit of 0.00 and the
        // difference of 100.00.
        const char* refusal = nullptr;
    } cases[] = {
        {20,
         "KXCashBankIn",
         {{"DocNo", "IN1"}, {"BookNo", "A"}, {"AccountCode", "4100"}},
         {"H IN1 GJ 5 100.00 0.00 1.00", "L IN1 GJ 5 #0 1100 Dr 100.00/0.00 D1//",
          "L IN1 GJ 5 #1 4100 Cr 100.00/0.00"}},
        {23,
         "KXBankIncome",
         {{"DocNo", "BI1"}, {"BookNo", "B"}, {"AccountCode", "4100"}},
         {"H BI1 GJ 5 100.00 0.00 1.00", "L BI1 GJ 5 #0 1300 Dr 100.00/0.00", "L BI1 GJ 5 #1 4100 Cr 100.00/0.00"}},
        {21,
         "KXCashBankOut",
         {{"DocNo", "OUT1"}, {"BookNo", "A"}, {"AccountCode", "2100"}},
         {"H OUT1 GJ 5 100.00 0.00 1.00", "L OUT1 GJ 5 #0 2100 Dr 100.00/0.00", "L OUT1 GJ 5 #1 1100 Cr 100.00/0.00"}},
        {22,
         "KXBankExpense",
         {{"DocNo", "EX1"}, {"BookNo", "C"}, {"AccountCode", "2100"}},
         {},
         "EX1: GL_VOUCHER_UNBALANCED 100.00 0.00 100.00: GL_CAUSE_BOOK_WITHOUT_ACCOUNT C"},
        {24,
         "KXBankTransfer",
         {{"DocNo", "TR1"}, {"FromBook", "A"}, {"ToBook", "B"}, {"Amount", 500}},
         {"H TR1 GJ 5 500.00 0.00 1.00", "L TR1 GJ 5 #0 1300 Dr 500.00/0.00", "L TR1 GJ 5 #1 1100 Cr 500.00/0.00"}},
    };
    for (const Case& c : cases) {
        // Each case compares the complete list of vouchers, so those of the case before must be
        // gone.
        ASSERT_GE(db.Execute("DELETE FROM KXTrans"), 0);
        ASSERT_GE(db.Execute("DELETE FROM KXTransSub"), 0);
        addCashBank(c.table, c.columns);
        // A fresh engine makes sure that nothing set for the previous case carries over.
        renewEngine();
        engine().GLDocType = c.index;
        engine().DocNo = engine().VoucherDocNo = c.columns.value("DocNo").toString();
        engine().Source = 5;
        const CGLPostResult result = engine().PostGL();
        EXPECT_EQ(result.posted, c.refusal ? 0 : 1) << c.table;
        EXPECT_EQ(result.lastHeaderWritten, !c.refusal) << c.table;
        EXPECT_EQ(result.firstError.toStdString(), c.refusal ? c.refusal : "") << c.table;
        EXPECT_EQ(vouchers(), c.voucher) << c.table << "\n" << joined(vouchers());
    }
}

// IN1 proves that a zero amount still yields a header and two lines, only without a side or an
// amount. IN2 proves that 1e12 is written out in full. IN3 lies outside the range, so 2 are
// posted.
TEST_P(CashBankTest, ARangePostedTwiceKeepsOneVoucherEachAndZeroStillWritesItsLines)
{
    addCashBank("KXCashBankIn", {{"DocNo", "IN1"}, {"BookNo", "B"}, {"AccountCode", "2100"}, {"Amount", 0}});
    addCashBank("KXCashBankIn", {{"DocNo", "IN2"}, {"BookNo", "B"}, {"AccountCode", "2100"}, {"Amount", 1e12}});
    addCashBank("KXCashBankIn", {{"DocNo", "IN3"}, {"BookNo", "B"}, {"DocDate", QDate(2026, 12, 1)}});
    const QStringList expected = {"H IN1 GJ 5 0.00 0.00 1.00",
                                  "H IN2 GJ 5 1000000000000.00 0.00 1.00",
                                  "L IN1 GJ 5 #0 1300",
                                  "L IN1 GJ 5 #1 2100",
                                  "L IN2 GJ 5 #0 1300 Dr 1000000000000.00/0.00",
                                  "L IN2 GJ 5 #1 2100 Cr 1000000000000.00/0.00"};
    // The same engine posts the range twice; an unchanged list means the second run replaced the
    // vouchers of the first.
    for (int run = 0; run < 2; ++run) {
        rangeOfNovember();
        const CGLPostResult result = engine().PostCashBankIn();
        EXPECT_EQ(result.posted, 2);
        EXPECT_EQ(vouchers(), expected) << "run " << run << "\n" << joined(vouchers());
    }
    // After a range the engine keeps the number of the last voucher posted.
    EXPECT_EQ(engine().VoucherDocNo, "IN2");
}

TEST_P(CashBankTest, AFailedWriteLeavesTheOldVoucherAndTheRangeGoesOn)
{
    // The apostrophe and the Thai letters check that such document numbers get through the posting
    // unchanged.
    addCashBank("KXBankTransfer", {{"DocNo", "T'1"}, {"FromBook", "A"}, {"ToBook", "B"}});
    addCashBank("KXBankTransfer", {{"DocNo", "โอน2"}, {"FromBook", "A"}, {"ToBook", "B"}});
    addCashBank("KXBankTransfer", {{"DocNo", "T3"}, {"FromBook", "A"}, {"ToBook", "B"}, {"GLBookCode", QVariant()}});
    // These old vouchers carry an amount of 1.00, against the 100.00 of a new one, which tells the
    // two apart at the end.
    addVoucher("T'1", "GJ", 5);
    addVoucher("T3", "GJ", 5);
    const QStringList before = vouchers();
    // Four refusals in turn: of removing the old header or its lines, and of writing the new ones.
    // After each, the vouchers must equal the list taken before.
    for (const char* table : {"KXTrans", "KXTransSub"}) {
        for (const char* event : {"DELETE", "INSERT"}) {
            ASSERT_TRUE(testdb::RefuseWrites(db, table, event));
            renewEngine();
            engine().DocNo = engine().VoucherDocNo = "T'1";
            engine().Source = 5;
            const CGLPostResult result = engine().PostBankTransfer();
            EXPECT_EQ(result.failed, 1) << table << " " << event;
            EXPECT_FALSE(result.firstError.isEmpty());
            EXPECT_EQ(vouchers(), before) << table << " " << event;
            // A refusal left in place would spoil the next round and the range below.
            ASSERT_TRUE(testdb::AllowWrites(db, table, event));
        }
    }
    // A document without a book cannot have a voucher: it fails alone.
    renewEngine();
    rangeOfNovember();
    const CGLPostResult result = engine().PostBankTransfer();
    EXPECT_EQ(result.posted, 2);
    EXPECT_EQ(result.failed, 1);
    EXPECT_TRUE(result.firstError.startsWith("T3")) << result.firstError.toStdString();
    const QStringList after = vouchers();
    EXPECT_TRUE(after.contains("H T'1 GJ 5 100.00 0.00 1.00")) << joined(after);
    EXPECT_TRUE(after.contains("H โอน2 GJ 5 100.00 0.00 1.00")) << joined(after);
    EXPECT_TRUE(after.contains("H T3 GJ 5 1.00 0.00 1.00")) << joined(after);  // the old one, whole
}

GL_INSTANTIATE(CashBankTest);

}  // namespace
