// The shift dialogs, offscreen: their fields and OK handlers as a cashier uses them.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/merge_edit.h"
#include "pos/core/shift_state.h"
#include "pos/screens/dlg_change_password.h"
#include "pos/screens/dlg_machine_login.h"
#include "pos/screens/dlg_open_shift.h"
#include "till_fixture.h"

namespace {

using ShiftDialogsTest = TillWithoutOpenShiftTest;

// Fills the four fields a cashier must get right and leaves the document number, date and remark
// alone, so a test can set those before or after. The amount goes through SetData, which formats
// it ("-5" becomes "-5.00"); a test that needs the raw text has to write to the inner line edit.
void fill(CDlgOpenShift& dialog, const char* shift, const char* amount, const char* cashier, const char* password)
{
    dialog.shiftField()->SetComboData(shift);
    dialog.beginAmountField()->SetData(QString::fromUtf8(amount));
    dialog.cashierField()->SetComboData(cashier);
    dialog.passwordField()->setText(password);
}

TEST_P(ShiftDialogsTest, OpenShiftOffersANumberAndOpensTheShift)
{
    app.posConfig.AutoClear = 0;
    CDlgOpenShift dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "OPEN_WORK  POS_NO : T1");
    EXPECT_EQ(dialog.dateField()->GetDate(), kToday);
    // The offered number is kept because it is the key by which the saved row and the till's
    // WorkNo are checked at the end.
    const QString offered = dialog.docNoField()->GetData();
    EXPECT_TRUE(offered.startsWith("SH6701-")) << offered.toStdString();

    // K01's password is 1234, so 9999 is the one wrong entry. The dialog must report it and stay
    // open.
    fill(dialog, "01", "1500", "K01", "9999");
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MSG_WORNG_PASSWORD"});
    EXPECT_TRUE(dialog.isVisible());

    // A negative float is refused naming the field, and stays as typed to be put right.
    shown.clear();
    // The right password has still not been typed, yet the amount's message is the one shown, so
    // the amount is checked before the password.
    dialog.beginAmountField()->SetData("-5");
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MSG_FIELD_NUMBER_REFUSED BEGIN_CHANGE: MSG_NUMBER_NEGATIVE -5.00"});
    EXPECT_EQ(dialog.beginAmountField()->GetData(), "-5.00");
    EXPECT_TRUE(dialog.isVisible());

    // A minute later, past the wait a wrong password sets.
    UiServices().now = [] { return QDateTime(kToday, QTime(10, 1)); };
    shown.clear();
    // The thousands comma is part of the case: "1,500" must be taken as a number.
    fill(dialog, "01", "1,500", "K01", "1234");
    dialog.remarkField()->setPlainText("morning");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Opening a shift has two results that must agree: the row in the table and the number the
    // till remembers as its current shift.
    EXPECT_EQ(firstValue("SELECT CashierCode FROM TRMCashierShift WHERE DocNo = ?", {offered}), "K01");
    EXPECT_EQ(till("WorkNo"), offered);
}

// A begin amount that is no number, or more than the amount columns hold, is refused as
// typed (the field has not tidied it yet); control characters pasted into the remark do
// not reach the row, where PostgreSQL would refuse a NUL.
TEST_P(ShiftDialogsTest, OpenShiftTakesOnlyANumberAndCleanText)
{
    app.posConfig.AutoClear = 0;
    CDlgOpenShift dialog;
    dialog.show();
    const QString offered = dialog.docNoField()->GetData();
    // Setting the text of the inner line edit gets round the formatting of SetData, so OnOK meets
    // the amount exactly as typed.
    auto* typedAmount = dialog.beginAmountField()->findChild<QLineEdit*>();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"nan", "MSG_NOT_A_NUMBER"},  {"inf", "MSG_NOT_A_NUMBER"}, {"1e308", "MSG_NOT_A_NUMBER"},
        {"0x10", "MSG_NOT_A_NUMBER"}, {"abc", "MSG_NOT_A_NUMBER"}, {"100000000000000", "MSG_NUMBER_TOO_LARGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        // Everything but the amount is valid here, so a refusal can come from the amount alone.
        // The 0 is replaced by the typed text on the next line.
        fill(dialog, "01", "0", "K01", "1234");
        typedAmount->setText(QString::fromUtf8(c.typed));
        dialog.OnOK();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("MSG_FIELD_NUMBER_REFUSED BEGIN_CHANGE: " + QString(c.shown)))
            << shown[0].toStdString();
        EXPECT_TRUE(dialog.isVisible());
        // A refusal must leave no row under the offered number, or the later successful save would
        // collide with it.
        EXPECT_EQ(firstValue("SELECT DocNo FROM TRMCashierShift WHERE DocNo = ?", {offered}), "?");
    }

    shown.clear();
    typedAmount->setText("1,500.50");
    // The NUL is added as a QChar because fromUtf8 on a C string would stop at it. The escape
    // character and the NUL are dropped, while the line break and the printable "[0m" stay, which
    // gives "morning[0m\nshift".
    dialog.remarkField()->setPlainText(QString::fromUtf8("morning\x1b[0m\n") + QChar(0) + "shift");
    dialog.OnOK();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << shown.join(", ").toStdString();
    EXPECT_EQ(firstValue("SELECT BeginAmount FROM TRMCashierShift WHERE DocNo = ?", {offered}).toDouble(), 1500.5);
    EXPECT_EQ(firstValue("SELECT MyDescription FROM TRMCashierShift WHERE DocNo = ?", {offered}), "morning[0m\nshift");
}

// The database refuses the row (its number is taken): the cashier sees why and keeps
// everything typed, to change the number and try again.
TEST_P(ShiftDialogsTest, OpenShiftStaysOpenWhenTheRowIsRefused)
{
    app.posConfig.AutoClear = 0;
    // This row occupies the number, so the insert made by the dialog fails in the database and not
    // in the dialog's own checks.
    ASSERT_TRUE(testdb::insertRows(db(), "TRMCashierShift", {{{"DocNo", "SH-TAKEN"}}}));
    CDlgOpenShift dialog;
    dialog.show();
    dialog.docNoField()->SetData("SH-TAKEN");
    fill(dialog, "02", "300", "K02", "2222");
    dialog.OnOK();
    ASSERT_EQ(shown.size(), 1);
    // Only the start is compared, since the reason after the line break may differ from engine to
    // engine.
    EXPECT_TRUE(shown[0].startsWith("MSG_SHIFT_NOT_SAVED\n"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.passwordField()->text(), "2222");
    // The till's settings must not change when the row was refused, or the till would believe in a
    // shift that does not exist.
    EXPECT_TRUE(till("WorkStatus").isEmpty());

    shown.clear();
    // Nothing but the number is typed again, so the second OK succeeds only if the dialog kept the
    // cashier, password and amount.
    dialog.docNoField()->SetData("SH-FREE");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(till("WorkNo"), "SH-FREE");
}

// The machine log-in asks the cashier of the till's open shift; a recorded shift that is
// closed, or of another machine, is nobody's to log in to.
TEST_P(ShiftDialogsTest, MachineLoginAsksTheOpenShiftsCashier)
{
    const QString nobody = QStringLiteral("MSG_NOBODY_HOLDS_TILL");
    // Status 0 is an open shift and 1 a closed one. Two shifts are open on T1, so the dialog has
    // to go by the shift recorded on the till and not by whichever open one it finds.
    const auto shiftRow = [](const char* docNo, const char* cashier, const char* machine, int status) {
        return QVariantMap{{"DocNo", docNo},     {"DocDate", kToday},   {"CashierCode", cashier},
                           {"MachineNo", machine}, {"ShiftCode", "01"}, {"ShiftStatus", status}};
    };
    QString why;
    ASSERT_TRUE(testdb::insertRows(db(), "TRMCashierShift",
                                   {shiftRow("SH-K01", "K01", "T1", 0), shiftRow("SH-K02", "K02", "T1", 0),
                                    shiftRow("SH-OLD", "K01", "T1", 1), shiftRow("SH-T2", "K02", "T2", 0)},
                                   &why))
        << why.toStdString();
    struct Case {
        const char* cashier;
        const char* shift;
        const char* typed;
        bool accepted;
        QStringList message;
    };
    // 2222 is right for K02 and must be refused for K01. In the last two cases the password fits
    // the cashier, so the refusal comes from the shift: SH-OLD is closed and SH-T2 belongs to T2.
    const Case cases[] = {
        {"K01", "SH-K01", "1234", true, {}}, {"K01", "SH-K01", "2222", false, {"MSG_WORNG_PASSWORD"}},
        {"K02", "SH-K02", "2222", true, {}}, {"", "", "", false, {nobody}},
        {"", "", "1234", false, {nobody}},   {"K01", "SH-OLD", "1234", false, {nobody}},
        {"K02", "SH-T2", "2222", false, {nobody}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cashier << " / " << c.shift << " / " << c.typed);
        // The shift is recorded before the dialog is built, and a new dialog is made for each
        // case, so no result carries over from the case before.
        ASSERT_TRUE(RecordOpenedShift(c.cashier, c.shift));
        shown.clear();
        CDlgMachineLogin dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "MACHINE_LOGIN_TITLE POS_NO : T1");
        dialog.passwordField()->setText(c.typed);
        dialog.OnOK();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(shown, c.message);
    }
}

TEST_P(ShiftDialogsTest, ChangePasswordStoresTheNewOneForTheCashier)
{
    {
        // With m_UserCode left unset there is nobody whose password could change, so OK reports it
        // and closes the dialog without accepting. A mistyped new password, below, keeps the
        // dialog open instead.
        CDlgChangePassword noUser;
        noUser.show();
        noUser.OnOK();
        EXPECT_EQ(shown, QStringList{"MSG_USERCODE_ERROR"});
        EXPECT_FALSE(noUser.isVisible());
        EXPECT_NE(noUser.result(), QDialog::Accepted);
    }
    shown.clear();
    CDlgChangePassword dialog;
    dialog.m_UserCode = "K01";
    dialog.show();
    dialog.oldPasswordField()->setText("1234");
    dialog.newPasswordField()->setText("NEW7");
    dialog.retypedPasswordField()->setText("NEW8");
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MSG_NEW_PASSWORD_ERROR"});
    EXPECT_TRUE(dialog.isVisible());

    // Correcting the retyped field is enough, because the old and new passwords are still there
    // after the refusal.
    dialog.retypedPasswordField()->setText("NEW7");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The stored value is checked with VerifyPassword and not compared as text, so the test does
    // not depend on the form in which it is stored.
    EXPECT_TRUE(VerifyPassword("NEW7", firstValue("SELECT PWord FROM KXSale WHERE Code = 'K01'")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShiftDialogsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
