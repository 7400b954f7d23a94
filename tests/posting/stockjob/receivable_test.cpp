// A credit note lowers what its customer owes and the balance of the invoices it
// credits; taking it back restores every figure; in another currency the debt table
// moves in that currency and the customer in home currency.

#include "stock_fixture.h"
#include "support/refused_writes.h"

namespace {

using stocktest::Day;

// Checks how a credit note moves its customer's debt, the bills it credits, the period state and
// the debt table. SetUp puts in one customer, two open bills and the note CN1 with its three bill
// rows. Most tests take Figures() before and after calls to PostReceivable, where sign 1 applies
// the note and -1 takes it back, and compare the two lists. The last test goes through the
// processdoc queue and Drain() instead, where a note already applied must be undone before it is
// applied again.
class ReceivableTest : public stocktest::StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // checked here before any row is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The limit balance is the limit less the debt, 5000 - 1000 = 4000, and has to move
        // opposite to the debt.
        ASSERT_TRUE(testdb::insertRows(
            db, "KXAR", {{{"Code", "C1"}, {"DebtAmount", 1000}, {"DebtLimit1", 5000}, {"DebtLimitBal", 4000}}}));
        ASSERT_TRUE(
            testdb::insertRows(db, "KXArInvoice", {{{"DocNo", "INV1"}, {"DocDate", Day(3, 1)}, {"BILLBALANCE", 800}}}));
        ASSERT_TRUE(testdb::insertRows(db, "KXARINVBALANCE", {{{"DocNo", "OB1"}, {"BillBalance", 200}}}));
        ASSERT_TRUE(testdb::insertRows(db, "KXCreditNote",
                                       {{{"DocNo", "CN1"},
                                         {"DocDate", Day(3, 10)},
                                         {"ArCode", "C1"},
                                         {"NetDebtAmount", 500},
                                         {"ReturnMoney", 0},
                                         {"CurrencyCode", "USD"},
                                         {"ExchangeRate", 35}}}));
        // BillType decides which table a row credits: 0 goes to KXArInvoice and 1 to
        // KXARINVBALANCE. The row of type 3 names INV1 as well but must move nothing; if it
        // counted, INV1 would end at -499 and not at 500.
        ASSERT_TRUE(testdb::insertRows(db, "KXInvCreditNote",
                                       {{{"CreditNoteNo", "CN1"},
                                         {"InvoiceNo", "INV1"},
                                         {"DiffAmount", 300},
                                         {"BillType", 0},
                                         {"ReturnMoney", 0},
                                         {"ReturnStatus", 1}},
                                        {{"CreditNoteNo", "CN1"},
                                         {"InvoiceNo", "OB1"},
                                         {"DiffAmount", 200},
                                         {"BillType", 1},
                                         {"ReturnMoney", 0},
                                         {"ReturnStatus", 1}},
                                        {{"CreditNoteNo", "CN1"},
                                         {"InvoiceNo", "INV1"},
                                         {"DiffAmount", 999},
                                         {"BillType", 3},
                                         {"ReturnMoney", 0},
                                         {"ReturnStatus", 1}}}));
    }
    // Reads every total a note can move, as text, so that two states compare as lists. The sums
    // over period state and debt table give 0 both when no row exists and when the rows cancel
    // out, so rows left behind at zero after a take-back do not count as a change.
    QStringList Figures()
    {
        QStringList figures;
        for (const char* sql :
             {"SELECT DebtAmount FROM KXAR", "SELECT DebtLimitBal FROM KXAR", "SELECT BILLBALANCE FROM KXArInvoice",
              "SELECT BillBalance FROM KXARINVBALANCE", "SELECT COALESCE(SUM(CNAmount),0) FROM KXARPeriodState",
              "SELECT COALESCE(SUM(EndAmount),0) FROM KXARPeriodState",
              "SELECT COALESCE(SUM(DebtAmount),0) FROM KXARDebtTable"})
            figures << QString::number(Number(sql));
        return figures;
    }
};

TEST_P(ReceivableTest, ApplyingLowersTheDebtAndTakingBackRestoresEveryFigure)
{
    const QStringList before = Figures();
    CStockJob job(db);
    EXPECT_EQ(job.PostReceivable("CN1", 1), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT DebtAmount FROM KXAR"), 500);
    EXPECT_DOUBLE_EQ(Number("SELECT DebtLimitBal FROM KXAR"), 4500);
    // Only the row of 300 applies here: 800 - 300 = 500. The 200 on the other bill brings that one
    // to 0.
    EXPECT_DOUBLE_EQ(Number("SELECT BILLBALANCE FROM KXArInvoice"), 500);
    EXPECT_DOUBLE_EQ(Number("SELECT BillBalance FROM KXARINVBALANCE"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT CNAmount FROM KXARPeriodState WHERE ArCode='C1' AND PeriodNo=3"), 500);
    // The period row starts from nothing and not from the customer's debt of 1000, so a credit of
    // 500 closes it at -500.
    EXPECT_DOUBLE_EQ(Number("SELECT EndAmount FROM KXARPeriodState WHERE ArCode='C1' AND PeriodNo=3"), -500);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARDebtTable"), 0);  // one currency only
    job.PostReceivable("CN1", -1);
    EXPECT_EQ(Figures(), before);
}

TEST_P(ReceivableTest, InSeveralCurrenciesTheDebtTableMovesInTheNotesCurrency)
{
    // Without this setting the note's 500 went to the customer as it stood, although its rate is
    // 35. With it, the rate is applied.
    Exec(QStringLiteral("UPDATE KXConfigurations SET MultiCurrency=1"));
    Exec(QStringLiteral("UPDATE KXCreditNote SET NetDebtAmount=100"));
    const QStringList before = Figures();
    CStockJob job(db);
    job.PostReceivable("CN1", 1);
    EXPECT_DOUBLE_EQ(Number("SELECT DebtAmount FROM KXARDebtTable WHERE ArCode='C1' AND CurrencyCode='USD' AND "
                            "PeriodNo=3"),
                     -100);
    // 100 at a rate of 35 is 3500 in home currency. That is more than the debt of 1000, and the
    // debt goes to -2500 and is not held at 0.
    EXPECT_DOUBLE_EQ(Number("SELECT DebtAmount FROM KXAR"), 1000 - 3500);
    EXPECT_DOUBLE_EQ(Number("SELECT CNAmount FROM KXARPeriodState"), 3500);
    job.PostReceivable("CN1", -1);
    EXPECT_EQ(Figures(), before);
}

TEST_P(ReceivableTest, ARefusedWriteLeavesEveryFigureAsItWas)
{
    const QStringList before = Figures();
    // Only one of the tables the note writes to refuses. Whatever was written to the others has to
    // be undone with it, wherever the refusal comes in the order.
    ASSERT_TRUE(testdb::RefuseWrites(db, "KXARINVBALANCE", "UPDATE"));
    CStockJob job(db);
    job.PostReceivable("CN1", 1);
    EXPECT_EQ(Figures(), before);
}

TEST_P(ReceivableTest, ANoteThatReturnedMoneyOrDoesNotExistChangesNothing)
{
    // A note marked as having returned money is left out as a whole, its bill rows included, even
    // though those rows still say 0.
    Exec(QStringLiteral("UPDATE KXCreditNote SET ReturnMoney=1"));
    const QStringList before = Figures();
    CStockJob job(db);
    job.PostReceivable("CN1", 1);
    job.PostReceivable("NONE", 1);
    EXPECT_EQ(Figures(), before);
}

TEST_P(ReceivableTest, ANoteDrainedAgainAfterItsSaveHasItsEarlierReceivableTakenBackFirst)
{
    // Queues the note and drains it, expecting exactly one note each time, so an entry from an
    // earlier call must not still be waiting. The lambda returns nothing because ASSERT needs a
    // void function.
    const auto drainNote = [this] {
        ASSERT_TRUE(testdb::insertRows(db, "processdoc", {{{"DocNo", "CN1"}, {"DocType", 5}}}));
        const CStockDrainResult result = Drain();
        ASSERT_EQ(result.failed, 0) << result.firstError.toStdString();
        ASSERT_EQ(result.notes, 1);
    };
    drainNote();
    EXPECT_DOUBLE_EQ(Number("SELECT DebtAmount FROM KXAR"), 500);
    EXPECT_DOUBLE_EQ(Number("SELECT BILLBALANCE FROM KXArInvoice"), 500);

    // Saved again for less, on the invoice only.
    Exec(QStringLiteral("UPDATE KXCreditNote SET NetDebtAmount=100"));
    // The row for OB1 is gone before the next drain. Its 200 can therefore come back only from a
    // record of what was applied earlier, not from the note's present rows.
    Exec(QStringLiteral("DELETE FROM KXInvCreditNote WHERE CreditNoteNo='CN1' AND BillType<>0"));
    Exec(QStringLiteral("UPDATE KXInvCreditNote SET DiffAmount=100"));
    drainNote();
    // 1000 - 100 = 900. Had the first 500 not been taken back, the debt would stand at 400.
    EXPECT_DOUBLE_EQ(Number("SELECT DebtAmount FROM KXAR"), 900);
    EXPECT_DOUBLE_EQ(Number("SELECT DebtLimitBal FROM KXAR"), 4100);
    EXPECT_DOUBLE_EQ(Number("SELECT BILLBALANCE FROM KXArInvoice"), 700);
    EXPECT_DOUBLE_EQ(Number("SELECT BillBalance FROM KXARINVBALANCE"), 200);
    // The period shows 100 and not 600, so the take-back reaches the period state too.
    EXPECT_DOUBLE_EQ(Number("SELECT CNAmount FROM KXARPeriodState WHERE ArCode='C1' AND PeriodNo=3"), 100);

    // Cancelled, it keeps nothing of its receivable.
    Exec(QStringLiteral("UPDATE KXCreditNote SET IsCancel=1"));
    drainNote();
    // Cancelled, the note is still drained and counted, but only the take-back has an effect: 900
    // + 100 = 1000.
    EXPECT_DOUBLE_EQ(Number("SELECT DebtAmount FROM KXAR"), 1000);
    EXPECT_DOUBLE_EQ(Number("SELECT BILLBALANCE FROM KXArInvoice"), 800);
    EXPECT_DOUBLE_EQ(Number("SELECT CNAmount FROM KXARPeriodState WHERE ArCode='C1' AND PeriodNo=3"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivableTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
