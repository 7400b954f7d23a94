// The front-store sale command opens the real sale screen on the sample company: full
// screen in the main window with its menu bar hidden, the typed items priced in the bill
// and on the screen, and the menu bar back when the screen closes.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "framework/forms/number_static.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/bill_grid.h"
#include "pos/screens/pos_640_form_view.h"

namespace {

class PosSaleScreenTest : public SampleTillTest {
protected:
    void SetUp() override { setUpTill({QStringLiteral("MESS_KEY_IN")}, QStringLiteral("D01")); }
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
