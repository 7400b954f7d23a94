// The POS lock behind a price change typed at the till: the dialog presets the till's
// cashier when the cashier may change prices, passes only with the chosen user's
// price-change password (typed in any letter case), stays open after a refusal, and the
// changed line records the approver as KXSale spells the code.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/password_hash.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/pos_lock.h"
#include "pos/core/till_session.h"
#include "pos/screens/dlg_pos_lock.h"
#include "pos/screens/till_dialogs.h"
#include "session_fixture.h"

namespace {

class PosLockTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_EQ(
            App().MainDataSource.Execute("UPDATE KXSale SET CPWORD = ? WHERE Code = 'SUP'", {HashPassword("ABC9")}), 1);
        App().posConfig.ChangePrice = 1;
    }
    void TearDown() override
    {
        session.reset();
        SessionTest::TearDown();
    }

    std::unique_ptr<CTillSession> session;
};

TEST_P(PosLockTest, PriceChangeNeedsTheSupervisorsPricePassword)
{
    struct Case {
        const char* name;
        const char* cashier;   // the till's CashierCode
        const char* preset;    // what the user field shows when the dialog opens
        const char* password;  // typed, then OK; nullptr: Cancel
        const char* approver;  // the line's User; empty: refused
        QStringList messages;
    };
    const Case cases[] = {
        {"accepted", "SUP", "SUP", "ABC9", "SUP", {}},
        {"small letters", "sup", "SUP", " abc9 ", "SUP", {}},
        {"wrong password", "SUP", "SUP", "ABC8", "", {"MSG_WORNG_PRICEPASSWORD"}},
        {"cancelled", "SUP", "SUP", nullptr, "", {}},
        {"cashier may not change prices", "K01", "", "ABC9", "", {"MSG_POS_LOCK_NO_USER"}},
    };
    for (const Case& c : cases) {
        // The till's shift is the cashier's.
        ASSERT_EQ(App().MainDataSource.Execute("UPDATE TRMCashierShift SET CashierCode = ? WHERE DocNo = 'W0001'",
                                               {QString::fromUtf8(c.cashier)}),
                  1);
        ASSERT_TRUE(XSetRegistryKey("CashierCode", kRegSettingsKey, c.cashier));
        session = std::make_unique<CTillSession>(view);
        session->Open();
        session->NewBill();
        int dialogs = 0;
        QString preset;
        InstallTillDialogs(*session, [&](QDialog& dialog) {
            ++dialogs;
            auto& lock = dynamic_cast<CDlgPosLock&>(dialog);
            dialog.show();
            preset = lock.userField()->GetComboData();
            if (!c.password)
                return int(QDialog::Rejected);
            lock.passwordField()->setText(QString::fromUtf8(c.password));
            lock.OnOK();
            // A refused password leaves the dialog open; the supervisor then gives up.
            return lock.isVisible() ? int(QDialog::Rejected) : lock.result();
        });
        session->RunCommand("p01001");
        const double price = session->Sale().bill().line(0).Price.Value();
        messages.clear();
        session->RunCommand("1/5");

        const CPosBillLine& line = session->Sale().bill().line(0);
        EXPECT_EQ(dialogs, 1) << c.name;
        EXPECT_EQ(preset, c.preset) << c.name;
        EXPECT_EQ(line.User, c.approver) << c.name;
        EXPECT_DOUBLE_EQ(line.Price.Value(), *c.approver ? 5.0 : price) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
    }
}

// The box is a titled window that names what it approves, lists the users who may
// approve by code and name, says to choose one when none is, and closes on Esc.
TEST_P(PosLockTest, TheBoxSaysWhatItApprovesListsTheUsersAndClosesOnEsc)
{
    ASSERT_TRUE(XSetRegistryKey("CashierCode", kRegSettingsKey, "K01"));
    const struct {
        TillApproval what;
        const char* purpose;
    } cases[] = {{TillApproval::PriceChange, "POS_LOCK_FOR_PRICE"},
                 {TillApproval::LeaveChangedBill, "POS_LOCK_FOR_LEAVING_BILL"},
                 {TillApproval::Reprint, "POS_LOCK_FOR_REPRINT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purpose);
        CDlgPosLock lock(c.what);
        lock.show();
        EXPECT_EQ(lock.windowTitle(), "POS_LOCK_TITLE");
        EXPECT_FALSE(lock.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(lock.purposeLabel()->text(), c.purpose);
        EXPECT_TRUE(lock.purposeLabel()->isVisible());
    }

    CDlgPosLock lock(TillApproval::PriceChange);
    lock.show();
    auto* list = lock.userField()->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    ASSERT_EQ(list->model()->columnCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "SUP");
    EXPECT_FALSE(list->model()->index(0, 1).data().toString().isEmpty());
    EXPECT_EQ(lock.userField()->GetComboData(), "");  // the cashier K01 may not change prices

    messages.clear();
    lock.passwordField()->setText("ABC9");
    QTest::keyClick(lock.passwordField(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"MSG_POS_LOCK_NO_USER"});
    EXPECT_TRUE(lock.isVisible());

    QTest::keyClick(lock.passwordField(), Qt::Key_Escape);
    EXPECT_FALSE(lock.isVisible());
    EXPECT_EQ(lock.result(), int(QDialog::Rejected));
}

// The check itself, for callers without the dialog (leaving a changed bill).
TEST_P(PosLockTest, ApprovalAnswersTheStoredCode)
{
    QString approver;
    EXPECT_TRUE(CheckPosLockApproval("sup", "abc9", &approver));
    EXPECT_EQ(approver, "SUP");
    approver.clear();
    ASSERT_EQ(App().MainDataSource.Execute("UPDATE KXSale SET CHANGEPRICE = 0 WHERE Code = 'SUP'"), 1);
    EXPECT_FALSE(CheckPosLockApproval("SUP", "ABC9", &approver));
    EXPECT_EQ(approver, "");
    EXPECT_EQ(messages, QStringList{"MSG_WORNG_PRICEPASSWORD"});
}

INSTANTIATE_TILL_TEST(PosLockTest);

}  // namespace
