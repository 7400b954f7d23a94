// The tender dialog: its summary and balance, the checks of OK, the pages' own rules, and
// the bill's payment state read back through the tender command.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "framework/core/amount_helpers.h"
#include "payment_fixture.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_tender.h"
#include "pos/screens/dlg_tender_card.h"
#include "pos/screens/dlg_tender_cash.h"
#include "pos/screens/dlg_tender_coupon.h"
#include "pos/screens/payment_commands.h"
#include "support/shipped_texts.h"

namespace {

class TenderTest : public PaymentTest {
protected:
    // Opens the tender for the bill through the tender command; act plays the cashier.
    bool openTender(double total, const std::function<void(CDlgTender&)>& act)
    {
        bool ran = false;
        CPaymentCommands commands(
            state, [this] { ++finished; },
            [&](QDialog& dialog) {
                ran = true;
                auto& tender = static_cast<CDlgTender&>(dialog);
                tender.show();
                act(tender);
                const int result = tender.isVisible() ? int(QDialog::Rejected) : tender.result();
                tender.hide();
                return result;
            });
        CPaymentBill bill;
        bill.AmountToPay = total;
        bill.Total = total;
        bill.BillOpen = true;
        bill.WorkDateText = QStringLiteral("15/06/2569");
        const bool paid = commands.OpenTender(bill);
        // The checks of act are made only while the dialog runs.
        EXPECT_TRUE(ran) << "the tender dialog never ran";
        return paid;
    }

    static double amountOf(const CKMergeEdit* field) { return AmountFromText(field->GetData(), 2, false); }

    static void typeCard(CDlgTenderCard& card, const QString& type, const QString& number, double amount)
    {
        card.m_CardTypeField->SetComboData(type);
        card.m_CardNoField->SetData(number);
        card.m_AmountField->SetData(amount);
        card.OnAmountChanged();
    }

    // The bill holds one card of 60 that an earlier card dialog took.
    void giveEarlierCard()
    {
        state.m_Cards = {CCardPayment("CR", "", 0, "4111", "A1", 60, 60, "BK1", "BR01", "01/06/2569")};
        state.m_CardType = QStringLiteral("CR");
        state.m_CardNo = QStringLiteral("4111");
        state.m_ApproveNo = QStringLiteral("A1");
        state.m_BankCode = QStringLiteral("BK1");
        state.m_BankBranch = QStringLiteral("BR01");
        state.m_CardBaseAmount = state.m_CardAmount = 60;
    }

    CPosPaymentState state;
    int finished = 0;
};

TEST_P(TenderTest, SummaryAndDisplayShowWhatEachTenderBrings)
{
    state.m_CashAmount = 50;
    state.m_CardBaseAmount = 30;
    state.m_ChargeAmount = 1.5;
    openTender(100, [&](CDlgTender& tender) {
        EXPECT_EQ(tender.SummaryText(), "TENDER_SUM_DUE 100.00\nTENDER_SUM_CASH 50.00\nTENDER_SUM_CARD 31.50\n");
        EXPECT_DOUBLE_EQ(tender.DisplayedAmount(), 20.0);  // the charge is not part of the balance
        tender.CashPage().m_CashField->SetData(QStringLiteral("70"));
        tender.CashPage().OnCashChanged();
        EXPECT_DOUBLE_EQ(tender.m_Balance, 0.0);
        EXPECT_TRUE(tender.SummaryText().contains("TENDER_SUM_CASH 70.00\n"));
    });
}

// The dialog is titled, of one size, and says its OK saves the bill; the cursor starts on
// the cash even where a bill discount may be typed, and what is typed there shows at once
// in the page's total received and change and in the summary, with the card counted; the
// large figure is what is still due, then the change.
TEST_P(TenderTest, StartsOnTheCashAndShowsWhatIsTypedAtOnce)
{
    app.posConfig.BillDisc = 1;
    state.m_CardBaseAmount = 5;
    openTender(17, [&](CDlgTender& tender) {
        EXPECT_EQ(tender.windowTitle(), "TENDER_TITLE");
        EXPECT_EQ(tender.minimumSize(), tender.maximumSize());
        QStringList defaults;
        for (const QPushButton* button : tender.findChildren<QPushButton*>())
            if (button->isDefault())
                defaults << button->text();
        EXPECT_EQ(defaults, QStringList{"TENDER_SAVE"});
        CDlgTenderCash& cash = tender.CashPage();
        QWidget* focused = tender.focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused == cash.m_CashField || cash.m_CashField->isAncestorOf(focused));
        QTest::keyClicks(cash.m_CashField->findChild<QLineEdit*>(), "10");
        EXPECT_DOUBLE_EQ(amountOf(cash.m_TotalReceivedField), 15.0);
        EXPECT_EQ(cash.m_ChangeField->GetData(), FormatAmount(-2.0, 2));  // still due
        EXPECT_TRUE(tender.SummaryText().contains("TENDER_SUM_CASH 10.00\n")) << tender.SummaryText().toStdString();
        EXPECT_DOUBLE_EQ(tender.DisplayedAmount(), 2.0);
        EXPECT_FALSE(tender.SummaryText().contains("TENDER_SUM_CHANGE"));
        QTest::keyClicks(cash.m_CashField->findChild<QLineEdit*>(), "0");
        EXPECT_DOUBLE_EQ(amountOf(cash.m_ChangeField), 88.0);
        // Paid beyond the amount due: the large figure is the change the summary names.
        EXPECT_DOUBLE_EQ(tender.DisplayedAmount(), 88.0);
        EXPECT_TRUE(tender.SummaryText().contains("TENDER_SUM_CHANGE 88.00\n")) << tender.SummaryText().toStdString();
    });
}

// The dialog opens at the one size that shows the coupon table's columns whole, with the
// rows it was given: turning to the coupon page neither scrolls the table nor grows the dialog.
TEST_P(TenderTest, OpensWideEnoughForEveryCouponColumn)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 0));
    bool ran = false;
    // Run as the till runs it: exec(), the cashier acting once the dialog is up.
    CPaymentCommands commands(state, [] {}, [&](QDialog& dialog) {
        auto& tender = static_cast<CDlgTender&>(dialog);
        QTimer::singleShot(0, &tender, [&] {
            ran = true;
            const QSize opened = tender.size();
            QTest::keyClick(&tender, Qt::Key_3, Qt::ControlModifier);
            EXPECT_EQ(tender.CurrentPage(), 2);
            const QTableView& table = *tender.CouponPage().Grid->view();
            EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width())
                << "the dialog is " << tender.width() << " px wide";
            EXPECT_EQ(tender.size(), opened);
            tender.reject();
        });
        return dialog.exec();
    });
    CPaymentBill bill;
    bill.AmountToPay = bill.Total = 100;
    bill.BillOpen = true;
    bill.WorkDateText = QStringLiteral("15/06/2569");
    commands.OpenTender(bill);
    EXPECT_TRUE(ran) << "the tender dialog never ran";
}

// The coupon page reports its total while the dialog opens, so Esc asks at once; No ends
// the dialog and the bill keeps only what the command set before running it.
TEST_P(TenderTest, EscAsksAtOnceAndNoKeepsNothing)
{
    state.m_CashAmount = 20;
    state.m_CardAmount = 10;
    state.m_CouponAmount = 5;
    state.m_BillDiscountWord = QStringLiteral("5");
    answer = false;
    const bool paid = openTender(100, [&](CDlgTender& tender) {
        EXPECT_EQ(tender.m_Modified, 1);
        QTest::keyClick(tender.CashPage().m_CashField, Qt::Key_Escape);
    });
    EXPECT_FALSE(paid);
    EXPECT_EQ(messages, QStringList{"MESS_SAVE_CHANGES"});
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 35.0);
    EXPECT_DOUBLE_EQ(state.m_AmountDue, 100.0);
    EXPECT_DOUBLE_EQ(state.m_ItemsAmount, 100.0);
    EXPECT_DOUBLE_EQ(state.m_AfterDiscount, 100.0);
    EXPECT_DOUBLE_EQ(state.m_CashAmount, 20.0);
    EXPECT_EQ(state.m_BillDiscountWord, QStringLiteral("5"));
}

TEST_P(TenderTest, CtrlWithADigitChoosesThePage)
{
    openTender(100, [&](CDlgTender& tender) {
        EXPECT_EQ(tender.CurrentPage(), 0);
        QTest::keyClick(&tender, Qt::Key_3, Qt::ControlModifier);
        EXPECT_EQ(tender.CurrentPage(), 2);
        QTest::keyClick(&tender, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(tender.CurrentPage(), 1);
        tender.SelectPage(3);
        EXPECT_EQ(tender.CurrentPage(), 1);
    });
}

struct OkCase {
    double due, card, coupon;
    bool yes;
    const char* message;
    bool accepted;
};

TEST_P(TenderTest, OkChecksTheWholePayment)
{
    const OkCase cases[] = {
        {500, 300, 250, true, "MESS_CREDIT_AMOUNT", false},
        {500, 300, 200, true, "", true},
        {1500, 0, 0, true, "MESS_ERROR_CONFIRM_CASH", true},
        {1500, 0, 0, false, "MESS_ERROR_CONFIRM_CASH", false},
        {999.75, 0, 0, true, "", true},
        {100, -10, 0, true, "MESS_CEDIT_NOT_NEGATIVE", false},
        {100, 0, -5, true, "MESS_COUPON_NOT_NEGATIVE", false},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.due << " " << c.card << " " << c.coupon << " " << c.yes);
        messages.clear();
        answer = c.yes;
        CDlgTender tender;
        tender.m_AmountDue = tender.CouponPage().AmountDue = c.due;
        tender.show();
        tender.SetCardAmount(c.card, 0);
        tender.SetCouponAmount(c.coupon);
        tender.OnOK();
        EXPECT_EQ(messages.join(QLatin1Char('|')), QString::fromUtf8(c.message));
        EXPECT_EQ(!tender.isVisible() && tender.result() == QDialog::Accepted, c.accepted);
    }
}

// The cash page's discount word shows the new amount due on the page and the display;
// the tender's own balance stays, and OK reads the page back into the bill.
TEST_P(TenderTest, CashPageTakesTheDiscountWordStepByStep)
{
    app.posConfig.BillDisc = 1;
    const bool paid = openTender(200, [&](CDlgTender& tender) {
        CDlgTenderCash& cash = tender.CashPage();
        cash.m_DiscountField->SetData(QStringLiteral("10%,5"));
        cash.OnDiscountChanged();
        EXPECT_DOUBLE_EQ(amountOf(cash.m_AfterDiscountField), 175.0);
        EXPECT_DOUBLE_EQ(amountOf(cash.m_AmountDueField), 175.0);
        EXPECT_DOUBLE_EQ(tender.DisplayedAmount(), 175.0);
        EXPECT_DOUBLE_EQ(tender.m_Balance, 200.0);
        cash.m_CashField->SetData(QStringLiteral("500"));
        cash.OnCashChanged();
        tender.OnOK();
    });
    ASSERT_TRUE(paid);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(state.m_BillDiscountWord, QStringLiteral("10%,5"));
    EXPECT_DOUBLE_EQ(state.m_DiscountAmount, 25.0);
    EXPECT_DOUBLE_EQ(state.m_AfterDiscount, 175.0);
    EXPECT_DOUBLE_EQ(state.m_ItemsAmount, 200.0);
    EXPECT_DOUBLE_EQ(state.m_CashAmount, 500.0);
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 500.0);
}

TEST_P(TenderTest, CardPageChargesByTheCardTypesWord)
{
    // A code with a quote finds its row: the chosen code is bound, not pasted.
    insert("TRMCreditType", {{{"Code", "V'3"}, {"Name", "Visa"}, {"ChargeWord", "3%"}},
                             {{"Code", "FL"}, {"Name", "Flat"}, {"ChargeWord", "50"}}});
    const struct {
        const char* type;
        double charge;
    } cases[] = {{"V'3", 30.0}, {"FL", 50.0}};
    for (const auto& c : cases) {
        CDlgTender tender;
        tender.m_AmountDue = 2000;
        tender.show();
        CDlgTenderCard& card = tender.CardPage();
        card.m_AmountField->SetData(QStringLiteral("1000"));
        card.m_CardTypeField->SetComboData(QString::fromUtf8(c.type));
        card.OnCardTypeChosen();
        EXPECT_DOUBLE_EQ(amountOf(card.m_ChargeField), c.charge) << c.type;
        EXPECT_DOUBLE_EQ(amountOf(card.m_SumChargeField), 1000.0 + c.charge) << c.type;
    }
}

TEST_P(TenderTest, CardWithAmountNeedsANumberApprovalOrBank)
{
    openTender(500, [&](CDlgTender& tender) {
        tender.CardPage().m_AmountField->SetData(QStringLiteral("100"));
        tender.OnOK();
        EXPECT_EQ(messages, QStringList{"MESS_ERROR_NOT_DOCNO"});
        EXPECT_TRUE(tender.isVisible());
    });
}

// A card taken on the card page is a card row of the bill: the list follows the page.
TEST_P(TenderTest, CardTakenOnThePageBecomesTheBillsCardList)
{
    ASSERT_TRUE(openTender(500, [&](CDlgTender& tender) {
        typeCard(tender.CardPage(), QStringLiteral("CR"), QStringLiteral("4111"), 300);
        EXPECT_DOUBLE_EQ(tender.m_CardAmount, 300.0);
        tender.OnOK();
    }));
    ASSERT_EQ(state.m_Cards.size(), 1);
    const CCardPayment& card = state.m_Cards.first();
    EXPECT_EQ(card.m_CardType, QStringLiteral("CR"));
    EXPECT_EQ(card.m_CardNo, QStringLiteral("4111"));
    EXPECT_DOUBLE_EQ(card.m_BaseAmount, 300.0);
    EXPECT_DOUBLE_EQ(card.m_AmountWithCharge, 300.0);
    EXPECT_EQ(card.m_DueDate, state.m_SettleDate);
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 300.0);
    EXPECT_EQ(state.m_CardNo, QStringLiteral("4111"));
}

TEST_P(TenderTest, ChangedCardReplacesTheCardsOfAnEarlierCardDialog)
{
    giveEarlierCard();
    ASSERT_TRUE(openTender(100, [&](CDlgTender& tender) {
        CDlgTenderCard& card = tender.CardPage();
        card.m_AmountField->SetData(40.0);
        card.OnAmountChanged();
        tender.OnOK();
    }));
    ASSERT_EQ(state.m_Cards.size(), 1);
    EXPECT_DOUBLE_EQ(state.m_Cards.first().m_BaseAmount, 40.0);
    EXPECT_EQ(state.m_Cards.first().m_ApproveNo, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 40.0);
}

// A card number changed on the page, at the same amount, is the card the bill keeps: the
// check of the entry leaves what the page was given as it was, to be compared with.
TEST_P(TenderTest, CardNumberChangedOnThePageReplacesTheEarlierCard)
{
    giveEarlierCard();
    ASSERT_TRUE(openTender(100, [&](CDlgTender& tender) {
        tender.CardPage().m_CardNoField->SetData(QStringLiteral("4999"));
        tender.OnOK();
    }));
    ASSERT_EQ(state.m_Cards.size(), 1);
    EXPECT_EQ(state.m_Cards.first().m_CardNo, QStringLiteral("4999"));
    EXPECT_EQ(state.m_CardNo, QStringLiteral("4999"));
}

TEST_P(TenderTest, UntouchedCardPageKeepsSeveralCards)
{
    const CCardPaymentList cards = {CCardPayment("CR", "", 0, "4111", "", 30, 30, "", "", "01/06/2569"),
                                    CCardPayment("DB", "", 0, "5222", "", 30, 30, "", "", "01/06/2569")};
    state.m_Cards = cards;
    state.m_CardType = QStringLiteral("DB");
    state.m_CardNo = QStringLiteral("5222");
    state.m_CardBaseAmount = state.m_CardAmount = 60;
    ASSERT_TRUE(openTender(100, [&](CDlgTender& tender) {
        tender.CashPage().m_CashField->SetData(QStringLiteral("40"));
        tender.CashPage().OnCashChanged();
        tender.OnOK();
    }));
    EXPECT_EQ(state.m_Cards, cards);
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 60.0);
}

// The coupons are held against the card amount the dialog has now: with the card taken
// off, coupons worth 80 on a bill of 100 pass, without a refusal.
TEST_P(TenderTest, CouponsAreHeldAgainstTheCurrentCardAmount)
{
    state.m_CardBaseAmount = state.m_CardAmount = 60;
    state.m_Coupons = {CCouponPayment("1", "TC", "00007", "", "001", 1, 0, 80, -1)};
    ASSERT_TRUE(openTender(100, [&](CDlgTender& tender) {
        EXPECT_DOUBLE_EQ(tender.m_Coupon, 80.0);
        CDlgTenderCard& card = tender.CardPage();
        card.m_AmountField->SetData(0.0);
        card.OnAmountChanged();
        tender.OnOK();
    })) << messages.join(',').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(',').toStdString();
    EXPECT_DOUBLE_EQ(state.m_CouponAmount, 80.0);
    ASSERT_EQ(state.m_Coupons.size(), 1);
    EXPECT_EQ(state.m_Coupons.first().m_CouponCode, QStringLiteral("TC"));
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 0.0);
}

TEST_P(TenderTest, CouponPageRefusesMoreThanTheCardLeaves)
{
    const CCouponPaymentList coupons = {CCouponPayment("1", "TC", "00007", "", "001", 1, 0, 80, -1)};
    CDlgTender tender;
    tender.m_AmountDue = 100;
    CDlgTenderCoupon& page = tender.CouponPage();
    page.AmountDue = 100;
    page.CouponList = &coupons;
    tender.show();
    EXPECT_TRUE(page.CheckTotal(20));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(page.CheckTotal(30));
    EXPECT_EQ(messages, QStringList{"MESS_COUPON_AMOUNT"});
}

INSTANTIATE_PAYMENTS_ON_ENGINES(TenderTest);

}  // namespace
