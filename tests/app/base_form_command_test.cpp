/*
 * Drives a small test form through the real main window on a scratch company database, once for
 * each engine under test. The form is opened by a menu command and worked by record commands, so
 * the whole path from command to form to database is run. The table and the user log are then read
 * back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "framework/ar_group_test_form.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "support/company_fixture.h"

namespace {

class BaseFormCommandTest : public ::testing::TestWithParam<DbEngine> {};

// The smallest database form, opened by the code-table command in the main window and
// driven by the commands the toolbar sends: browsed, edited, saved and deleted, with one
// user-log row for each write.
TEST_P(BaseFormCommandTest, AFormOpenedByItsCommandBrowsesSavesAndDeletes)
{
    CAppContext app;
    testdb::Scratch scratch(GetParam());
    MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXARGroup",
                                   {{{"Code", "G01"}, {"Name", "general"}}, {{"Code", "G02"}, {"Name", "member"}}}));
    app.UserCode = "SA";
    app.companyConfig.CompanyName = "Shop";
    app.companyConfig.LogBookUse = 1;
    SetMessageRecorder([](const QString&) { return true; });
    ASSERT_NE(FindViewClass("CMyFrmBaseMaster"), nullptr);
    CViewRegistry views;
    // The test form is registered under the class name that the catalog knows, so the code-table
    // command builds it.
    views.Register("CMyFrmBaseMaster", [](const ViewHost&) { return new CArGroupTestForm; });

    {
        // The inner block destroys the window and its form while the application context and the
        // database still exist.
        CMainFrame frame(views);
        frame.show();
        frame.OnCommand(kCmdCodeTables);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        ASSERT_NE(child, nullptr);
        auto* form = dynamic_cast<CArGroupTestForm*>(child->widget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(child->windowTitle(), "Customer groups : Shop : SA");

        frame.OnCommand(kCmdRecNext);
        frame.OnCommand(kCmdRecNext);
        EXPECT_EQ(form->code->text(), "G02");
        form->name->setText("members");
        frame.OnCommand(kCmdRecSave);
        frame.OnCommand(kCmdRecNew);
        form->code->setText("G03");
        form->name->setText("staff");
        frame.OnCommand(kCmdRecSave);
        // The record in front is still G03, just saved, so the table ends with the two rows it
        // began with.
        frame.OnCommand(kCmdRecDelete);

        CZRowset rows(&app.MainDataSource);
        ASSERT_TRUE(rows.Open("SELECT Code, Name FROM KXARGroup ORDER BY Code"));
        ASSERT_EQ(rows.GetRecordCount(), 2);
        // Open already stands on the first row, G01; one fetch moves to G02.
        rows.FetchRow();
        EXPECT_EQ(rows.GetFieldValue("Name"), "members");
        ASSERT_TRUE(rows.Open("SELECT WorkType, DocNo FROM KXUserLogBook ORDER BY RowOrder"));
        QStringList logged;
        for (; !rows.IsEOF(); rows.FetchRow())
            logged << rows.GetFieldValue("WorkType") + "/" + rows.GetFieldValue("DocNo");
        // One entry per write, in order: 1 for the changed G02, 0 for the new G03, 2 for its
        // deletion.
        EXPECT_EQ(logged, (QStringList{"1/G02", "0/G03", "2/G03"}));

        frame.OnCommand(kCmdFormClose);
        // No event loop runs here, so the deferred delete of the closed child is delivered by hand
        // before the list is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.workspace()->subWindowList().isEmpty());
    }
    // Takes the recorder out again, so later tests in the same program do not meet it.
    SetMessageRecorder({});
}

INSTANTIATE_TEST_SUITE_P(Engines, BaseFormCommandTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
