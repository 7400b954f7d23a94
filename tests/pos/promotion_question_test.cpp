// The promotion question of a bill at the till session, by each way to the money: "04",
// the cash button, the tender (F9) and then "07". It is asked at most once per bill and
// before money is taken; a bill paid through the tender is asked at the save, where No
// stores it as it stands and Yes works the promotions out and the amounts again.

#include <functional>
#include <map>

#include "pos/core/till_session.h"
#include "session_fixture.h"

namespace {

struct QuestionCase {
    const char* name;
    std::function<void()> sell;       // what the cashier does after entering the items
    std::map<QString, bool> answers;  // answers other than Yes
    bool stored;                      // the bill was saved
    const char* total;                // the bill's total at the end
};

class PromotionQuestionTest : public SessionTest {
protected:
    void TearDown() override
    {
        session.reset();
        SessionTest::TearDown();
    }

    void open()
    {
        session = std::make_unique<CTillSession>(view);
        session->Open();
        session->NewBill();
        App().posConfig.GroupItemStatus = 1;  // every entry is a line of its own
        // The cash dialog and the tender take the bill's total in cash.
        const auto payAll = [this] {
            CPosPaymentState& payment = session->Payment();
            const double total = bill().totals().Grand;
            payment.m_CashAmount = total;
            payment.m_ItemsAmount = payment.m_AfterDiscount = payment.m_AmountDue = total;
            ++payments;
        };
        session->Operations().PayCash = payAll;
        session->Operations().OpenTender = payAll;
    }

    CPosBill& bill() { return session->Sale().bill(); }

    int storedBills(const QString& number)
    {
        CZRowset rows(&App().MainDataSource);
        return rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE DocNo = ?"), {number})
                   ? rows.GetRecordCount()
                   : -1;
    }

    std::unique_ptr<CTillSession> session;
    int payments = 0;
};

// Two lines of an item that costs 10 alone and 12 each from two on: entered one by one
// they cost 20, and the promotion pass prices both for the bill's two, 24 in all.
TEST_P(PromotionQuestionTest, AskedOnceBeforeTheMoneyByEveryPath)
{
    ASSERT_GE(App().MainDataSource.Execute(
                  QStringLiteral("INSERT INTO TRMPromoPrice (ItemCode, UnitCode, FromQty, ToQty, FromDate, ToDate, "
                                 "SalePrice) VALUES ('P01008', 'CAN', 1, 1, '2026-11-01', '2027-12-31', 10), "
                                 "('P01008', 'CAN', 2, 99999, '2026-11-01', '2027-12-31', 12)")),
              0);
    const auto run = [this](const char* command) { return [this, command] { session->RunCommand(command); }; };
    const auto then = [](std::function<void()> first, std::function<void()> second) {
        return [first, second] {
            first();
            second();
        };
    };
    const auto cashButton = [this] { session->PaymentButton(&CTillOperations::PayCash); };
    const auto tender = [this] { session->FunctionKey(Qt::Key_F9, Qt::NoModifier); };
    const QuestionCase cases[] = {
        {"CashCommandYes", then(run("04"), run("07")), {}, true, "24.00"},
        // No at "04" takes no money; the next "04" pays without asking again.
        {"CashCommandNoThenAgain",
         then(then(run("04"), run("04")), run("07")),
         {{"MESS_PROCESS_PROMOTION", false}},
         true,
         "20.00"},
        {"CashButton", then(cashButton, run("07")), {}, true, "24.00"},
        // "07" on a bill not yet paid refuses it before any question.
        {"FinishBeforePaying", then(then(run("07"), run("04")), run("07")), {}, true, "24.00"},
        // The tender takes the money first: the save asks, and No stores the bill as paid.
        {"TenderThenSaveNo", then(tender, run("07")), {{"MESS_PROCESS_PROMOTION", false}}, true, "20.00"},
        // Yes works the promotions out: 24 is no longer covered by the 20 paid, so the bill
        // and its payment stay; paid again, it is stored without another question.
        {"TenderThenSaveYes", then(then(tender, run("07")), then(tender, run("07"))), {}, true, "24.00"},
        {"TenderThenSaveYesNotCovered", then(tender, run("07")), {}, false, "24.00"},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        answers = c.answers;
        session->RunCommand(QStringLiteral("p01008**"));
        session->RunCommand(QStringLiteral("p01008**"));
        ASSERT_EQ(bill().count(), 2);
        const QString number = session->BillNo();
        messages.clear();
        payments = 0;

        c.sell();

        EXPECT_EQ(messages.count(QStringLiteral("MESS_PROCESS_PROMOTION")), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(storedBills(number), c.stored ? 1 : 0);
        if (c.stored) {
            CZRowset header(&App().MainDataSource);
            ASSERT_TRUE(header.Open(QStringLiteral("SELECT TotalAmount FROM KXArInvoice WHERE DocNo = ?"), {number}));
            EXPECT_EQ(header.GetFieldValueDoubleSTR(QStringLiteral("TotalAmount"), 2).toStdString(), c.total);
            EXPECT_TRUE(bill().isEmpty());  // the next bill
        } else {
            // Refused: the bill and the money taken stay on the screen.
            EXPECT_TRUE(messages.contains(QStringLiteral("MESS_POSFRM1_01")));
            EXPECT_EQ(bill().count(), 2);
            EXPECT_EQ(QString::number(bill().totals().Grand, 'f', 2).toStdString(), c.total);
            EXPECT_DOUBLE_EQ(session->Payment().m_CashAmount, 20.0);
        }
        session.reset();
    }
}

// A reward still waiting for its goods when the save runs the pass: No to paying anyway
// keeps the bill and its payment, and a box says the sale was not saved.
TEST_P(PromotionQuestionTest, FreeGoodsDueAtTheSaveKeepTheBillAndPayment)
{
    ASSERT_GE(App().MainDataSource.Execute(
                  QStringLiteral("UPDATE TRMPromotion SET StartDate = '2026-12-01' WHERE Code = 'PS0002'")),
              0);
    open();
    App().posConfig.PromotionType = 1;
    session->RunCommand(QStringLiteral("p06002**"));
    session->RunCommand(QStringLiteral("p06003**"));
    const QString number = session->BillNo();
    session->FunctionKey(Qt::Key_F9, Qt::NoModifier);
    answers[QStringLiteral("MESS_PRICE_RECRIEVE")] = false;
    messages.clear();

    session->RunCommand(QStringLiteral("07"));

    EXPECT_TRUE(messages.contains(QStringLiteral("MESS_PROCESS_PROMOTION"))) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("MESS_SALE_NOT_SAVED")));
    EXPECT_EQ(view.status, "MESS_INPUT_ITEMPROMO");
    EXPECT_EQ(storedBills(number), 0);
    EXPECT_EQ(bill().count(), 2);
    EXPECT_DOUBLE_EQ(session->Payment().m_CashAmount, 178.0);
    EXPECT_EQ(session->Promotions().PendingPromotions().size(), 1u);

    // The free soap entered, the bill is saved without the question again.
    messages.clear();
    answers.clear();
    session->RunCommand(QStringLiteral("p06004**"));
    session->FunctionKey(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(session->Promotions().PendingPromotions().empty());
    session->RunCommand(QStringLiteral("07"));
    EXPECT_FALSE(messages.contains(QStringLiteral("MESS_PROCESS_PROMOTION")));
    EXPECT_EQ(storedBills(number), 1);
}

INSTANTIATE_TILL_TEST(PromotionQuestionTest);

}  // namespace
