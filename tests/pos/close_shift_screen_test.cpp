// Closing the shift from the sale screen: the close command ("191"), and closing the
// screen's window with the question it asks, through the real screen and dialog.

#include <QLineEdit>

#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_close_shift.h"
#include "screen_fixture.h"
#include "platform/core/ui_services.h"

namespace {

class CloseShiftScreenTest : public ScreenTest {
protected:
    static QString till(const char* name) { return XGetRegistryKey(name, kRegSettingsKey); }

    // The close-shift dialog closes the shift with the cashier's password; other dialogs
    // are cancelled.
    void closeWithPassword(const char* password)
    {
        answerDialog = [password](QDialog& dialog) {
            auto* close = qobject_cast<CDlgCloseShift*>(&dialog);
            if (!close)
                return int(QDialog::Rejected);
            EXPECT_EQ(close->focusWidget(), close->passwordField());
            close->passwordField()->setText(password);
            close->OnOK();
            return close->result();
        };
    }

    QString shiftStatus()
    {
        CZRowset row(&app->MainDataSource);
        return row.Open("SELECT ShiftStatus FROM TRMCashierShift WHERE DocNo = 'W0001'") && !row.IsEOF()
                   ? row.GetFieldValue(1)
                   : QStringLiteral("?");
    }

    void setCashInTill(double amount)
    {
        ASSERT_EQ(
            app->MainDataSource.Execute("UPDATE TRMCashierShift SET CashInTill = ? WHERE DocNo = 'W0001'", {amount}),
            1);
    }
};

TEST_P(CloseShiftScreenTest, CloseCommandClosesTheShiftAndTheScreen)
{
    open();
    setCashInTill(250);
    type("191");
    EXPECT_EQ(messages, QStringList{"SENDMONEY"});
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(screen->isVisible());
    // The refused code leaves the line: the next scan is not read as "191" and the scan.
    EXPECT_TRUE(screen->CommandEdit()->GetData().isEmpty()) << screen->CommandEdit()->GetData().toStdString();

    // The takings are handed in: a wrong password keeps the dialog, then the shift closes.
    ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "TRMCashierInc", {{{"DocNo", "CI-1"}, {"WorkNo", "W0001"}}}));
    messages.clear();
    closeWithPassword("9999");
    type("EXIT");
    EXPECT_EQ(dialogs, QStringList{"CDlgCloseShift"});
    EXPECT_EQ(messages, QStringList{"MSG_WORNG_PASSWORD"});
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(shiftStatus(), "0");

    // A minute later, past the wait the wrong password set.
    UiServices().now = [] { return QDateTime::currentDateTime().addSecs(60); };
    messages.clear();
    closeWithPassword("1234");
    type("191");
    EXPECT_EQ(dialogs, QStringList({"CDlgCloseShift", "CDlgCloseShift"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();  // no second question
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(shiftStatus(), "1");
    EXPECT_EQ(till("CashierCode"), "");
    EXPECT_EQ(till("WorkNo"), "");
    EXPECT_EQ(till("WorkStatus"), "1");
    EXPECT_EQ(till("MachineLock"), "0");
    EXPECT_TRUE(App().ShiftCashier.isEmpty());
}

// Closing the screen's window asks whether to close the shift; the till records
// MachineLock "1" after the answer, and leaving the close dialog keeps the screen.
TEST_P(CloseShiftScreenTest, ClosingTheWindowAsksToCloseTheShift)
{
    struct Case {
        const char* what;
        bool closeShift;    // the answer to the question
        bool handedIn;      // the till's money
        bool dialogCloses;  // the cashier closes the shift in the dialog
        QStringList dialogs;
        QStringList messages;
        bool screenStays;
        const char* machineLock;
        const char* workStatus;
    };
    const QStringList closeDialog{"CDlgCloseShift"};
    const Case cases[] = {
        {"Yes, and the shift closes", true, true, true, closeDialog, {"MESS_CLOSE_WORK"}, false, "1", "1"},
        {"No", false, true, true, {}, {"MESS_CLOSE_WORK"}, false, "1", "0"},
        {"Yes, then the dialog is left", true, true, false, closeDialog, {"MESS_CLOSE_WORK"}, true, "1", "0"},
        {"Yes, with money in the till", true, false, true, {}, {"MESS_CLOSE_WORK", "SENDMONEY_2"}, false, "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(app->MainDataSource.Execute("UPDATE TRMCashierShift SET ShiftStatus = 0 WHERE DocNo = 'W0001'"), 0);
        for (const char* name : {"CashierCode", "WorkNo", "WorkStatus", "MachineLock"})
            ASSERT_TRUE(XSetRegistryKey(name, kRegSettingsKey, QString()));
        ASSERT_TRUE(XSetRegistryKey("CashierCode", kRegSettingsKey, "K01"));
        ASSERT_TRUE(XSetRegistryKey("WorkNo", kRegSettingsKey, "W0001"));
        ASSERT_TRUE(XSetRegistryKey("WorkStatus", kRegSettingsKey, "0"));
        open();
        setCashInTill(c.handedIn ? 0 : 80);
        dialogs.clear();
        messages.clear();
        answers["MESS_CLOSE_WORK"] = c.closeShift;
        if (c.dialogCloses)
            closeWithPassword("1234");
        else
            answerDialog = {};
        screen->CommandEdit()->findChild<QLineEdit*>()->setText("191x");
        EXPECT_EQ(screen->close(), !c.screenStays);
        EXPECT_EQ(screen->isVisible(), c.screenStays);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(till("MachineLock"), c.machineLock);
        EXPECT_EQ(till("WorkStatus"), c.workStatus);
        if (c.screenStays)
            EXPECT_TRUE(screen->CommandEdit()->GetData().isEmpty());
    }
}

INSTANTIATE_SCREEN_TEST(CloseShiftScreenTest);

}  // namespace
