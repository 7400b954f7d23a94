// The front-store sale command opens the real sale screen on the sample company: full
// screen in the main window with its menu bar hidden, the typed items priced in the bill
// and on the screen, and the menu bar back when the screen closes.

#include <gtest/gtest.h>

#include <QDockWidget>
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
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/bill_grid.h"
#include "framework/forms/number_static.h"
#include "pos/screens/pos_640_form_view.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/temp_workstation.h"

namespace {

class PosSaleScreenTest : public ::testing::TestWithParam<DbEngine> {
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
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MESS_KEY_IN"}));
        app.UserCode = QStringLiteral("SA");
        const QVariantMap till = {{"MachineNo", "T1"},   {"MachineCode", "POS-01"}, {"Department", "D1"},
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

    // The front-store sale command as the main window runs it, the cashier's machine log-in answered.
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

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CViewRegistry views;
    QStringList messages;
};

TEST_P(PosSaleScreenTest, TheSaleCommandOpensTheTillThatSellsTheTypedItems)
{
    CMainFrame frame(views);
    frame.show();
    auto* menuBar = frame.findChild<QDockWidget*>();
    ASSERT_TRUE(menuBar);
    ASSERT_FALSE(menuBar->isHidden());

    ASSERT_TRUE(runSaleCommand(frame));
    QMdiSubWindow* child = frame.workspace()->activeSubWindow();
    ASSERT_TRUE(child);
    auto* screen = qobject_cast<CPOSFrm1*>(child->widget());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(qobject_cast<C640PosFormView*>(screen));
    QApplication::processEvents();
    EXPECT_TRUE(child->isMaximized());
    EXPECT_TRUE(menuBar->isHidden());
    EXPECT_TRUE(screen->IsBillOpen());
    EXPECT_FALSE(screen->BillNoEdit()->GetData().isEmpty());

    auto* commandLine = screen->CommandEdit()->findChild<QLineEdit*>();
    QTest::keyClicks(commandLine, "2*p01001");
    QTest::keyClick(commandLine, Qt::Key_Return);
    QTest::keyClicks(commandLine, "p01002");
    QTest::keyClick(commandLine, Qt::Key_Return);
    const CPosBill& bill = screen->Session().Sale().bill();
    ASSERT_EQ(bill.count(), 2);
    EXPECT_EQ(BillCellText(bill.line(0), CPosBillLine::ColPrice), "7.00");
    EXPECT_EQ(BillCellText(bill.line(1), CPosBillLine::ColPrice), "14.00");
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), "21.00");  // the sample till sells one of each typed quantity
    EXPECT_EQ(screen->TotalBox()->GetData(), "21.00");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

    // The command again brings the open screen to the front.
    ASSERT_TRUE(runSaleCommand(frame));
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);

    // The cashier lets the bill go, then keeps the shift open.
    SetMessageRecorder([this](const QString& text) {
        messages << text;
        return messages.size() == 1;
    });
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menuBar->isHidden());
}

TEST_P(PosSaleScreenTest, TheSmallScreenOpensWhenTheTillAsksForIt)
{
    ASSERT_TRUE(XSetRegistryKey("ScreenMode", kRegSettingsKey, "TRUE"));
    CMainFrame frame(views);
    frame.show();
    ASSERT_TRUE(runSaleCommand(frame));
    QMdiSubWindow* child = frame.workspace()->activeSubWindow();
    ASSERT_TRUE(child);
    EXPECT_TRUE(qobject_cast<C640PosFormView*>(child->widget()));
}

INSTANTIATE_TEST_SUITE_P(Engines, PosSaleScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
