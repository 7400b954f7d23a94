// A day at the till closed end to end through the real screens: a cash sale, "191"
// refused while the takings are in the till, the takings handed in on the cash-in form,
// then "191" closes the shift with its totals, the cash handed in taken out of the drawer.

#include <QLineEdit>

#include "back_office_fixture.h"
#include "backoffice/core/cashier_income.h"
#include "backoffice/screens/trans_frm_income.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/running_edit.h"
#include "pos/core/till_money.h"
#include "pos/screens/dlg_close_shift.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_change.h"

namespace {

using DayCloseRoadTest = BackOfficeTest;

TEST_P(DayCloseRoadTest, ASaleHandedInThenTheShiftCloses)
{
    open();
    type("2*p01002**");
    ASSERT_EQ(bill().count(), 1) << status().toStdString();
    screen->Session().Sale().bill().BillMember = "CASH";
    const QString billNo = screen->BillNoEdit()->GetData();
    answerDialog = [](QDialog& dialog) {
        if (auto* cash = dynamic_cast<CDlgPosCash*>(&dialog))
            cash->m_Entry.cash = 1000;
        return int(QDialog::Accepted);
    };
    type("04");
    EXPECT_EQ(dialogs, QStringList({"CDlgPosCash", "CDlgPosChange"}));
    const QString net = firstValue("SELECT NetDebtAmount FROM KXArInvoice WHERE DocNo = ?", {billNo});
    ASSERT_NE(net, "?") << messages.join(" | ").toStdString();
    const double takings = cashInTill();
    EXPECT_NEAR(takings, net.toDouble(), 0.25);

    messages.clear();
    type("191");
    EXPECT_EQ(messages, QStringList{"SENDMONEY"});
    EXPECT_FALSE(IsTillMoneyHandedIn());

    // The cashier hands the takings in on the back office's form.
    messages.clear();
    {
        auto form = openForm<CTransFrmIncome>();
        EXPECT_EQ(form->WorkNoField()->GetData(), "W0001");
        typeInto(form->DocDateField(), "10/12/2569");
        typeInto(form->CashField(), QString::number(takings, 'f', 2));
        form->onCommand(kCmdRecSave);
        EXPECT_EQ(messages, QStringList{});
    }
    EXPECT_DOUBLE_EQ(cashInTill(), 2 * takings);  // the sale's cash and the cash handed in
    EXPECT_TRUE(IsTillMoneyHandedIn());

    messages.clear();
    dialogs.clear();
    answerDialog = [](QDialog& dialog) {
        auto* close = qobject_cast<CDlgCloseShift*>(&dialog);
        if (!close)
            return int(QDialog::Rejected);
        close->passwordField()->setText("1234");
        close->OnOK();
        return close->result();
    };
    type("191");
    EXPECT_EQ(dialogs, QStringList{"CDlgCloseShift"});
    EXPECT_FALSE(screen->isVisible());
    CZRowset shift(&app->MainDataSource);
    ASSERT_TRUE(
        shift.Open("SELECT ShiftStatus, SaleCount, CashAmount, NetAmount, TaxInvStart, TaxInvStop, CashInCase,"
                   " BeginAmount FROM TRMCashierShift WHERE DocNo = 'W0001'"));
    ASSERT_FALSE(shift.IsEOF());
    EXPECT_EQ(shift.GetFieldValueInt(1), 1);
    EXPECT_EQ(shift.GetFieldValueInt(2), 1);
    EXPECT_DOUBLE_EQ(shift.GetFieldValueDouble(3, 2), takings);  // the bill's cash, change given
    EXPECT_DOUBLE_EQ(shift.GetFieldValueDouble(4, 2), net.toDouble());
    EXPECT_EQ(shift.GetFieldValue(5), billNo);
    EXPECT_EQ(shift.GetFieldValue(6), billNo);
    // The takings were handed in: the drawer holds its float.
    EXPECT_DOUBLE_EQ(shift.GetFieldValueDouble(7, 2), shift.GetFieldValueDouble(8, 2));
    EXPECT_EQ(XGetRegistryKey("WorkNo", kRegSettingsKey), "");

    // What the close counted stays: the closed shift's hand-ins are neither added to,
    // changed nor deleted.
    const QString handedIn = firstValue("SELECT DocNo FROM TRMCashierInc WHERE WorkNo = 'W0001'");
    CCashierIncome late;
    late.DocNo = QStringLiteral("CI-LATE");
    late.DocDate = QDate(2026, 12, 10);
    late.WorkNo = QStringLiteral("W0001");
    late.CashAmount = 10;
    for (const QString& stored : {QString(), handedIn}) {
        CZTransaction tx(app->MainDataSource);
        ASSERT_TRUE(tx.StartTransaction());
        EXPECT_FALSE(SaveCashierIncome(app->MainDataSource, late, stored, 2)) << stored.toStdString();
        tx.Abort();
    }
    CZTransaction tx(app->MainDataSource);
    ASSERT_TRUE(tx.StartTransaction());
    EXPECT_FALSE(DeleteCashierIncome(app->MainDataSource, handedIn, 2));
    tx.Abort();
    EXPECT_DOUBLE_EQ(cashInTill(), 2 * takings);
}

INSTANTIATE_SCREEN_TEST(DayCloseRoadTest);

}  // namespace
