// The main window's own pieces offscreen: the lock indicators follow the UI services,
// toolbar pictures come from their strips or fall back, the program's icon is on its
// windows, the report toolbar gives way through its chevron, and the working date
// chosen in its dialog is the date report ranges start from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/dlg_work_date.h"
#include "app/lock_indicators.h"
#include "app/main_frame.h"
#include "app/menu_tree.h"
#include "app/program_icon.h"
#include "app/toolbar_chevron.h"
#include "app/toolbar_looks.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/db/dates.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/icon_file.h"
#include "platform/ui/merge_edit.h"
#include "reports/screens/rep_range_dialog.h"
#include "support/key_texts.h"

namespace {

QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"INDICATOR_CAPS", "INDICATOR_NUM", "INDICATOR_SCROLL", "WORKDATE_INVALID"}));
        CKMergeEdit::SetCompanyYearType(0);
    }
    void TearDown() override
    {
        ResetUiServices();
        CDlgWorkDate::SetRunner({});
        SetMessageRecorder({});
    }

    CAppContext app;
    CViewRegistry views;
};

TEST_F(MainWindowTest, LockIndicatorsFollowTheLockKeys)
{
    CMainFrame frame(views);
    frame.TranslateMenus(app.texts);
    auto* indicators = frame.statusBar()->findChild<CLockIndicators*>();
    ASSERT_NE(indicators, nullptr);
    struct Case {
        LockKeyStates keys;
        const char* caps;
        const char* num;
        const char* scroll;
    };
    const Case cases[] = {
        {{false, false, false}, "", "", ""},
        {{true, false, false}, "INDICATOR_CAPS", "", ""},
        {{false, true, true}, "", "INDICATOR_NUM", "INDICATOR_SCROLL"},
        {{true, true, true}, "INDICATOR_CAPS", "INDICATOR_NUM", "INDICATOR_SCROLL"},
    };
    for (const Case& c : cases) {
        UiServices().lockKeys = [&c] { return c.keys; };
        indicators->UpdateIndicators();
        EXPECT_EQ(indicators->capsIndicator()->text(), c.caps);
        EXPECT_EQ(indicators->numIndicator()->text(), c.num);
        EXPECT_EQ(indicators->scrollIndicator()->text(), c.scroll);
    }
}

TEST_F(MainWindowTest, ToolbarPicturesComeFromTheirStripOrFallBack)
{
    QToolBar bar;
    const int ids[] = {kCmdRecSave, kCmdRecFind};
    for (int id : ids)
        bar.addAction(QString::number(id))->setProperty(kCommandProperty, id);
    const QImage standardSave = iconImage(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    const QImage fallback = iconImage(DefaultIcon());

    // A missing strip: a standard icon where one fits the command, else the default.
    SetToolBarIcons(bar, QStringLiteral("/nonexistent/10131.png"));
    EXPECT_EQ(iconImage(bar.actions()[0]->icon()), standardSave);
    EXPECT_EQ(iconImage(bar.actions()[1]->icon()), fallback);

    // The shipped strip: each button its own cell, its background made transparent.
    SetToolBarIcons(bar, QString::fromLatin1(kRecordToolBarStrip));
    const QImage save = iconImage(bar.actions()[0]->icon());
    const QImage find = iconImage(bar.actions()[1]->icon());
    EXPECT_NE(save, standardSave);
    EXPECT_NE(find, fallback);
    EXPECT_NE(save, find);
    EXPECT_EQ(qAlpha(find.pixel(0, 15)), 0);

    // A cell past the strip's end, and a whole file that is gone.
    EXPECT_EQ(iconImage(IconFromStrip(QString::fromLatin1(kRecordToolBarStrip), 40, 16, Qt::black)), fallback);
    EXPECT_EQ(iconImage(IconFromFile(QStringLiteral("/nonexistent/icon.ico"))), fallback);
}

TEST_F(MainWindowTest, ProgramIconIsOnEveryWindow)
{
    const QIcon before = QApplication::windowIcon();
    InstallProgramIcon();
    const QImage shipped = iconImage(QIcon(QString::fromLatin1(kProgramIconFile)));
    ASSERT_FALSE(shipped.isNull());
    EXPECT_NE(shipped, iconImage(DefaultIcon()));
    CMainFrame frame(views);
    QDialog dialog;
    EXPECT_EQ(iconImage(frame.windowIcon()), shipped);
    EXPECT_EQ(iconImage(dialog.windowIcon()), shipped);
    QApplication::setWindowIcon(before);
}

// A window too narrow for both toolbars: the record toolbar keeps its whole width, the
// report toolbar gives way to half of its own, and its chevron opens a menu of exactly
// the buttons hidden, in toolbar order, a separator only after a hidden button.
TEST_F(MainWindowTest, ChevronListsTheHiddenButtons)
{
    CMainFrame frame(views);
    QToolBar* records = frame.recordToolBar();
    QToolBar* reports = frame.reportToolBar();
    frame.resize(records->sizeHint().width() + reports->sizeHint().width() * 3 / 5, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    EXPECT_GE(records->width(), records->sizeHint().width());
    EXPECT_GE(reports->width(), reports->sizeHint().width() / 2);

    QStringList hidden;  // the report buttons not shown, and separators between them
    for (QAction* action : reports->actions()) {
        if (action->isSeparator() && !hidden.isEmpty())
            hidden << "-";
        else if (!action->isSeparator() && !reports->widgetForAction(action)->isVisible())
            hidden << action->text();
    }
    ASSERT_FALSE(hidden.isEmpty());
    ASSERT_TRUE(hidden.size() < reports->actions().size());
    while (hidden.endsWith("-"))
        hidden.removeLast();

    auto* chevron = reports->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(chevron->isVisible());
    QTest::mouseClick(chevron, Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList listed;
    for (QAction* action : menu->actions())
        listed << (action->isSeparator() ? QStringLiteral("-") : action->text());
    while (listed.endsWith("-"))
        listed.removeLast();
    EXPECT_EQ(listed, hidden);
    EXPECT_FALSE(records->findChild<QToolButton*>("qt_toolbar_ext_button")->isVisible());
    menu->close();

    // Wide enough for every button: no chevron, and no menu to fill.
    frame.resize(records->sizeHint().width() + reports->sizeHint().width() + 100, 400);
    QApplication::processEvents();
    QMenu none;
    EXPECT_FALSE(FillChevronMenu(*reports, none));
    EXPECT_TRUE(none.actions().isEmpty());
}

// The working-date command: OK takes the typed date (an empty box chooses none), Esc
// keeps the date before, a text that is no date is refused and keeps the dialog open.
// A report dialog opened afterwards starts its date range on the working date.
TEST_F(MainWindowTest, WorkingDateCommandSetsTheDateReportsStartFrom)
{
    QStringList messages;
    SetMessageRecorder([&messages](const QString& text) {
        messages << text;
        return true;
    });
    struct Case {
        const char* typed;
        bool ok;
        QDate expected;
        const char* message;  // nullptr: none
    };
    const QDate first(2025, 1, 5);
    const Case cases[] = {
        {"05/01/2568", true, first, nullptr},
        {"06/01/2568", false, first, nullptr},
        {"31/02/2568", true, first, "WORKDATE_INVALID"},
        {"", true, QDate(), nullptr},
        {"5/1/2568", true, first, nullptr},
    };
    CMainFrame frame(views);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        QString shown;
        int runs = 0;
        CDlgWorkDate::SetRunner([&](CDlgWorkDate& dialog) {
            ++runs;
            shown = dialog.DateEdit()->GetData();
            dialog.DateEdit()->SetData(QString::fromLatin1(c.typed));
            if (!c.ok)
                return int(QDialog::Rejected);
            dialog.OnOK();
            return dialog.result();
        });
        const QDate before = app.WorkingDate;
        frame.OnCommand(kCmdWorkingDate);
        EXPECT_EQ(runs, 1);
        // The box opens on the working date, or on today while none is chosen.
        EXPECT_EQ(shown, dates::toDisplay(before.isValid() ? before : CurrentDateTime().date(), 0));
        EXPECT_EQ(app.WorkingDate, c.expected);
        EXPECT_EQ(messages, c.message ? QStringList{c.message} : QStringList{});

        ReportDialogFrame report;
        report.query.ranges = {{RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"}};
        report.edits = {{RangeEditKind::Date}};
        CRepRangeDialog dialog(report);
        dialog.show();
        EXPECT_EQ(dialog.FromEdit(0)->GetDate(), c.expected);
        EXPECT_EQ(dialog.ToEdit(0)->GetDate(), c.expected);
    }
}

}  // namespace
