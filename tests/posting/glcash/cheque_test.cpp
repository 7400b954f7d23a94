// The cheque and card routines: one routine over each status table of cheques and card
// slips, with the net amount going to the document's bank book.

#include "posting/gl/gl_fixture.h"
#include "posting/gl/gl_posting.h"
#include "support/key_texts.h"

namespace {

using gltest::joined;

class ChequeTest : public gltest::GLFixture {
public:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        insert("KXBankBook", {{{"BookNo", "A"}, {"AccountCode", "1300"}}});
        // Cheque amount on the debit side, charges and the net amount to the bank on the
        // credit side, an unknown Condition between them; 1100 would take the
        // department if the routine wrote any.
        addFormat("CHQ", "GJ", {{1, 0, "1100"}, {7, 0, "2100"}, {2, 1, "2100"}, {3, 1, "9999"}}, "&AR_NAME& x");
    }

    void addCheque(const char* table, const QVariantMap& columns)
    {
        QVariantMap row{{"DocDate", QDate(2026, 11, 20)}, {"GLFormat", "CHQ"}, {"MyDescription", "own's text"},
                        {"SumChqAmount", 1000},           {"SumExpend", 30},   {"NetAmount", 970}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        insert(table, {row});
    }

    QString header(const QString& docNo)
    {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT MyDescription, TransType, FCurrency FROM KXTrans WHERE DocNo = ?", {docNo}));
        return QStringLiteral("%1|%2|%3").arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString());
    }
};

// Without a book the net amount has no account: the voucher would not balance, so the
// document fails, naming the line.
TEST_P(ChequeTest, TheNetAmountGoesToTheBankBookOnlyWhenTheDocumentNamesOne)
{
    ASSERT_TRUE(
        testsupport::LoadKeysAsTexts(app.texts, {"GL_VOUCHER_UNBALANCED %1 %2 %3", "GL_CAUSE_NO_ACCOUNT %1 %2"}));
    addCheque("KXChqInPass", {{"DocNo", "P1"}, {"BookNo", "A"}});
    addCheque("KXChqInPass", {{"DocNo", "P2"}});
    addCheque("KXChqInPass", {{"DocNo", "P3"}, {"BookNo", "A"}, {"GLTransData", 1}});
    engine().IsRange = 1;
    engine().DateFrom = engine().DateTo = QDate(2026, 11, 20);
    engine().Source = 3;
    const CGLPostResult result = engine().PostChqInPass();
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.firstError.toStdString(),
              "P2: GL_VOUCHER_UNBALANCED 1000.00 30.00 970.00: GL_CAUSE_NO_ACCOUNT 4 3");
    EXPECT_EQ(vouchers(), QStringList({"H P1 GJ 3 1000.00 1000.00 1.00", "L P1 GJ 3 #1 1100 Dr 1000.00/1000.00",
                                       "L P1 GJ 3 #3 2100 Cr 30.00/30.00", "L P1 GJ 3 #4 1300 Cr 970.00/970.00"}))
        << joined(vouchers());
    // The document's own description, neither expanded nor the format's; no currency.
    EXPECT_EQ(header("P1"), "own's text|0|");
}

TEST_P(ChequeTest, EveryIndexPostsItsOwnTableAndTheCardPassAddsItsTax)
{
    const struct {
        int index;
        const char* table;
    } cases[] = {{11, "KXChqInPass"},  {14, "KXChqInReturn"},  {15, "KXChqInCancel"},  {17, "KXChqInSale"},
                 {18, "KXChqOutPass"}, {19, "KXChqOutCancel"}, {25, "KXCreditCancel"}, {12, "KXCreditPass"}};
    for (const auto& c : cases)
        addCheque(c.table, {{"DocNo", c.table}, {"BookNo", "A"}});
    // The card pass's tax is on the debit side, and the bank gets that much more.
    ASSERT_EQ(db.Execute("UPDATE KXCreditPass SET TaxAmount = 7, NetAmount = 977"), 1);
    insert("KXGLFormatSub",
           {{{"Code", "CHQ"}, {"LineNumber", 9}, {"Condition", 4}, {"IsDebit", 0}, {"AccountCode", "1100"}}});
    for (const auto& c : cases) {
        renewEngine();
        engine().GLDocType = c.index;
        engine().DocNo = engine().VoucherDocNo = QString::fromLatin1(c.table);
        engine().Source = 3;
        const CGLPostResult result = engine().PostGL();
        EXPECT_EQ(result.posted, 1) << c.table;
    }
    const QStringList all = vouchers();
    for (const auto& c : cases) {
        const bool card = c.index == 12;
        const QString expected = QStringLiteral("H %1 GJ 3 %2 %2 1.00").arg(c.table, card ? "1007.00" : "1000.00");
        EXPECT_TRUE(all.contains(expected)) << c.table << "\n" << joined(all);
        EXPECT_EQ(all.contains(QStringLiteral("L %1 GJ 3 #5 1100 Dr 7.00/7.00").arg(c.table)), card) << c.table;
        EXPECT_EQ(header(c.table), card ? "own's text|1|" : "own's text|0|") << c.table;
    }
}

GL_INSTANTIATE(ChequeTest);

}  // namespace
