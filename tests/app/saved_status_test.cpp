// The forms that save a whole table or a configuration at once, each opened by its command
// in the main window and saved by its command or by Ctrl+S: the main window's status bar
// says what was saved, and no message box comes up.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "framework/core/command_ids.h"
#include "masters/setup/screens/my_frm_base_master.h"
#include "masters/setup/screens/my_frm_trans_config.h"

namespace {

constexpr int kItemListRow = 1;  // the transaction list's "GOODS_LIST"
constexpr int kUnitsTable = 11;  // KXItemUnit in the code tables' list

class SavedStatusTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpTill({"MSG_SAVED_STATUS %1 %2", "51100", "54000", "GOODS_LIST", "24500", "29000", "27000", "26000",
                   "25000", "21000", "53000", "SET_ITEM_UNIT"},
                  QStringLiteral("D01"));
    }
};

TEST_P(SavedStatusTest, EachSaveSaysWhatItSavedInTheStatusBarAndShowsNoBox)
{
    struct Case {
        int command;
        std::function<void(QWidget&)> choose;  // what the user picks before saving, if anything
        int save;
        const char* status;
    };
    const Case cases[] = {
        // The machines first: once the configuration's save claims this till's machine,
        // every load of their grid warns of it.
        {kCmdPosMachines, {}, kCmdRecSave, "MSG_SAVED_STATUS 27000"},
        {kCmdSystemConfiguration, {}, kCmdRecSave, "MSG_SAVED_STATUS 51100"},
        {kCmdTransactionConfiguration,
         [](QWidget& form) { static_cast<CMyFrmTransConfig&>(form).OnTransactionClick(kItemListRow); }, kTransSave,
         "MSG_SAVED_STATUS 54000 GOODS_LIST"},
        {kCmdPromotionGroups, {}, kCmdRecSave, "MSG_SAVED_STATUS 24500"},
        {kCmdStaff, {}, kCmdRecSave, "MSG_SAVED_STATUS 29000"},
        {kCmdWorkShifts, {}, kCmdRecSave, "MSG_SAVED_STATUS 26000"},
        {kCmdCoupons, {}, kCmdRecSave, "MSG_SAVED_STATUS 25000"},
        {kCmdCreditCardTypes, {}, kCmdRecSave, "MSG_SAVED_STATUS 21000"},
        {kCmdCodeTables,
         [](QWidget& form) { static_cast<CMyFrmBaseMaster&>(form).TableList()->setCurrentIndex(kUnitsTable); },
         kBaseMasterSave, "MSG_SAVED_STATUS 53000 SET_ITEM_UNIT"},
    };
    CMainFrame frame(views);
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Each form saved by its own command, then by Ctrl+S typed in the form.
    for (const bool byKey : {false, true})
        for (const Case& c : cases) {
            // Each round starts with no machine claimed, as the first did.
            if (c.command == kCmdPosMachines)
                ASSERT_GE(app.MainDataSource.Execute("UPDATE TRmMachine SET IsUse = 0"), 0);
            SCOPED_TRACE(c.command);
            SCOPED_TRACE(byKey ? "Ctrl+S" : "command");
            frame.OnCommand(c.command);
            const QList<QMdiSubWindow*> windows = frame.workspace()->subWindowList();
            ASSERT_EQ(windows.size(), 1);
            auto* form = qobject_cast<CBaseFormView*>(windows.first()->widget());
            ASSERT_TRUE(form);
            if (c.choose)
                c.choose(*form);
            messages.clear();
            frame.statusBar()->clearMessage();
            if (byKey)
                QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_S, Qt::ControlModifier);
            else
                form->onCommand(c.save);
            EXPECT_EQ(messages, QStringList{});
            EXPECT_EQ(frame.statusBar()->currentMessage(), c.status);
            frame.CloseAllChildren();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, SavedStatusTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
