// The member reports on the sample company, each opened from its menu command through the
// main window with its dialog filled in: their rows, the member and document look-ups of
// their dialogs, and the PDF and CSV they save.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/db/dates.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/member_point_report.h"
#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/core/premium_redemption_report.h"
#include "reports/cashier/screens/rep_member_dlg.h"
#include "reports/cashier/screens/rep_member_point_dlg.h"
#include "reports/cashier/screens/rep_member_point_view.h"
#include "reports/cashier/screens/rep_member_view.h"
#include "reports/cashier/screens/rep_point_movement_dlg.h"
#include "reports/cashier/screens/rep_point_movement_view.h"
#include "support/pdf_text.h"
#include "support/sample_company_fixture.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"

namespace {

// Runs three member reports end to end on a sample company, once per database engine. The fixture
// loads the company's settings and texts, fixes the clock and screen, and records every message. A
// test sends a menu command to a main frame; the view it opens is given a runner that fills and
// starts the dialog in place of a user. The test then lets pending events run and reads the view's
// model or the files it saved. Dialog and picture counts add up over a whole test, so expected
// values grow with each report opened.
const QDate kMembersDay(2026, 12, 14);

class MemberReportsScreenTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // The sample company comes first because both configuration loads read through
    // app.MainDataSource. The language, user and options are set before a test creates any screen.
    void SetUp() override
    {
        RegisterAllScreens(views);
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 0));
        app.LanguageIndex = 0;
        app.UserCode = QStringLiteral("SA");
        app.ResetUserOptions();  // every option, as the program starts
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        // The service hooks are shared by the whole program, so TearDown resets them. A fixed
        // clock and screen keep results from depending on the machine or the day.
        UiServices().now = [] { return QDateTime(kMembersDay, QTime(10, 0)); };
        UiServices().screenGeometry = [] { return QRect(0, 0, 1280, 1024); };
        testsupport::RecordMessages(messages);
    }
    void TearDown() override
    {
        // The chooser is static and would outlive the test. The look-up test's chooser refers to
        // that test's local list, so leaving it set would leave a dangling reference.
        CExZList::SetChooser({});
        testsupport::StopRecordingAndResetUi();
    }

    // Opens the report of the command; fill sets the dialog's fields, then Start is clicked.
    template <class View, class Dialog>
    View* openReport(CMainFrame& frame, int command, std::function<void(Dialog&)> fill)
    {
        // The command must leave the dialog still unasked when it returns, since the runner that
        // answers it is attached only afterwards. A child of another view type gives null, which
        // callers assert on.
        frame.OnCommand(command);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        auto* view = child ? qobject_cast<View*>(child->widget()) : nullptr;
        if (!view)
            return nullptr;
        // The view keeps this callback after openReport returns, so fill is copied in. It also
        // holds the fixture, which outlives the frame local to each test.
        view->SetDialogRunner([this, fill](CMyBaseReportDialog& shown) {
            // A cast to a reference throws if the view shows a dialog of another type, so a wrong
            // pairing cannot pass unnoticed.
            auto& dialog = dynamic_cast<Dialog&>(shown);
            dialog.show();
            ++dialogsRun;
            // The comparison adds 1 when the picture label exists and 0 otherwise.
            picturesShown += dialog.template findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
            fill(dialog);
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            // The dialog is shown without a modal loop. The click runs its handlers before
            // returning, so the result is already set here.
            return dialog.result();
        });
        QApplication::processEvents();
        // Processing events may move the focus. Later export and close steps act on the active
        // child, so this one is made active again.
        frame.workspace()->setActiveSubWindow(child);
        return view;
    }

    QString displayed(const QDate& date) const { return dates::toDisplay(date, CKMergeEdit::CompanyYearType()); }

    // The texts of the model's column over its rows.
    static QStringList column(const CReportModel& model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.cell(row, column).toString();
        return texts;
    }

    testsupport::TempWorkstation workstation;
    // Members are destroyed in reverse order, so app and its data source go before the scratch
    // database they were opened on.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CViewRegistry views;
    QStringList messages;
    int dialogsRun = 0;
    int picturesShown = 0;
};

// Each report opens from its menu command on first showing, asks for its ranges once, and
// shows the sample's members: the empty-member-id customer nowhere, the redemption
// document's two equal lines both, and the brought-forward rows of a from date.
TEST_P(MemberReportsScreenTest, EachReportOpensFromItsCommandOnTheSample)
{
    CMainFrame frame(views);
    frame.show();
    auto* points =
        openReport<CRepMemberPointView, CRepMemberPointDlg>(frame, kCmdRepMemberPoints, [](CRepMemberPointDlg&) {});
    ASSERT_TRUE(points);
    QApplication::processEvents();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(points->Frame().reportKey, "REPORTMEMBERPOINT_2");
    EXPECT_GT(points->GrandCount(), 20);
    EXPECT_TRUE(column(points->Model(), 0).contains("C0001"));
    EXPECT_FALSE(column(points->Model(), 0).contains("C0050"));

    // Only the from box is filled, which the range turns into an equality, so the report covers
    // this one document.
    auto* redemptions = openReport<CRepMemberView, CRepMemberDlg>(
        frame, kCmdRepPremiumRedemption,
        [](CRepMemberDlg& dialog) { dialog.FromEdit(kRedemptionRangeDocNo)->SetData("MR6912-0001"); });
    ASSERT_TRUE(redemptions);
    QApplication::processEvents();
    EXPECT_EQ(dialogsRun, 2);
    // Each dialog adds at most one, so 2 means both dialogs found their picture.
    EXPECT_EQ(picturesShown, 2);  // the examples the program ships
    EXPECT_EQ(redemptions->GrandCount(), 3);
    // Two matches out of the three lines show that equal lines are not merged into one.
    EXPECT_EQ(column(redemptions->Model(), kRedemptionColDescription).filter("แก้วน้ำ").size(), 2);

    const QString from = displayed(kMembersDay);
    auto* movement = openReport<CRepPointMovementView, CRepPointMovementDlg>(
        frame, kCmdRepPointMovement, [from](CRepPointMovementDlg& dialog) {
            dialog.FromEdit(kPointMoveRangeMember)->SetData("C0001");
            dialog.ToEdit(kPointMoveRangeMember)->SetData("C0002");
            dialog.FromEdit(kPointMoveRangeDate)->SetData(from);
        });
    ASSERT_TRUE(movement);
    QApplication::processEvents();
    EXPECT_EQ(dialogsRun, 3);
    const QStringList kinds = column(movement->Model(), kPointMoveColKind);
    // One brought-forward row for each of the two members in the range.
    EXPECT_EQ(kinds.filter(app.GetText("POINTMOVE_BROUGHT_FORWARD")).size(), 2);
    EXPECT_EQ(kinds.filter(app.GetText("POINTMOVE_REDEMPTION")).size(), 5);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The member look-ups list the members only; the document look-up lists the redemption
// documents, and says so when there is none.
TEST_P(MemberReportsScreenTest, LookUpsListMembersAndRedemptionDocuments)
{
    CRepMemberDlg dialog;
    // Nothing shows this dialog through a view, so its initialisation is called by hand.
    dialog.OnInitDialog();
    QStringList listed;
    // Stands in for the user: it keeps the first column of the offered list and picks the last
    // row. With three documents it returns 2, which is MR6912-0003.
    CExZList::SetChooser([&](const CExZList& list) {
        listed.clear();
        for (int row = 0; row < list.RowCount(); ++row)
            listed << list.CellText(row, 0);
        return list.RowCount() - 1;
    });
    dialog.OnBrowse(kRedemptionRangeMember, false);
    CZRowset members(&app.MainDataSource);
    // The comparison is not true for NULL either, so the count leaves out customers with an empty
    // or a missing member id.
    ASSERT_TRUE(members.Open("SELECT COUNT(*) FROM KXAr WHERE MemberID <> ''"));
    EXPECT_EQ(listed.size(), members.GetFieldValueInt(1));
    EXPECT_FALSE(listed.contains("C0050"));
    EXPECT_FALSE(dialog.FromEdit(kRedemptionRangeMember)->GetData().isEmpty());

    // The flag selects the edit that receives the choice: true fills the to box, false the from
    // box.
    dialog.OnBrowse(kRedemptionRangeDocNo, true);
    EXPECT_EQ(listed, (QStringList{"MR6912-0001", "MR6912-0002", "MR6912-0003"}));
    EXPECT_EQ(dialog.ToEdit(kRedemptionRangeDocNo)->GetData(), "MR6912-0003");

    ASSERT_GE(app.MainDataSource.Execute("DELETE FROM KXMemberReward"), 0);
    // Cleared so that the earlier three documents cannot remain if the chooser is not called.
    listed.clear();
    dialog.OnBrowse(kRedemptionRangeDocNo, false);
    EXPECT_TRUE(listed.isEmpty());
    // The exact list also shows that the two earlier look-ups gave no message.
    EXPECT_EQ(messages, QStringList{app.GetText("MSG_RECORD_EMPTY")});
    EXPECT_TRUE(dialog.FromEdit(kRedemptionRangeDocNo)->GetData().isEmpty());
}

// Saved as PDF each report reads back with its title; as CSV the point movement's rows
// carry the member's closing balances.
TEST_P(MemberReportsScreenTest, PdfAndCsvCarryTheReports)
{
    CMainFrame frame(views);
    frame.show();
    QTemporaryDir folder;
    // Both formats go through the same export command and differ only in the file name's suffix.
    // The path is copied into the hook because the hook outlives this call.
    const auto save = [&](const QString& name) {
        const QString path = folder.filePath(name);
        UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        return path;
    };
    const QList<int> commands = {kCmdRepMemberPoints, kCmdRepPremiumRedemption, kCmdRepPointMovement};
    for (int command : commands) {
        SCOPED_TRACE(command);
        // View and dialog types are template arguments fixed at compile time, hence the branches;
        // the shared base pointer serves the checks that follow.
        CRepGroupedView* view = nullptr;
        if (command == kCmdRepMemberPoints)
            view = openReport<CRepMemberPointView, CRepMemberPointDlg>(frame, command, [](CRepMemberPointDlg&) {});
        else if (command == kCmdRepPremiumRedemption)
            view = openReport<CRepMemberView, CRepMemberDlg>(frame, command, [](CRepMemberDlg&) {});
        else
            view =
                openReport<CRepPointMovementView, CRepPointMovementDlg>(frame, command, [](CRepPointMovementDlg&) {});
        ASSERT_TRUE(view);
        QApplication::processEvents();
        // An empty report would make the file checks meaningless, so the test stops here.
        ASSERT_GT(view->GrandCount(), 0);
        const QStringList pages = PdfPageTexts(save(QStringLiteral("report%1.pdf").arg(command)));
        ASSERT_EQ(pages.size(), view->GetPageCount());
        // Both sides go through the same conversion, so the title is compared in the form used for
        // text read back from a PDF.
        EXPECT_TRUE(PdfComparable(pages.first()).contains(PdfComparable(view->GetReportTitle())));
        QFile csv(save(QStringLiteral("report%1.csv").arg(command)));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        EXPECT_TRUE(text.contains("C0001"));
        if (command == kCmdRepPointMovement) {
            // The expected balance comes from the customer's own record, not from the report, so
            // the movements must add up to what the company stores.
            CZRowset stored(&app.MainDataSource);
            ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
            EXPECT_TRUE(text.contains(stored.GetFieldValue(1)));
        }
        // Closed so that the next command starts without this report's window.
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_EQ(dialogsRun, 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberReportsScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
