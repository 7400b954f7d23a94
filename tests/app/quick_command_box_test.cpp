/*
 * Types commands into the main window's box key by key and checks which record the active form
 * then shows. A test form stands in the view registry, the frame opens it by a command, and three
 * rows of KXARGroup give it records to move between. The message recorder and the list chooser are
 * set outside the frame and answer in the user's place, so both are cleared once the frame is
 * gone. The update is checked in the database as well.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

#include "app/main_frame.h"
#include "framework/ar_group_test_form.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "support/company_fixture.h"

namespace {

class QuickCommandBoxTest : public ::testing::TestWithParam<DbEngine> {};

// What is typed into the main window's quick-command box reaches the active form as its
// quick command when Enter is pressed: finding by an expression, browsing by a text, and
// the administrator's update, asked before it is kept.
TEST_P(QuickCommandBoxTest, TypedCommandsReachTheActiveForm)
{
    CAppContext app;
    testdb::Scratch scratch(GetParam());
    MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXARGroup",
                                   {{{"Code", "G01"}, {"Name", "general"}},
                                    {{"Code", "G02"}, {"Name", "member"}},
                                    {{"Code", "G03"}, {"Name", "staff"}}}));
    app.UserCode = "SA";
    QStringList asked;
    // Says yes to every question and keeps its text. It holds asked by reference, so it must be
    // cleared before the test returns.
    SetMessageRecorder([&](const QString& text) {
        asked << text;
        return true;
    });
    // Picks the first row of whatever list a browse offers, so no list waits for a user.
    CExZList::SetChooser([](const CExZList&) { return 0; });
    CViewRegistry views;
    views.Register("CMyFrmBaseMaster", [](const ViewHost&) { return new CArGroupTestForm; });
    {
        // The inner block destroys the frame and its form while the recorder and chooser still
        // answer.
        CMainFrame frame(views);
        frame.show();
        frame.OnCommand(kCmdCodeTables);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        ASSERT_NE(child, nullptr);
        auto* form = dynamic_cast<CArGroupTestForm*>(child->widget());
        ASSERT_NE(form, nullptr);
        QLineEdit* box = frame.quickCommandBox();
        ASSERT_NE(box, nullptr);

        struct Case {
            const char* typed;
            const char* shows;
        };
        // The cases run in order on one form. "#taf" is found inside "staff" and "@gen" begins
        // "general", so a text need not be a whole name. The update changes G02, yet the form
        // still shows G01, where the case before left it.
        const Case cases[] = {
            {"@Code = 'G02'", "G02"},
            {"#taf", "G03"},
            {"@gen", "G01"},
            {"!UPDATE KXARGroup SET Name = 'members' WHERE Code = 'G02'", "G01"},
        };
        for (const Case& c : cases) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(form->code->text(), c.shows) << c.typed;
            EXPECT_EQ(app.DrillDownFilter, "") << c.typed;
        }
        // One question in four commands: finding and browsing ask nothing.
        EXPECT_EQ(asked.size(), 1);  // the update's question
        CZRowset rows(&app.MainDataSource);
        ASSERT_TRUE(rows.Open("SELECT Name FROM KXARGroup WHERE Code = 'G02'"));
        EXPECT_EQ(rows.GetFieldValue("Name"), "members");
    }
    CExZList::SetChooser({});
    SetMessageRecorder({});
}

INSTANTIATE_TEST_SUITE_P(Engines, QuickCommandBoxTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
