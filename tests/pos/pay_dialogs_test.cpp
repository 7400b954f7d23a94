// The cash, card and change dialogs, offscreen, as the cashier uses them: the amounts
// they work out, what they hand back to the caller and what they have said aloud.

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "framework/forms/number_static.h"
#include "framework/forms/typed_field.h"
#include "platform/device/money_sound.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_change.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "support/recorded_words.h"
#include "support/shipped_texts.h"
#include "till_fixture.h"

namespace {

QLineEdit* editOf(CKMergeEdit* field) { return field->findChild<QLineEdit*>(); }

// The words of a message key that no value fills: what a shown message of the key holds.
QString wordsOf(const char* key)
{
    return AppText(key).section(QStringLiteral("%1"), 1).section(QStringLiteral("%2"), 0, 0);
}

// ---- Cash dialog: no database needed.

class CashDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.companyConfig.AmountPoint = 2;
        app.posConfig.BillDisc = 1;
        app.posConfig.AfterDecimalMode = 0;  // up to the next quarter
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"CHANGE_AMOUNT", "CASH_STILL_DUE"}));
    }
    void TearDown() override { ResetUiServices(); }

    // Messages the dialogs say go to `shown`, answered Yes.
    void recordMessages()
    {
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return true;
        });
    }

    testsupport::TempWorkstation workstation;
    CAppContext app;
    QStringList shown;
};

struct CashCase {
    const char* name;
    int billDisc;
    double items;
    const char* word;
    double cash, card, coupon, givenChange;
    const char* due;       // amount due and total after the discount
    const char* received;  // the cash as counted
    const char* change;
    double display;
    const char* displayCaption = "CHANGE_AMOUNT";
    const char* paidOtherwise = "";
};

TEST_F(CashDialogTest, OpeningWorksOutDueAndChange)
{
    const CashCase cases[] = {
        {"two discount steps", 1, 200, "10%,5", 500, 0, 0, 0, "175.00", "500.00", "325.00", 325},
        {"the caller's word applies where discounts are off", 0, 200, "10%,5", 500, 0, 0, 0, "175.00", "500.00",
         "325.00", 325},
        {"cash counted to the quarter below", 1, 90, "", 100.10, 0, 0, 0, "90.00", "100.00", "10.00", 10},
        {"card and coupons counted to the quarter too", 1, 100, "", 30, 50.30, 20.10, 0, "100.00", "30.00", "0.25",
         0.25, "CHANGE_AMOUNT", "70.40"},
        {"a coupon short of the bill shows what is still due", 1, 58, "", 0, 0, 50, 0, "58.00", "", "(8.00)", 8,
         "CASH_STILL_DUE", "50.00"},
        {"the amount due rounded up to the quarter", 1, 99.90, "", 100, 0, 0, 0, "100.00", "100.00", "", 0},
        {"a change given by the caller stays on the display", 1, 90, "", 100, 0, 0, 7.5, "90.00", "100.00", "10.00",
         7.5},
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(c.name);
        app.posConfig.BillDisc = c.billDisc;
        CDlgPosCash dialog;
        dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = c.items;
        dialog.m_Entry.discountWord = QString::fromUtf8(c.word);
        dialog.m_Entry.cash = c.cash;
        dialog.m_CardBaseAmount = c.card;
        dialog.m_CouponAmount = c.coupon;
        dialog.m_Entry.change = c.givenChange;
        dialog.show();
        EXPECT_EQ(dialog.m_SumField->GetData(), c.due);
        EXPECT_EQ(dialog.m_AmountDueField->GetData(), c.due);
        EXPECT_EQ(dialog.m_ReceivedField->GetData(), c.received);
        EXPECT_EQ(dialog.m_ChangeField->GetData(), c.change);
        EXPECT_DOUBLE_EQ(dialog.m_ChangeDisplay->Value(), c.display);
        EXPECT_EQ(dialog.m_ChangeCaption->text(), AppText(c.displayCaption));
        EXPECT_EQ(dialog.m_PaidOtherwiseField->GetData(), c.paidOtherwise);
        EXPECT_EQ(dialog.m_DiscountField->isEnabled(), c.billDisc != 0);
    }
}

// The cash counts at each key typed, as 09's cash page does, and again when the field is
// left; the discount counts when its field is left.
TEST_F(CashDialogTest, CashIsCountedAsItIsTypedAndWhenTheFieldIsLeft)
{
    CDlgPosCash dialog;
    dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = 90;
    dialog.show();
    QLineEdit* cashText = dialog.m_CashField->findChild<QLineEdit*>();
    ASSERT_TRUE(cashText);
    QTest::keyClicks(cashText, "5");
    EXPECT_EQ(dialog.m_ReceivedField->GetData(), "5.00");
    EXPECT_DOUBLE_EQ(dialog.m_ChangeDisplay->Value(), 85);
    EXPECT_EQ(dialog.m_ChangeCaption->text(), AppText("CASH_STILL_DUE"));
    QTest::keyClicks(cashText, "00");
    EXPECT_EQ(dialog.m_ReceivedField->GetData(), "500.00");
    EXPECT_EQ(dialog.m_ChangeField->GetData(), "410.00");
    EXPECT_EQ(dialog.m_ChangeCaption->text(), AppText("CHANGE_AMOUNT"));

    dialog.m_CashField->SetData(QStringLiteral("100.10"));
    emit dialog.m_CashField->focusLost();
    EXPECT_EQ(dialog.m_ReceivedField->GetData(), "100.00");
    EXPECT_EQ(dialog.m_ChangeField->GetData(), "10.00");
    EXPECT_DOUBLE_EQ(dialog.m_ChangeDisplay->Value(), 10);

    dialog.m_DiscountField->SetData(QStringLiteral("10"));
    emit dialog.m_DiscountField->focusLost();
    EXPECT_EQ(dialog.m_AmountDueField->GetData(), "80.00");
    EXPECT_EQ(dialog.m_ChangeField->GetData(), "20.00");
}

// Enter and F11 save from the field the cashier is still in: what was typed there last is
// worked out before the members are read.
TEST_F(CashDialogTest, SavingKeysSaveWhatWasTyped)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F11}) {
        SCOPED_TRACE(key);
        CDlgPosCash dialog;
        dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = 100;
        dialog.show();
        editOf(dialog.m_DiscountField)->setText(QStringLiteral("10%"));
        QLineEdit* cash = editOf(dialog.m_CashField);
        cash->clear();
        QTest::keyClicks(cash, QStringLiteral("100.10"));
        QTest::keyClick(cash, key);

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.cash, 100.10);  // as typed
        EXPECT_DOUBLE_EQ(dialog.m_Entry.received, 100);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.change, 10);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.amountDue, 90);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.afterDiscount, 90);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.items, 100);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.discountAmount, 10);
        EXPECT_EQ(dialog.m_Entry.discountWord, "10%");
    }
}

// The cursor starts in the cash field even where a bill discount may be typed, and Enter
// on the discount goes on to the cash instead of closing the dialog with nothing received.
TEST_F(CashDialogTest, CursorStartsOnTheCashAndEnterOnTheDiscountMovesThere)
{
    CDlgPosCash dialog;
    dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = 100;
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), editOf(dialog.m_CashField));

    QLineEdit* discount = editOf(dialog.m_DiscountField);
    discount->setFocus();
    QTest::keyClicks(discount, QStringLiteral("10"));
    QTest::keyClick(discount, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.focusWidget(), editOf(dialog.m_CashField));
    EXPECT_EQ(dialog.m_AmountDueField->GetData(), "90.00");
}

// Cash typed as no number, or as more than the amount columns hold, is not taken: the
// cashier is told and the dialog stays open on the field.
TEST_F(CashDialogTest, CashThatIsNoNumberIsRefused)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
    recordMessages();
    // Cash received is never below zero, and keeps two decimals.
    for (const char* typed : {"nan", "inf", "1e308", "0x10", "abc", "100000000000000", "-50", "1.005", "1,5"}) {
        SCOPED_TRACE(typed);
        shown.clear();
        CDlgPosCash dialog;
        dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = 100;
        dialog.show();
        QLineEdit* cash = editOf(dialog.m_CashField);
        cash->setText(QString::fromUtf8(typed));
        QTest::keyClick(cash, Qt::Key_Return);

        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.value(0).contains(FieldCaption(dialog.m_CashField))) << shown.value(0).toStdString();
        EXPECT_DOUBLE_EQ(dialog.m_Entry.cash, 0);
    }
    SetMessageRecorder({});
}

// The shift's till keeps what the bill's cash leaves after the change: cash that would
// take it past what its column holds is refused at the cash field, naming the largest
// figure the field takes; cash whose excess goes back as change is taken.
TEST_F(CashDialogTest, CashBeyondTheShiftsRoomIsRefusedAtTheField)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
    recordMessages();
    const struct {
        double due;
        const char* typed;
        bool taken;
    } cases[] = {
        {5000, "1,000.01", false}, {5000, "1,000.00", true}, {500, "99,999.00", true},  // all but 500 is change
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        CDlgPosCash dialog;
        dialog.m_CashRoom = 1000;
        dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = c.due;
        dialog.show();
        QLineEdit* cash = editOf(dialog.m_CashField);
        cash->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(cash, Qt::Key_Return);

        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken);
        if (!c.taken) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(FieldCaption(dialog.m_CashField))) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("1,000.00"))) << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        }
    }
    SetMessageRecorder({});
}

// A bill discount is read step by step as typed numbers: on a bill of 100, a step that is
// no number, a negative step, a percentage over 100 or a discount above the bill is
// refused naming the field, and the payment is not taken.
TEST_F(CashDialogTest, ABillDiscountIsReadStrictly)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
    recordMessages();
    const struct {
        const char* word;
        const char* message;  // empty: taken
        double afterDiscount;
    } cases[] = {
        {"1e308", "MSG_NOT_A_NUMBER", 0},
        {"nan", "MSG_NOT_A_NUMBER", 0},
        {"0x10", "MSG_NOT_A_NUMBER", 0},
        {"1.005", "MSG_NUMBER_TOO_MANY_DECIMALS", 0},
        {"-50", "MSG_DISCOUNT_NEGATIVE", 0},
        {"150%", "MSG_DISCOUNT_PERCENT_OVER_100", 0},
        {"150", "MSG_DISCOUNT_ABOVE_AMOUNT", 0},
        {"60, 50", "MSG_DISCOUNT_ABOVE_AMOUNT", 0},
        {"60,50", "MSG_NOT_A_NUMBER", 0},  // a "," between figures groups thousands
        {"1,000.50", "MSG_DISCOUNT_ABOVE_AMOUNT", 0},
        {"10%,5", "", 85},
        {"100%", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        shown.clear();
        CDlgPosCash dialog;
        dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = 100;
        dialog.show();
        editOf(dialog.m_DiscountField)->setText(QString::fromUtf8(c.word));
        QLineEdit* cash = editOf(dialog.m_CashField);
        cash->setText(QStringLiteral("200"));
        QTest::keyClick(cash, Qt::Key_Return);

        if (*c.message == 0) {
            EXPECT_EQ(shown, QStringList{});
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(dialog.m_Entry.afterDiscount, c.afterDiscount);
            continue;
        }
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(FieldCaption(dialog.m_DiscountField))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(wordsOf(c.message))) << shown[0].toStdString();
        EXPECT_DOUBLE_EQ(dialog.m_Entry.afterDiscount, 100);
    }
    SetMessageRecorder({});
}

TEST_F(CashDialogTest, EscapeChangesNothing)
{
    CDlgPosCash dialog;
    dialog.m_Entry.items = dialog.m_Entry.afterDiscount = dialog.m_Entry.amountDue = 100;
    dialog.m_Entry.cash = 20;
    dialog.m_Entry.change = 3;
    dialog.show();
    editOf(dialog.m_CashField)->setText(QStringLiteral("500"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.cash, 20);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.change, 3);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.amountDue, 100);
}

// ---- Change dialog.

TEST_F(CashDialogTest, ChangeDialogSaysReceivedAndChange)
{
    struct Case {
        double received, change;
        const char* said;
    };
    const Case cases[] = {
        {500, 25, "รับเงิน ห้า ร้อย บาท เงินทอน ยี่ สิบ ห้า บาท"}, {100, 0, "รับเงิน หนึ่ง ร้อย บาท"},  // no change: not said
    };
    for (const Case& c : cases) {
        testsupport::RecordedWords words;
        CMoneySoundThread sounds(words.folder(), words.factory());
        sounds.start();
        CDlgPosChange dialog;
        dialog.m_SoundThread = &sounds;
        dialog.m_ReceivedAmount = c.received;
        dialog.m_ChangeAmount = c.change;
        dialog.show();
        EXPECT_EQ(dialog.m_ReceivedDisplay->GetValueText(), NumberDisplayText(c.received, 2));
        EXPECT_EQ(dialog.m_ChangeDisplay->GetValueText(), NumberDisplayText(c.change, 2));
        QTest::keyClick(&dialog, Qt::Key_F11);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_TRUE(words.drain(sounds));
        EXPECT_EQ(words.said().toStdString(), c.said);
    }

    CDlgPosChange silent;  // no sound thread: nothing to say, nothing breaks
    silent.m_ReceivedAmount = 10;
    silent.show();
    EXPECT_EQ(silent.m_ReceivedDisplay->GetValueText(), "10.00");
}

// ---- Card dialog: on the sample company's card types and banks.

class CardDialogTest : public TillTest {
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MESS_ERROR_NOT_DOCNO"}));
    }

    // Types an entry as the cashier would, the card type chosen from the list.
    static void enter(CDlgPosCreditCard& dialog, const char* type, const char* cardNo, const char* amount,
                      const char* approveNo = "")
    {
        dialog.m_CardTypeField->SetComboData(QString::fromUtf8(type));
        dialog.OnCardTypeChosen();
        dialog.m_CardNoField->SetData(QString::fromUtf8(cardNo));
        dialog.m_ApproveNoField->SetData(QString::fromUtf8(approveNo));
        dialog.m_AmountField->SetData(QString::fromUtf8(amount));
        emit dialog.m_AmountField->focusLost();
    }

    static void click(CDlgPosCreditCard& dialog, int row)
    {
        dialog.m_List->setCurrentItem(dialog.m_List->topLevelItem(row));
        dialog.OnRowClicked();
    }
};

// The amount due carries each card's charge once, however often a charge was worked out.
TEST_P(CardDialogTest, ChargesAreAddedToTheAmountDueOnce)
{
    CCardPaymentList cards;
    CDlgPosCreditCard dialog;
    dialog.m_Cards = &cards;
    dialog.m_Entry.AmountDue = 1000;
    dialog.show();

    enter(dialog, "INT", "4111", "1000");  // 3%
    emit dialog.m_ChargeWordField->focusLost();
    dialog.RecalcCharge();
    EXPECT_EQ(dialog.m_ChargeField->GetData(), "30.00");
    EXPECT_EQ(dialog.m_SumChargeField->GetData(), "1,030.00");
    QTest::keyClick(&dialog, Qt::Key_F9);
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.m_CardNoField->GetData(), "");

    // A flat charge word is the charge whatever the amount (below it).
    enter(dialog, "CR", "5222", "100");
    dialog.m_ChargeWordField->SetData(QStringLiteral("50"));
    dialog.RecalcCharge();
    dialog.RecalcCharge();
    EXPECT_EQ(dialog.m_SumChargeField->GetData(), "150.00");
    QTest::keyClick(&dialog, Qt::Key_F9);

    QTest::keyClick(&dialog, Qt::Key_F11);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.AmountDue, 1080);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.Card.m_ChargeAmount, 80);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.Card.m_BaseAmount, 1100);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.Card.m_AmountWithCharge, 1180);
    EXPECT_EQ(dialog.m_Entry.IncludeCharge, 1);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0], CCardPayment("INT", "3%", 30, "4111", "", 1000, 1030, "", "", ""));
    EXPECT_EQ(cards[1].m_ChargeAmount, 50);
}

// A flat charge that is not below the card amount is refused, the message naming the
// amount; the card is not taken.
TEST_P(CardDialogTest, AFlatChargeNotBelowTheCardAmountIsRefused)
{
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MSG_CHARGE_NOT_BELOW_AMOUNT %1 %2"}));
    CCardPaymentList cards;
    CDlgPosCreditCard dialog;
    dialog.m_Cards = &cards;
    dialog.m_Entry.AmountDue = 1000;
    dialog.show();
    enter(dialog, "CR", "5222", "1,000");
    dialog.m_ChargeWordField->SetData(QStringLiteral("1,000,000"));
    shown.clear();
    QTest::keyClick(&dialog, Qt::Key_F9);
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().endsWith("MSG_CHARGE_NOT_BELOW_AMOUNT 1,000,000 1,000.00"))
        << shown.first().toStdString();
}

// The dialog opens with the cursor on the card type, where Down chooses a type.
TEST_P(CardDialogTest, TheDialogOpensOnTheCardType)
{
    CDlgPosCreditCard dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(dialog.m_CardTypeField->isAncestorOf(focused)) << focused->metaObject()->className();
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_FALSE(dialog.m_CardTypeField->GetData().isEmpty());
}

TEST_P(CardDialogTest, AnEntryNeedsItsCardDetails)
{
    CDlgPosCreditCard dialog;
    dialog.show();
    enter(dialog, "CR", "", "100");
    dialog.OnUpdateEntry();
    EXPECT_EQ(shown, QStringList{"MESS_ERROR_NOT_DOCNO"});
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.m_AmountField->GetData(), "100.00");  // kept to put right

    // An approval number passes the check, but a row needs a card number.
    shown.clear();
    dialog.m_ApproveNoField->SetData(QStringLiteral("A77"));
    dialog.OnUpdateEntry();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 0);

    // No amount: nothing to check, and the card is listed.
    enter(dialog, "CR", "4111", "0");
    dialog.OnUpdateEntry();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 1);
}

// A card type's stored charge word that the strict reader refuses charges nothing and the
// card is not taken: what the dialog shows and what the bill stores cannot differ.
TEST_P(CardDialogTest, AChargeWordThatDoesNotReadRefusesTheCard)
{
    for (const char* word : {"-50%", "1,5%", "0x10%", "1e308", "150%"}) {
        SCOPED_TRACE(word);
        ASSERT_EQ(app.MainDataSource.Execute(QStringLiteral("UPDATE TRMCreditType SET ChargeWord = ? WHERE Code = 'CP'"),
                                             {QString::fromUtf8(word)}),
                  1);
        CCardPaymentList cards;
        CDlgPosCreditCard dialog;
        dialog.m_Cards = &cards;
        dialog.m_Entry.AmountDue = 1000;
        dialog.show();
        shown.clear();
        enter(dialog, "CP", "4111", "1000");
        EXPECT_EQ(dialog.m_SumChargeField->GetData(), "1,000.00");
        dialog.OnUpdateEntry();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(dialog.m_List->topLevelItemCount(), 0);
    }
}

TEST_P(CardDialogTest, ClickedRowsAreRewrittenOrDeleted)
{
    CCardPaymentList cards{CCardPayment("CR", "", 0, "1111", "A1", 100, 100, "BK1", "BR01", "16/01/2567"),
                           CCardPayment("INT", "3%", 3, "2222", "A2", 100, 103, "BK2", "BR02", "16/01/2567")};
    CDlgPosCreditCard dialog;
    dialog.m_Cards = &cards;
    dialog.m_Entry.AmountDue = 200;
    dialog.show();
    ASSERT_EQ(dialog.m_List->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.m_List->topLevelItem(1)->text(6), "103.00");

    QTest::keyClick(&dialog, Qt::Key_F6);  // no row clicked
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 2);

    click(dialog, 1);
    EXPECT_EQ(dialog.m_CardNoField->GetData(), "2222");
    EXPECT_EQ(dialog.m_BankField->GetComboData(), "BK2");
    dialog.m_AmountField->SetData(QStringLiteral("500"));
    dialog.RecalcCharge();
    QTest::keyClick(&dialog, Qt::Key_F9);
    ASSERT_EQ(dialog.m_List->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.m_List->topLevelItem(1)->text(5), "500.00");
    EXPECT_EQ(dialog.m_List->topLevelItem(1)->text(2), "15.00");
    EXPECT_EQ(dialog.m_Editing, 0);

    for (int left = 2; left > 0; --left) {
        click(dialog, 0);
        QTest::keyClick(&dialog, Qt::Key_F6);
        EXPECT_EQ(dialog.m_List->topLevelItemCount(), left - 1);
    }
    dialog.OnOK();
    EXPECT_TRUE(cards.isEmpty());
    EXPECT_EQ(dialog.m_Entry.Card.m_AmountWithCharge, 0);
    EXPECT_EQ(dialog.m_Entry.Card.m_BaseAmount, 0);
    EXPECT_EQ(dialog.m_Entry.Card.m_ChargeAmount, 0);
    EXPECT_DOUBLE_EQ(dialog.m_Entry.AmountDue, 200);
}

TEST_P(CardDialogTest, CancelKeepsTheCallersCards)
{
    const CCardPaymentList given{CCardPayment("CR", "", 0, "1111", "A1", 100, 100, "BK1", "BR01", "16/01/2567")};
    CCardPaymentList cards = given;
    CDlgPosCreditCard dialog;
    dialog.m_Cards = &cards;
    dialog.show();
    enter(dialog, "CR", "9999", "50");
    dialog.OnUpdateEntry();
    click(dialog, 0);
    dialog.OnDeleteRow();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(cards, given);
}

INSTANTIATE_TEST_SUITE_P(Engines, CardDialogTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
