// The system configuration saved from the main window reaches the sale screen opened
// next, without a new log-on: promotions switched on stop equal lines from merging, and
// the till holds its machine.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/main_frame.h"
#include "app/pos_sale_launcher.h"
#include "app/register_all_screens.h"
#include "app/sample/sample_company.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"
#include "masters/config/core/till_settings.h"
#include "masters/config/screens/dlg_pos_machine_config.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "masters/config/screens/trans_frm_config.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/record_toolbar.h"
#include "pos/screens/pos_frm1.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/temp_workstation.h"

namespace {

class ConfigThenSaleTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        RegisterAllScreens(views);
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        QString why;
        ASSERT_TRUE(LoadSampleCompany(app.MainDataSource, kSampleCompanyFolder, &why)) << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, QStringLiteral("TRMCashierShift"),
                                       {{{"DocNo", "W0001"},
                                         {"DocDate", "2026-12-10"},
                                         {"CashierCode", "K01"},
                                         {"MachineNo", "T1"},
                                         {"ShiftCode", "01"},
                                         {"ShiftStatus", 0}}},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MSG_SAVE_COMPLETE"}));
        app.UserCode = QStringLiteral("SA");
        const QVariantMap till = {{"MachineNo", "T1"},   {"MachineCode", "POS-01"}, {"Department", "D01"},
                                  {"Warehouse", "WH1"},  {"WorkStatus", "0"},       {"WorkNo", "W0001"},
                                  {"CashierCode", "K01"}};
        for (auto it = till.begin(); it != till.end(); ++it)
            ASSERT_TRUE(XSetRegistryKey(it.key(), kRegSettingsKey, it.value().toString()));
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
        UiServices().screenGeometry = [] { return QRect(0, 0, 1024, 768); };
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    bool runSaleCommand(CMainFrame& frame)
    {
        PosSaleHooks hooks;
        hooks.logOn = [] { return App().MainDataSource.IsConnect(); };
        hooks.right = [](int id) { return App().CheckMenuRight(id, RightColumn::IsMake); };
        hooks.openShift = [] { return false; };
        hooks.machineLogin = [] { return true; };
        hooks.openView = [&frame](const ViewClassInfo& info) { frame.OpenViewOnce(info); };
        return OpenPosSale(hooks);
    }

    QString firstValue(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("?");
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CViewRegistry views;
    QStringList messages;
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
    ASSERT_EQ(messages, QStringList{"MSG_SAVE_COMPLETE"});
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

INSTANTIATE_TEST_SUITE_P(Engines, ConfigThenSaleTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
