/*
 * Opens the two till-posting dialogs on a scratch company, clicks their buttons as a user would,
 * and compares what the widgets show with the voucher rows and bill marks in the database. The
 * dialog tests seed a format and bills through the base fixture before they build a dialog, so the
 * settings and rows are in place when it opens. The day dialog needs Show before Post, and its
 * tests keep that order. The last test opens no dialog and checks the command dispatch through
 * hooks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "app/command_dispatch.h"
#include "app/view_catalog.h"
#include "framework/core/command_ids.h"
#include "framework/forms/dlg_pos_info.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "post_fixture.h"
#include "posting/screens/dlg_post_pos_day_gl.h"
#include "posting/screens/dlg_post_pos_gl.h"

namespace {

class PostDialogsTest : public PostDayTest {
protected:
    void SetUp() override
    {
        PostDayTest::SetUp();
        // A fatal assertion or a skip in the base SetUp returns from that function only, so it is
        // asked for here before rows go into a database that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        insert("TRmMachine",
               {{{"MachineNo", "T1"}, {"MachineCode", "POS-01"}}, {{"MachineNo", "T3"}, {"MachineCode", "POS-03"}}});
        // The date field is expected to open on this day, which is also the date insertBills gives
        // its bills.
        app.WorkingDate = postday::kDay;
    }

    // Shows the dialog without running it modally, so control comes back to the test, and handles
    // the waiting events before a widget is read or clicked.
    template <class Dialog>
    void open(Dialog& dialog)
    {
        dialog.resize(900, 600);
        dialog.show();
        QApplication::processEvents();
    }
};

TEST_P(PostDialogsTest, BillByBillDialogPostsTheChosenDay)
{
    insertFormat("POSCS", 1);
    insertBills({{"F001", "T3", 3, 0, 100, 7, 107, 0, 0}}, {{"F001", "A", 100, 60}});
    // The base fixture sets till T1; the setting must change before the dialog is built, since its
    // till field is expected to open on T3.
    app.posConfig.MachineNo = QStringLiteral("T3");
    CDlgPostPosGL dialog;
    open(dialog);
    // The line without an account is not listed; the side's value stays in a hidden column.
    ASSERT_EQ(dialog.formatList()->topLevelItemCount(), 7);
    EXPECT_TRUE(dialog.formatList()->isColumnHidden(4));
    EXPECT_EQ(dialog.formatList()->topLevelItem(3)->text(2), "CREDIT");
    EXPECT_EQ(dialog.machineField()->GetComboData(), "T3");
    EXPECT_EQ(dialog.bookField()->GetComboData(), "SJ");
    EXPECT_FALSE(dialog.bookField()->isEnabled());
    EXPECT_EQ(dialog.dateField()->GetDate(), postday::kDay);

    dialog.postButton()->click();
    // Cash 107 and cost 60 in debit, sales 100, VAT 7 and stock 60 in credit make five rows; 5103
    // and 4122 have no amount and get none.
    EXPECT_EQ(voucherRows("F001").size(), 5);
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F001'"), "1");
    EXPECT_EQ(dialog.progressBar()->value(), dialog.progressBar()->maximum());
    EXPECT_TRUE(messages.contains("MESS_POST_GL_COMPLETE\nMESS_POST_GL_COUNTS 1 0 0"));
}

TEST_P(PostDialogsTest, DayDialogPostsTheEditedLinesOfItsLastShow)
{
    insertFormat("POS", 1);
    insertBills({{"T1691210-0001", "T1", 1, 0, 100, 7, 107, 0, 0}}, {{"T1691210-0001", "A", 100, 60}});
    CDlgPostPosDayGL dialog;
    open(dialog);
    EXPECT_EQ(dialog.voucherNoField()->GetData(), "T1691210");
    dialog.showButton()->click();
    CKInputListWnd* grid = dialog.grid();
    ASSERT_EQ(grid->GetRecordCount(), 7);
    EXPECT_EQ(grid->GetShadowData("Condition", 1), "11");
    // Sales 100, VAT 7 and cost 60.
    EXPECT_EQ(dialog.creditTotalField()->GetData(), "167.00");
    // The cost line edited on both sides: the totals follow and the post writes the edit.
    EXPECT_EQ(grid->GetData(0, 1), "5101");
    // Column 3 is the debit and column 4 the credit, with rows counted from 0: row 1 is 5101 and
    // row 5 is 1201. The debit becomes 107 + 75 = 182.
    EXPECT_TRUE(grid->EditCell(3, 1, "75"));
    EXPECT_TRUE(grid->EditCell(4, 5, "75"));
    EXPECT_EQ(dialog.debitTotalField()->GetData(), "182.00");
    // A till sells on after Show: Post writes nothing and shows the voucher of the bills
    // as they now stand, to be looked at and posted again.
    insertBills({{"T1691210-0002", "T1", 1, 0, 200, 14, 214, 0, 0}}, {{"T1691210-0002", "B", 200, 120}});
    dialog.postButton()->click();
    EXPECT_EQ(messages.last(), "MSG_POSTGL_DAY_CHANGED");
    EXPECT_EQ(dialog.progressBar()->value(), 0);
    // Sales 300, VAT 21 and cost 180: the new calculation has dropped the edit to 75.
    EXPECT_EQ(dialog.creditTotalField()->GetData(), "501.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 0);
    // The edit is made again on the new lines. As 195 differs from the computed 180, finding it in
    // the posted row proves that the grid's amounts were written.
    EXPECT_TRUE(grid->EditCell(3, 1, "195"));
    EXPECT_TRUE(grid->EditCell(4, 5, "195"));
    dialog.postButton()->click();
    EXPECT_EQ(messages.last(), "MSG_POSTGL_COMPLETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 2);
    EXPECT_EQ(dialog.progressBar()->value(), dialog.progressBar()->maximum());
    EXPECT_DOUBLE_EQ(amount("SELECT Debit FROM KXTransSub WHERE DocNo = 'T1691210' AND AccountCode = '5101'"), 195.0);

    // Another day typed after Show is refused until Show runs again.
    dialog.dateField()->SetDate(postday::kDay.addDays(1));
    dialog.postButton()->click();
    EXPECT_EQ(messages.last(), "MSG_POSTGL_SHOW_AGAIN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans"), 1);
}

// Lines sold without cost are listed before the day's voucher, with what that means and
// what to do, their items named in the user's language; the voucher shows after the list.
TEST_P(PostDialogsTest, TheDaySaysWhatLinesWithoutCostMeanInTheUsersLanguage)
{
    insertFormat("POS", 1);
    insert("KXItem", {{{"Code", "W"}, {"Name1", "น้ำดื่ม"}, {"Name2", "Drinking water"}, {"ACCGROUPCODE", "AG01"}}});
    // A cost of -1 leaves SumOfCost out of W's row. The nets 93 and 7 still add up to the header's
    // 100.
    insertBills({{"T1691210-0001", "T1", 1, 0, 100, 7, 107, 0, 0}},
                {{"T1691210-0001", "A", 93, 60}, {"T1691210-0001", "W", 7, -1}});
    app.companyConfig.InventoryMethod = 1;
    // Language 0 expects W, which insertBills stores as both item code and line name, and not the
    // item's Name1; language 1 expects Name2. Nothing is posted, so the second pass meets the same
    // day.
    for (const auto& [language, shownName] : {std::pair{0, "W"}, std::pair{1, "Drinking water"}}) {
        SCOPED_TRACE(language);
        app.LanguageIndex = language;
        CDlgPostPosDayGL dialog;
        open(dialog);
        QStringList listed;
        bool noteShown = false;
        // Takes the place of the modal run, so the test waits for no user: the list is shown, read
        // and closed with Rejected, and the voucher must fill the grid all the same.
        dialog.SetListRunner([&](QDialog& shown) {
            auto& list = static_cast<CDlgPosInfo&>(shown);
            list.show();
            noteShown = list.NoteLabel()->isVisible();
            listed << list.NoteLabel()->text() << list.m_Rows;
            return int(QDialog::Rejected);
        });
        dialog.showButton()->click();
        ASSERT_EQ(listed.size(), 2);
        EXPECT_EQ(listed[0], "POS_EMPTY_COST_DAY_NOTE");
        EXPECT_TRUE(noteShown);
        EXPECT_EQ(listed[1].split('\t').value(5), shownName) << listed[1].toStdString();
        EXPECT_EQ(dialog.grid()->GetRecordCount(), 7);
    }
}

TEST_P(PostDialogsTest, BothPostingsNeedTheRightToOpen)
{
    for (const int command : {kCmdPostSalesToGlByBill, kCmdPostSalesToGlByDay}) {
        for (const bool allowed : {false, true}) {
            QStringList opened;
            CommandHooks hooks;
            hooks.logOn = [] { return true; };
            // The right is granted for the command under test alone, so a dispatch that asked for
            // another id would fail the allowed case.
            hooks.right = [&](int id) { return id == command && allowed; };
            hooks.hasConnections = hooks.promotionsInUse = [] { return true; };
            // Both ways of opening record into one list, so it does not matter which of them a
            // command uses.
            hooks.openView = hooks.runDialog = [&opened](const ViewClassInfo& info) { opened << info.className; };
            hooks.runAction = [](int) {};
            hooks.message = [](const QString&) {};
            EXPECT_EQ(DispatchCommand(command, hooks), allowed) << command;
            EXPECT_EQ(opened.size(), allowed ? 1 : 0) << command;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PostDialogsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
