// The report parameter dialog base and the report properties: the widened window with its
// column of five buttons, closing with 0, the start with the concrete dialog's check, the
// font heights shown and kept, the quick-print choices, the port tried on OK, and a
// cancelled properties dialog that copies nothing back.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "form_test_app.h"
#include "framework/forms/dlg_report_properties.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/preview/report_dialogs.h"
#include "platform/report/report_text_print.h"

namespace {

// A concrete dialog: one range edit, a check that refuses an empty range, a statement
// with its condition line.
class RangeDialog : public CMyBaseReportDialog {
public:
    QLineEdit* from = nullptr;
    // Counts the calls of the check, refused ones included, so that the start test can tell that
    // each click on Start asked again.
    int checks = 0;

    // Only the dialog's own size is set here, 400 by 300; the extra width for the button column is
    // there once the dialog is shown.
    RangeDialog()
    {
        auto* layout = new QVBoxLayout(this);
        from = new QLineEdit(this);
        layout->addWidget(from);
        resize(400, 300);
        DialogTitle = QStringLiteral("Range report");
    }
    bool CheckReportCondition() override
    {
        ++checks;
        return !from->text().isEmpty();
    }
    CReportStatement BuildSQLScript() override
    {
        // The condition line is filled in the same call that builds the statement, so both
        // describe the same input. The edit's text travels as a bound value and not inside the
        // SQL, which is why a quote in it needs no escaping.
        m_conditionLines = {QStringLiteral("From ") + from->text()};
        return {QStringLiteral("SELECT * FROM bills WHERE DocNo >= ?"), {from->text()}};
    }
};

// Runs step once the next modal dialog is up.
void whenModal(const std::function<void(QWidget*)>& step)
{
    // A zero timer fires only when an event loop runs, so whenModal must be called before the
    // exec() or click that opens the window. The step is copied into the lambda because the
    // caller's temporary is gone by the time it runs.
    QTimer::singleShot(0, [step] { step(QApplication::activeModalWidget()); });
}

class ReportDialogTest : public ::testing::Test {
protected:
    // The report dialogs and the port map are shared by the whole process, and the tests install
    // lambdas that refer to their local variables. Both are put back here so that no later test
    // calls into a finished one.
    void TearDown() override
    {
        ResetReportDialogs();
        SetQuickPrintPortMap({});
    }
    FormTestApp test;
};

TEST_F(ReportDialogTest, WidenedWindowWithFiveButtonsAtTheRight)
{
    RangeDialog dialog;
    dialog.show();
    // The base class widens the window but leaves its height alone.
    EXPECT_EQ(dialog.width(), 400 + CMyBaseReportDialog::kWidening);
    EXPECT_EQ(dialog.height(), 300);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Range report"));
    const char* keys[] = {"REPORTDLG_START", "REPORTDLG_CLOSE", "REPORTDLG_USAGE", "REPORTDLG_PROPERTIES",
                          "REPORTDLG_TEST_SQL"};
    for (int id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        QPushButton* button = dialog.Button(id);
        ASSERT_NE(button, nullptr);
        // The ids count from 1 and the keys from 0. Button 1 starts at y = 10 and button 5 at 10 +
        // 4 * 33 = 142; a height of 28 in steps of 33 leaves gaps of 5 pixels, and a width of 90
        // leaves a margin of 10 at the right edge.
        EXPECT_EQ(button->geometry(), QRect(dialog.width() - 100, 10 + (id - 1) * 33, 90, 28));
        EXPECT_EQ(button->text(), AppText(keys[id - 1]));
    }
    // The concrete dialog's controls keep clear of the button column.
    EXPECT_LE(dialog.from->geometry().right(), dialog.width() - 100);
}

TEST_F(ReportDialogTest, CloseAndEscapeEndWithZero)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        RangeDialog dialog;
        // With the range filled in, the check would pass, so an empty statement at the end comes
        // from closing the dialog and not from a refusal.
        dialog.from->setText(QStringLiteral("B001"));
        whenModal([&](QWidget*) {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.Button(CMyBaseReportDialog::kButtonClose)->click();
        });
        EXPECT_EQ(dialog.exec(), 0);
        EXPECT_TRUE(dialog.GetSQLScript().isEmpty());
    }
}

TEST_F(ReportDialogTest, StartRunsTheCheckThenKeepsTheStatementAndLines)
{
    RangeDialog dialog;
    // Both clicks happen inside one exec(): the refused one must leave the dialog open, or the
    // second could not end it with Accepted.
    whenModal([&](QWidget*) {
        dialog.Button(CMyBaseReportDialog::kButtonStart)->click();  // refused: empty range
        EXPECT_TRUE(dialog.isVisible());
        dialog.from->setText(QStringLiteral("B'001"));
        dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.checks, 2);
    // The quote comes back unchanged, neither doubled nor removed.
    EXPECT_EQ(dialog.GetSQLScript().values, QVariantList{QStringLiteral("B'001")});
    EXPECT_EQ(dialog.ConditionLines(), QStringList{QStringLiteral("From B'001")});
}

TEST_F(ReportDialogTest, FontDialogShowsHalfAndKeepsDouble)
{
    // The kept height is twice the one the font dialog works with: 50 is shown as 25, and a chosen
    // 13 is kept as 26. The odd 45 is shown as 22, and cancelling must leave 45, not 22 * 2 = 44.
    const struct {
        int kept;
        int shown;
        int chosen;  // 0: the dialog is cancelled
        int keptAfter;
    } cases[] = {{50, 25, 0, 50}, {45, 22, 0, 45}, {50, 25, 13, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        CDlgReportProperties properties;
        properties.m_PrintSettings.fonts.column.setPixelSize(c.kept);
        // No case expects -1, so a font dialog that is never asked for fails the comparison below.
        int shown = -1;
        // Starting from a copy of the current set replaces the font chooser alone and leaves the
        // other dialogs as they are.
        ReportDialogSet dialogs = ReportDialogs();
        dialogs.chooseFont = [&](QWidget*, QFont& font) {
            shown = font.pixelSize();
            if (c.chosen == 0)
                return false;
            font.setPixelSize(c.chosen);
            return true;
        };
        InstallReportDialogs(dialogs);
        qobject_cast<QPushButton*>(properties.Control(10162))->click();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(properties.m_PrintSettings.fonts.column.pixelSize(), c.keptAfter);
    }
}

TEST_F(ReportDialogTest, QuickPrintChoicesFollowTheCheck)
{
    CDlgReportProperties properties;
    properties.m_QuickPrint = 0;
    properties.show();
    const int combos[] = {10600, 10721, 10590, 10469, 10605};
    auto* quick = qobject_cast<QCheckBox*>(properties.Control(10155));
    ASSERT_NE(quick, nullptr);
    for (bool checked : {false, true, false}) {
        // Clicking only on a difference lets the first pass read the state the dialog opened in.
        // click() also emits clicked(), which setChecked() would not.
        if (quick->isChecked() != checked)
            quick->click();
        for (int id : combos)
            EXPECT_EQ(properties.Control(id)->isEnabled(), checked) << id << " " << checked;
    }
}

TEST_F(ReportDialogTest, OkTriesThePortOnlyForQuickPrinting)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lpt2"));
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // path exists before the first case runs.
    QFile(device).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        bool quick;
        bool portOpens;
        // The code the dialog closes with; -1 stands for a dialog that must stay open.
        int result;
        QList<int> portsTried;
    } cases[] = {
        {"no quick printing", false, false, CDlgReportProperties::kConfirmed, {}},
        {"port opens", true, true, CDlgReportProperties::kConfirmed, {1}},
        {"port missing", true, false, -1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> tried;
        SetQuickPrintPortMap([&](int port) {
            tried << port;
            // A plain file is created as a receipt file would be; a device that is not there is not.
            return c.portOpens ? device : QStringLiteral("/dev/shoppos-no-such-port");
        });
        // The recorded messages outlive a pass of the loop, so they are emptied to count those of
        // this case alone.
        test.shown.clear();
        CDlgReportProperties properties;
        properties.m_QuickPrint = c.quick ? 1 : 0;
        properties.m_PrintSettings.PrinterPort = 1;
        properties.show();
        qobject_cast<QPushButton*>(properties.Control(10056))->click();
        // Only the first lookup is compared. An empty list stays empty under mid(), so the case
        // without quick printing demands that no port was looked up, while repeated lookups on one
        // OK are accepted in the others.
        EXPECT_EQ(tried.mid(0, 1), c.portsTried);
        if (c.result < 0) {
            EXPECT_TRUE(properties.isVisible());
            EXPECT_EQ(test.shown.size(), 1);
        } else {
            EXPECT_EQ(properties.result(), c.result);
            EXPECT_TRUE(test.shown.isEmpty());
        }
    }
}

TEST_F(ReportDialogTest, PropertiesCopyBackOnlyWhenConfirmed)
{
    ReportDialogSet dialogs = ReportDialogs();
    dialogs.chooseFont = [](QWidget*, QFont& font) {
        font.setPixelSize(20);
        return true;
    };
    InstallReportDialogs(dialogs);
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        RangeDialog dialog;
        ReportPrintSettings before;
        before.fonts.detail.setPixelSize(50);
        before.Remark = QStringLiteral("old");
        dialog.SetPrintSettings(before);
        // Set only after the window proved to be the properties dialog. Without it the cancelled
        // pass would succeed even if nothing had opened, since unchanged values are just what it
        // expects.
        bool ran = false;
        whenModal([&](QWidget* modal) {
            auto* properties = qobject_cast<CDlgReportProperties*>(modal);
            ASSERT_NE(properties, nullptr);
            ran = true;
            EXPECT_EQ(properties->m_PrintSettings.Remark, QStringLiteral("old"));
            qobject_cast<QPushButton*>(properties->Control(10163))->click();
            qobject_cast<QLineEdit*>(properties->Control(10342))->setText(QStringLiteral("new"));
            qobject_cast<QPushButton*>(properties->Control(confirm ? 10056 : 2))->click();
        });
        // The click returns only after the properties dialog has closed, so the step that works
        // that dialog has to be queued before it.
        dialog.Button(CMyBaseReportDialog::kButtonProperties)->click();
        ASSERT_TRUE(ran);
        // The chosen 20 is kept doubled, as 40. In the cancelled pass the font and the remark were
        // changed too, but only in the properties dialog's own settings, so 50 and the old remark
        // remain.
        EXPECT_EQ(dialog.printSettings().fonts.detail.pixelSize(), confirm ? 40 : 50);
        EXPECT_EQ(dialog.printSettings().Remark, confirm ? QStringLiteral("new") : QStringLiteral("old"));
    }
}

}  // namespace
