// Ctrl+S in a grid form saves what is being typed in a cell: the typed text reaches the
// table before the save. Shown on the user groups' form in the main window, typed through
// the grid's own editor.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/local_config_db.h"
#include "local_database_fixture.h"
#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "app/trans_frm_user_group.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"

namespace {

// Builds a fresh local database in temporary folders, opens the form in a real main window,
// appends a row and types its second cell through the editor Qt opens. The shortcut is pressed
// with that editor still open, and the result is read back by SQL, not from the grid, so text that
// reached only the screen fails the test.
TEST(TypedCellSave, CtrlSSavesTheCellBeingTyped)
{
    testsupport::TempWorkstation workstation;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList messages;
    // Answers yes to each message and keeps its text, which the check for a stored row prints if
    // it fails.
    SetMessageRecorder([&messages](const QString& text) {
        messages << text;
        return true;
    });
    CAppContext app;
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
    app.UserCode = QStringLiteral("SA");
    ASSERT_TRUE(BuildLocalDatabase(app.LocalDatabase, dir.filePath("data"), dir.filePath("config")));
    CViewRegistry views;
    RegisterAllScreens(views);
    {
        // The inner scope destroys the window before the recorder is cleared, so messages raised
        // while closing still reach it.
        CMainFrame frame(views);
        frame.show();
        QApplication::setActiveWindow(&frame);
        const ViewClassInfo* groups = FindViewClass(QStringLiteral("CTransFrmUserGroup"));
        ASSERT_TRUE(groups);
        QMdiSubWindow* window = frame.OpenViewOnce(*groups);
        ASSERT_TRUE(window);
        auto* form = qobject_cast<CTransFrmUserGroup*>(window->widget());
        ASSERT_TRUE(form);
        CKInputListWnd* grid = form->grid();
        ASSERT_TRUE(grid->UserAppendRow());
        // Rows count from 0: with three records the new one is row 2.
        const int row = grid->GetRecordCount() - 1;
        // The code is set directly because the query below finds the row by it; only the name is
        // typed.
        ASSERT_TRUE(grid->SetData(QStringLiteral("CLERKS"), 0, row));

        auto* table = grid->findChild<QTableView*>();
        ASSERT_TRUE(table);
        const QModelIndex name = table->model()->index(row, 1);
        table->setFocus();
        table->setCurrentIndex(name);
        table->edit(name);
        // Lets the editor take the focus, since it is looked up as the focused widget.
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << "the cell opened no editor";
        QTest::keyClicks(editor, "Clerks of the day");
        // No Enter or Tab comes first, so nothing but the shortcut can commit the text.
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();

        CZRowset rows(&app.LocalDatabase);
        ASSERT_TRUE(rows.Open("SELECT Name FROM KXUserGroup WHERE Code = 'CLERKS'"));
        ASSERT_FALSE(rows.IsEOF()) << messages.join(" | ").toStdString();
        // Fields count from 1 here, unlike the grid's columns.
        EXPECT_EQ(rows.GetFieldValue(1), "Clerks of the day");
        frame.CloseAllChildren();
    }
    // The recorder refers to the local list, so it must not outlive this function.
    SetMessageRecorder({});
}

}  // namespace
