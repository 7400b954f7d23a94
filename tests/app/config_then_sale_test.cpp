// The system configuration saved from the main window reaches the sale screen opened
// next, without a new log-on: promotions switched on stop equal lines from merging, and
// the till holds its machine.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include "masters/config/core/till_settings.h"
#include "masters/config/screens/dlg_pos_machine_config.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "masters/config/screens/trans_frm_config.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/record_toolbar.h"
#include "pos/screens/pos_frm1.h"

namespace {

class ConfigThenSaleTest : public SampleTillTest {
protected:
    void SetUp() override { setUpTill({"MSG_SAVED_STATUS %1 %2", "51100"}, QStringLiteral("D01")); }

    QString firstValue(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("?");
    }
};

void Choose(CKMergeEdit* field, int position)
{
    field->SetComboData(position, kComboByPosition);
    emit field->choiceChanged();
}

TEST_P(ConfigThenSaleTest, TheSaleScreenOpenedAfterTheSaveUsesTheNewSettings)
{
    ASSERT_EQ(app.posConfig.GroupItemStatus, 0);
    CMainFrame frame(views);
    frame.show();
    frame.OpenViewOnce(*FindViewClass(QStringLiteral("CTransFrmConfig")));
    QMdiSubWindow* child = frame.workspace()->activeSubWindow();
    ASSERT_TRUE(child);
    auto* form = qobject_cast<CTransFrmConfig*>(child->widget());
    ASSERT_TRUE(form);
    QApplication::processEvents();

    CDlgPosMachineConfig& till = form->PosMachinePage();
    Choose(till.CashDrawer(), 0);
    Choose(till.Display(), 0);
    Choose(till.SlipType(), 1);
    Choose(till.PrnPort(), kPrinterDriverPosition);
    till.PrinterName()->SetData(QStringLiteral("Counter"));
    CDlgWorkOptionsConfig& options = form->WorkOptionsPage();
    Choose(options.PromotionType(), 1);
    Choose(options.AfterDecimalMode(), 3);
    ASSERT_TRUE(form->ToolBar()->Press(kCmdRecSave));
    ASSERT_EQ(messages, QStringList{});
    EXPECT_EQ(frame.statusBar()->currentMessage(), "MSG_SAVED_STATUS 51100");
    EXPECT_EQ(firstValue("SELECT IsUse FROM TRmMachine WHERE MachineNo = 'T1'"), "1");
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    messages.clear();
    ASSERT_TRUE(runSaleCommand(frame)) << messages.join(" | ").toStdString();
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_EQ(App().posConfig.PrnPort, "Printer Driver");
    EXPECT_EQ(App().posConfig.PrinterName, "Counter");
    EXPECT_EQ(App().posConfig.AfterDecimalMode, 3);
    // With promotions on, the same item typed twice stays two lines.
    auto* commandLine = screen->CommandEdit()->findChild<QLineEdit*>();
    for (int typed = 0; typed < 2; ++typed) {
        QTest::keyClicks(commandLine, "p01001");
        QTest::keyClick(commandLine, Qt::Key_Return);
    }
    EXPECT_EQ(screen->Session().Sale().bill().count(), 2);
}

// A save that changes nothing leaves the till as it was: the full screen, no drawer and no
// display, whether the flags were never written or written off.
TEST_P(ConfigThenSaleTest, AnUntouchedSaveKeepsTheFullScreenWithoutDrawerOrDisplay)
{
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written);
        for (const char* flag : {"ScreenMode", "MachineMode", "DisplayMode"})
            ASSERT_TRUE(XSetRegistryKey(flag, kRegSettingsKey, written ? "FALSE" : ""));
        CMainFrame frame(views);
        frame.show();
        frame.OpenViewOnce(*FindViewClass(QStringLiteral("CTransFrmConfig")));
        auto* form = qobject_cast<CTransFrmConfig*>(frame.workspace()->activeSubWindow()->widget());
        ASSERT_TRUE(form);
        QApplication::processEvents();
        ASSERT_TRUE(form->ToolBar()->Press(kCmdRecSave));
        ASSERT_EQ(messages, QStringList{});
        for (const char* flag : {"ScreenMode", "MachineMode", "DisplayMode"})
            EXPECT_EQ(XGetRegistryKey(flag, kRegSettingsKey), "FALSE") << flag;
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_TRUE(runSaleCommand(frame)) << messages.join(" | ").toStdString();
        QWidget* screen = frame.workspace()->activeSubWindow()->widget();
        EXPECT_TRUE(qobject_cast<CPOSFrm1*>(screen));
        EXPECT_FALSE(screen->inherits("C640PosFormView"));
        EXPECT_EQ(App().posConfig.MachineMode, 0);
        EXPECT_EQ(App().posConfig.DisplayMode, 0);
        messages.clear();
        // No to closing the shift: the screen closes and the shift stays open for the next round.
        SetMessageRecorder([](const QString&) { return false; });
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigThenSaleTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
