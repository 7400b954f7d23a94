// One workstation that sells for two companies, walked through the real sale screen: the
// till's settings record one shift for the workstation, whichever company is logged on.
// A shift opened in the second company and then the first company again: the first
// company's till never trusts the other's shift (here a number that is a closed shift of
// its own), offers its machine's open shift, and the bill lands there; no closed shift's
// figures move.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "backoffice/core/cashier_income.h"
#include "platform/tool/password_hash.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/close_shift.h"
#include "pos/core/shift_state.h"
#include "pos/core/till_money.h"
#include "pos/screens/dlg_machine_login.h"
#include "pos/screens/dlg_open_shift.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/pos_frm1.h"
#include "support/type_into.h"

namespace {

const QString kGoOn = QStringLiteral("MSG_MACHINE_SHIFT_STILL_OPEN");

class TwoCompaniesTillTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpTill({"MESS_KEY_IN", kGoOn + " %1 %2", "MSG_DROP_BILL", "MESS_CLOSE_WORK"}, QStringLiteral("D01"));
        if (HasFatalFailure() || IsSkipped())
            return;
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            const auto answer = answers.find(text.section(QLatin1Char(' '), 0, 0));
            return answer == answers.end() || *answer;
        });
        answers[QStringLiteral("MESS_CLOSE_WORK")] = false;  // the screen closes, the shift stays open
        // A day after the sample's, whose shifts are all taken.
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 20), QTime(9, 0)); };
        frame.show();
        QApplication::setActiveWindow(&frame);
    }

    // Logs on to the company of the scratch database, as Change Company does.
    void logOnTo(testdb::Scratch& company)
    {
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.MainDataSource.Disconnect();
        QString why;
        ASSERT_TRUE(company.connect(app.MainDataSource, &why)) << why.toStdString();
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
    }

    // The front-store sale with the real open-shift and machine log-in dialogs: a new shift
    // is opened under docNo by K02, the machine log-in takes the password given.
    CPOSFrm1* openTill(const QString& newShiftDocNo, const QString& loginPassword)
    {
        PosSaleHooks hooks;
        hooks.logOn = [] { return true; };
        hooks.right = [](int) { return true; };
        hooks.openShift = [&] {
            CDlgOpenShift dialog;
            dialog.show();
            dialog.docNoField()->SetData(newShiftDocNo);
            dialog.shiftField()->SetComboData("01");
            dialog.beginAmountField()->SetData("500");
            auto* cashier = dialog.cashierField()->findChild<QComboBox*>();
            cashier->setFocus();
            QTest::keyClicks(cashier, "K02");
            QTest::keyClick(cashier, Qt::Key_Tab);
            dialog.passwordField()->setText("2222");
            dialog.OnOK();
            return dialog.result() == QDialog::Accepted;
        };
        hooks.machineLogin = [&] {
            CDlgMachineLogin dialog;
            dialog.show();
            dialog.passwordField()->setText(loginPassword);
            dialog.OnOK();
            return dialog.result() == QDialog::Accepted;
        };
        hooks.openView = [this](const ViewClassInfo& info) { frame.OpenViewOnce(info); };
        if (!OpenPosSale(hooks))
            return nullptr;
        auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
        QApplication::processEvents();
        return screen;
    }

    // One item sold at the screen and paid with 100 in cash through "04"; the bill's number.
    QString sellOneItem(CPOSFrm1& screen)
    {
        screen.SetDialogRunner([](QDialog& dialog) {
            auto* cash = qobject_cast<CDlgPosCash*>(&dialog);
            if (!cash)
                return int(QDialog::Rejected);
            cash->show();
            testsupport::TypeInto(cash->m_CashField, QStringLiteral("100"), testsupport::AfterTyping::StayInField);
            QTest::keyClick(cash->m_CashField->findChild<QLineEdit*>(), Qt::Key_Return);
            return cash->result();
        });
        typeAtTill(screen, "p01001");
        const QString billNo = screen.BillNoEdit()->GetData();
        typeAtTill(screen, "04");
        return billNo;
    }

    CMainFrame frame{views};
    QHash<QString, bool> answers;  // a question's answer by its key; Yes when not given
};

TEST_P(TwoCompaniesTillTest, BackAtTheFirstCompanyTheBillLandsInItsOwnOpenShift)
{
    // The first company closes the shift the fixture opened: W0001 is a closed shift of it.
    ASSERT_EQ(SaveShiftClose(LoadTillShift(), QString()), ShiftCloseResult::Closed) << messages.join(" | ").toStdString();
    const QString closedFigures = "SELECT SUM(COALESCE(CashInTill, 0)) FROM TRMCashierShift WHERE ShiftStatus = 1";
    const QString closedBefore = value(closedFigures);

    // The second company: no shift of its own is recorded; its machine's open shift is
    // declined and cashier K02 opens a shift that happens to be numbered W0001 too.
    testdb::Scratch second{GetParam()};
    app.MainDataSource.Disconnect();
    MAKE_SAMPLE_COMPANY_OR_SKIP(second, app.MainDataSource);
    ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXSale SET PWord = ? WHERE Code = 'K02'", {HashPassword("2222")}), 1);
    ASSERT_NO_FATAL_FAILURE(logOnTo(second));
    answers[kGoOn] = false;
    messages.clear();
    CPOSFrm1* screen = openTill("W0001", "");
    ASSERT_TRUE(screen) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages.filter(kGoOn).size(), 1);
    const QString secondBill = sellOneItem(*screen);
    EXPECT_EQ(value("SELECT WorkNo FROM KXArInvoice WHERE DocNo = ?", {secondBill}), "W0001");
    ASSERT_EQ(TillShiftDocNo(), "W0001");
    ASSERT_EQ(TillShiftCashier(), "K02");

    // Back to the first company: the recorded shift is a closed one there. Every place that
    // uses the till's shift sees none of its own.
    ASSERT_NO_FATAL_FAILURE(logOnTo(scratch));
    EXPECT_FALSE(TillOpenShift(app.MainDataSource).isOpen());
    EXPECT_FALSE(LoadTillShift().Loaded);
    EXPECT_EQ(LoadIncomeTill().WorkNo, "");
    EXPECT_EQ(LoadIncomeTill().CashierCode, "");
    EXPECT_TRUE(IsTillMoneyHandedIn());

    // The till offers the machine's open shift; its cashier K01 logs in and sells in it.
    answers[kGoOn] = true;
    messages.clear();
    screen = openTill("", "1234");
    ASSERT_TRUE(screen) << messages.join(" | ").toStdString();
    const QStringList offered = messages.filter(kGoOn);
    ASSERT_EQ(offered.size(), 1) << messages.join(" | ").toStdString();
    const QString shift = offered.first().section(QLatin1Char(' '), 1, 1);
    EXPECT_EQ(offered.first().section(QLatin1Char(' '), 2, 2), "K01");
    const QString cashBefore = value("SELECT COALESCE(CashInTill, 0) FROM TRMCashierShift WHERE DocNo = ?", {shift});
    const QString bill = sellOneItem(*screen);
    EXPECT_EQ(value("SELECT WorkNo FROM KXArInvoice WHERE DocNo = ?", {bill}), shift);
    EXPECT_EQ(value("SELECT CashierCode FROM KXArInvoice WHERE DocNo = ?", {bill}), "K01");
    EXPECT_EQ(value("SELECT ShiftStatus FROM TRMCashierShift WHERE DocNo = ? AND MachineNo = 'T1'"
                    " AND CashierCode = 'K01'",
                    {shift}),
              "0");
    EXPECT_NE(value("SELECT COALESCE(CashInTill, 0) FROM TRMCashierShift WHERE DocNo = ?", {shift}), cashBefore);
    EXPECT_EQ(value(closedFigures), closedBefore);
    EXPECT_EQ(value("SELECT COUNT(*) FROM KXArInvoice WHERE WorkNo = 'W0001' AND DocDate = ?", {QDate(2026, 12, 20)}),
              "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoCompaniesTillTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
