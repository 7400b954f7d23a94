// A voucher goes in only when its debits equal its credits: a return whose sides differ
// fails with the difference and the likely cause, and the voucher stored before stays.

#include "gl_pos_fixture.h"
#include "support/key_texts.h"

namespace {

using gltest::GLPosFixture;

// Posts one return, R9, whose figures add up, then breaks one thing at a time and posts it again.
// Item groups and tax feed the debit side and the customer's account the credit side, so each
// break moves one side only.
class GLBalanceTest : public GLPosFixture {
public:
    void SetUp() override
    {
        GLPosFixture::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function only, so it is
        // asked for here before more rows go in.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each text is its own key plus placeholders, so an expected error shows which text was
        // picked and with which arguments.
        ASSERT_TRUE(
            testsupport::LoadKeysAsTexts(app.texts, {"GL_VOUCHER_UNBALANCED %1 %2 %3", "GL_CAUSE_NO_ACCOUNT %1 %2",
                                                     "GL_CAUSE_NO_ACC_GROUP %1", "GL_CAUSE_UNKNOWN"}));
        // Items by group on the revenue accounts and the tax on the debit side, the net to
        // the customer's account on the credit side: 60 + 40 + 7 against 107.
        addFormat("BAL", "GL7", {{1, 0, ""}, {4, 0, "2100"}, {6, 1, ""}});
        insert("KXCreditNote", {{{"DocNo", "R9"},
                                 {"DocDate", QDate(2026, 1, 10)},
                                 {"GLFormat", "BAL"},
                                 {"IsPos", 1},
                                 {"GLStartPosting", 1},
                                 {"ArCode", "C1"},
                                 {"TaxType", 1},
                                 {"TaxRate", 7},
                                 {"SumofBeforeTax", 100},
                                 {"SumOfTaxAmount", 7},
                                 {"SumOfTotalTax", 107},
                                 {"NetDebtAmount", 107}}});
        insert("KXCreditNoteSub", {line("I1", 60), line("I2", 40)});
    }

    static QVariantMap line(const char* item, double amount)
    {
        return {{"DocNo", "R9"}, {"ItemCode", item}, {"OLDAMOUNT", amount}, {"HomeAmount", amount}};
    }

    CGLPostResult post()
    {
        renewEngine();
        CGLStartScriptedWaiter waiter;
        engine().SetStartWaiter(&waiter);
        engine().DocNo = engine().VoucherDocNo = QStringLiteral("R9");
        engine().Source = 7;
        return engine().PostPosReturns();
    }
};

TEST_P(GLBalanceTest, AnUnbalancedVoucherIsNotWrittenAndSaysWhy)
{
    const CGLPostResult balanced = post();
    ASSERT_EQ(balanced.posted, 1) << balanced.firstError.toStdString();
    const QStringList stored = vouchers();
    // One header and four lines: groups AG01 and AG02, the tax and the customer.
    ASSERT_EQ(stored.size(), 1 + 4);

    // The three figures in an error are debits, credits and debits less credits. With I4 in place
    // of I2 the debits are 60 + 7 = 67 against 107, hence -40; with a tax of 8 they are 60 + 40 +
    // 8 = 108, hence 1. In GL_CAUSE_NO_ACCOUNT 3 6, the 3 is the format line and the 6 its
    // Condition. Each undo restores the figures the next case starts from.
    const struct {
        const char* what;
        const char* change;
        const char* undo;
        const char* error;
    } cases[] = {
        {"an item without an accounting group is in no group row",
         "UPDATE KXCreditNoteSub SET ItemCode = 'I4' WHERE ItemCode = 'I2'",
         "UPDATE KXCreditNoteSub SET ItemCode = 'I2' WHERE ItemCode = 'I4'",
         "R9: GL_VOUCHER_UNBALANCED 67.00 107.00 -40.00: GL_CAUSE_NO_ACC_GROUP I4"},
        {"a customer without an account leaves the credit side empty",
         "UPDATE KXAr SET AccountCode = NULL WHERE Code = 'C1'",
         "UPDATE KXAr SET AccountCode = '1130' WHERE Code = 'C1'",
         "R9: GL_VOUCHER_UNBALANCED 107.00 0.00 107.00: GL_CAUSE_NO_ACCOUNT 3 6"},
        {"a figure that does not add up", "UPDATE KXCreditNote SET SumOfTaxAmount = 8",
         "UPDATE KXCreditNote SET SumOfTaxAmount = 7",
         "R9: GL_VOUCHER_UNBALANCED 108.00 107.00 1.00: GL_CAUSE_UNKNOWN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A change that hits no row would leave the voucher balanced and the case would test
        // nothing.
        ASSERT_GE(db.Execute(QString::fromLatin1(c.change)), 1);
        const CGLPostResult result = post();
        EXPECT_EQ(result.posted, 0);
        EXPECT_EQ(result.failed, 1);
        EXPECT_EQ(result.firstError.toStdString(), c.error);
        EXPECT_EQ(vouchers(), stored) << "the voucher stored before stays whole";
        ASSERT_GE(db.Execute(QString::fromLatin1(c.undo)), 1);
    }
    // After the last undo the note posts again, so the refusals came from the changed data alone.
    EXPECT_EQ(post().posted, 1);
}

GL_INSTANTIATE(GLBalanceTest);

}  // namespace
