// Transaction > Sales Income Cash-in chosen while the form is open: it keeps a hand-in of
// the till's open shift, and starts a new one for the open shift when the form shows a
// stored hand-in of an earlier shift.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "backoffice/screens/trans_frm_income.h"
#include "framework/core/command_ids.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/running_edit.h"
#include "support/type_into.h"

namespace {

class CashInMenuTest : public SampleTillTest {
protected:
    void SetUp() override { setUpEnglishTill(); }

    CTransFrmIncome* chooseCashIn(CMainFrame& frame)
    {
        frame.OnCommand(kCmdSalesIncomeCashIn);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        return child ? qobject_cast<CTransFrmIncome*>(child->widget()) : nullptr;
    }

    int handIns(const QString& workNo)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open("SELECT COUNT(*) FROM TRMCashierInc WHERE WorkNo = ?", {workNo}) && !rows.IsEOF()
                   ? rows.GetFieldValueInt(1)
                   : -1;
    }
};

TEST_P(CashInMenuTest, TheMenuStartsAHandInForTheOpenShiftOverOneOfAnEarlierShift)
{
    CMainFrame frame(views);
    frame.show();
    CTransFrmIncome* form = chooseCashIn(frame);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->WorkNoField()->GetData(), "W0001");
    testsupport::TypeInto(form->CashField(), "500");
    frame.OnCommand(kCmdRecSave);
    ASSERT_EQ(handIns("W0001"), 1) << messages.join(" | ").toStdString();
    const QString stored = form->DocNoField()->GetData();

    // Chosen again on the same shift, the stored hand-in stays in front.
    EXPECT_EQ(chooseCashIn(frame), form);
    EXPECT_EQ(form->DocNoField()->GetData(), stored);

    // The shift is closed and a new one opened on the till.
    ASSERT_GE(app.MainDataSource.Execute("UPDATE TRMCashierShift SET ShiftStatus = 1 WHERE DocNo = 'W0001'"), 1);
    QString why;
    ASSERT_TRUE(addOpenShift(QStringLiteral("W0002"), QStringLiteral("2026-12-11"), &why)) << why.toStdString();
    ASSERT_TRUE(XSetRegistryKey("WorkNo", kRegSettingsKey, "W0002"));

    messages.clear();
    EXPECT_EQ(chooseCashIn(frame), form);
    EXPECT_EQ(form->WorkNoField()->GetData(), "W0002");
    EXPECT_NE(form->DocNoField()->GetData(), stored);
    EXPECT_EQ(form->CashField()->GetData(), "");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(handIns("W0001"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CashInMenuTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
