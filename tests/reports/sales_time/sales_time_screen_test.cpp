// The nine sales-time reports on the sample company, opened from their menu commands in
// the main window: their dialogs' statements and checks, the figures against queries of
// the sale tables, the exports, the saved layout the brand report ignores, and clicks that
// open nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <functional>
#include <memory>

#include "app/main_frame.h"
#include "app/menu_tree.h"
#include "app/sample/sample_bill_times.h"
#include "framework/core/command_ids.h"
#include "platform/core/ui_texts.h"
#include "platform/preview/report_dialogs.h"
#include "platform/preview/report_screen.h"
#include "platform/report/report_user_layout.h"
#include "platform/ui/merge_edit.h"
#include "reports/sales/core/bill_time_reports.h"
#include "reports/sales/core/hour_slot_walk.h"
#include "reports/sales/screens/hour_slot_view.h"
#include "reports/sales/screens/rep_sum_dlg.h"
#include "reports/sales/screens/rep_sum_sale_by_day_time_dlg.h"
#include "reports/sales/screens/rep_sum_sale_by_month_time_dlg.h"
#include "reports/sales/screens/rep_time_dlgs.h"
#include "reports/sales/screens/rep_time_views.h"
#include "support/report_screen_fixture.h"

namespace {

using DialogFill = std::function<void(CMyBaseReportDialog&)>;

// Both ends of the range are included, so these two dates span eight days.
const QDate kWeekStart(2026, 11, 14);  // the day of the slot-edge bills, then the days after
const QDate kWeekEnd(2026, 11, 21);

// The hourly dialogs' times, 08:00 to 17:00; by month November and December.
void fillHours(CMyBaseReportDialog& shown)
{
    // A cast to a reference throws when the dialog is of another kind, so a menu command that
    // opened the wrong form fails the test here instead of filling nothing.
    auto& dialog = dynamic_cast<CHourSlotDialog&>(shown);
    dialog.StartTimeEdit()->SetData("08:00");
    dialog.EndTimeEdit()->SetData("17:00");
    // One fill serves both hourly dialogs. By month the period field is a list and by day it takes
    // a date, and the kind of the field tells which form is shown.
    if (dialog.PeriodFromEdit()->kind() == CKMergeEdit::Kind::List) {
        // List positions count from 0, so 10 and 11 are November and December, the months 11 and
        // 12 of the count query further down.
        dialog.PeriodFromEdit()->SetComboData(10, kComboByPosition);
        dialog.PeriodToEdit()->SetComboData(11, kComboByPosition);
    } else {
        dialog.PeriodFromEdit()->SetDate(kWeekStart);
        dialog.PeriodToEdit()->SetDate(kWeekEnd);
    }
}

// The bill-time dialogs' dates: the week.
void fillWeek(CMyBaseReportDialog& shown)
{
    // Only the date range is filled. The other ranges stay empty and add no condition, so the
    // report takes every sale line of the week.
    auto& dialog = dynamic_cast<CRepRangeDialog&>(shown);
    dialog.FromEdit(kBillTimeRangeDate)->SetDate(kWeekStart);
    dialog.ToEdit(kBillTimeRangeDate)->SetDate(kWeekEnd);
}

// A report as the user reaches it: the menu command that opens it and what is typed into its
// dialog before Start.
struct ReportCase {
    const char* name;
    int command;
    DialogFill fill;
};

// The open, export and click test runs through this whole table and compares the number of dialogs
// run with its size, so a report added here is covered without further code.
const ReportCase kReports[] = {
    {"hourly by day", kCmdRepHourlySalesByDay, fillHours},
    {"hourly by month", kCmdRepHourlySalesByMonth, fillHours},
    {"by customer", kCmdRepTimedSalesByCustomer, fillWeek},
    {"by brand", kCmdRepTimedSalesByBrand, fillWeek},
    {"by cashier", kCmdRepTimedSalesByCashier, fillWeek},
    {"by department", kCmdRepTimedSalesByDepartment, fillWeek},
    {"by item group", kCmdRepTimedSalesByItemGroup, fillWeek},
    {"by item", kCmdRepTimedSalesByItem, fillWeek},
    {"by salesperson", kCmdRepTimedSalesBySalesman, fillWeek},
};

// Opens the reports through the main window on each engine, with the sample company behind them.
class SalesTimeScreenTest : public testsupport::ReportScreenTest {
protected:
    // Opens the report from its menu command; fill sets the dialog's fields before Start.
    CMyBaseReportView* open(CMainFrame& frame, int command, const DialogFill& fill)
    {
        return openReport(frame, command, fill);
    }
};

// Every dialog binds its values and writes its lines as typed; what its statement selects
// is what a query of the sale tables counts.
TEST_P(SalesTimeScreenTest, DialogsBindTheirEntriesAndSelectWhatTheTablesHold)
{
    // Pairs a dialog with an independent count of the same rows. The dialog comes from a factory,
    // so it is built when its case runs and is gone before the next one.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CMyBaseReportDialog>()> make;
        DialogFill fill;
        int lines;
        const char* count;  // the sale tables' count of what the dialog should select
        QVariantList values;
    };
    // The week and one cashier, two ranges and so two condition lines. The cashier's to field
    // stays empty, which asks for K01 alone.
    const DialogFill cashierAndWeek = [](CMyBaseReportDialog& shown) {
        fillWeek(shown);
        dynamic_cast<CRepRangeDialog&>(shown).FromEdit(kBillTimeRangeCashier)->SetComboData("K01");
    };
    const DialogFill nothing = [](CMyBaseReportDialog&) {};
    // Repeats the kept-line conditions by hand instead of taking them from the dialog, so a
    // condition lost from the report's statement shows as a difference. Its question marks take
    // the two dates and then the cashier, the order of the values in week.
    const char* lineCount =
        "SELECT COUNT(*) FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0"
        " AND DocDate BETWEEN ? AND ? AND CashierCode = ?";
    const char* allLines =
        "SELECT COUNT(*) FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0";
    const QVariantList week{kWeekStart, kWeekEnd, "K01"};
    // The hourly reports add a line for the times: by day that makes cashier, dates and times, by
    // month just months and times. They count bills in KXARInvoice, the others count lines in
    // KXARInvoiceSub.
    const Case cases[] = {
        {"hourly by day", [] { return std::make_unique<CRepSumSaleByDayTimeDlg>(); },
         [](CMyBaseReportDialog& shown) {
             fillHours(shown);
             dynamic_cast<CHourSlotDialog&>(shown).CashierFromEdit()->SetComboData("K01");
         },
         3,
         "SELECT COUNT(*) FROM KXARInvoice WHERE IsCancel = 0 AND POSStatus > 0 AND DocDate BETWEEN ? AND ?"
         " AND CashierCode = ?",
         week},
        {"hourly by month",
         [] { return std::make_unique<CRepSumSaleByMonthTimeDlg>(); },
         fillHours,
         2,
         "SELECT COUNT(*) FROM KXARInvoice WHERE IsCancel = 0 AND POSStatus > 0 AND MONTH(DocDate) BETWEEN 11 AND 12",
         {}},
        {"customer, nothing entered", [] { return std::make_unique<CRepTimeByArDlg>(); }, nothing, 0, allLines, {}},
        {"customer", [] { return std::make_unique<CRepTimeByArDlg>(); }, cashierAndWeek, 2, lineCount, week},
        {"brand", [] { return std::make_unique<CRepTimeByBrandDlg>(); }, cashierAndWeek, 2, lineCount, week},
        {"cashier", [] { return std::make_unique<CRepTimeByCashierDlg>(); }, cashierAndWeek, 2, lineCount, week},
        {"department", [] { return std::make_unique<CRepTimeByDepeartDlg>(); }, cashierAndWeek, 2, lineCount, week},
        {"item group", [] { return std::make_unique<CRepTimeByGroupDlg>(); }, cashierAndWeek, 2, lineCount, week},
        {"item", [] { return std::make_unique<CRepTimeByItemDlg>(); }, cashierAndWeek, 2, lineCount, week},
        {"salesperson", [] { return std::make_unique<CRepTimeBySaleDlg>(); }, cashierAndWeek, 2, lineCount, week},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CMyBaseReportDialog> dialog = c.make();
        dialog->show();
        c.fill(*dialog);
        // Start is called directly here, without the button. It has to accept the dialog before
        // the statement and the condition lines are read.
        dialog->OnRepStart();
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog->ConditionLines().size(), c.lines) << c.name;
        const CReportStatement& statement = dialog->GetSQLScript();
        // Three values mark the cases that enter a cashier. K01 must then be among the bound
        // values and stand in exactly one condition line.
        if (c.values.size() == 3) {
            EXPECT_TRUE(statement.values.contains("K01")) << c.name;
            EXPECT_TRUE(dialog->ConditionLines().filter("K01").size() == 1) << c.name;
        }
        CZRowset expected(&app.MainDataSource);
        ASSERT_TRUE(expected.Open(QLatin1String(c.count), c.values)) << c.name;
        CZRowset selected(&app.MainDataSource);
        ASSERT_TRUE(selected.Open(statement.sql, statement.values)) << c.name;
        qint64 rows = 0;
        // The hourly statements return one row for a group of bills, with their number in CROW,
        // and the bill-time statements one row for each sale line. Where there is no such column
        // the index is negative and each row counts as 1, so both kinds compare with a plain
        // COUNT(*).
        const int bills = selected.columnIndex("CROW");
        for (bool more = !selected.IsEOF(); more; more = selected.FetchRow())
            rows += bills >= 0 ? selected.value(bills).toLongLong() : 1;
        EXPECT_EQ(rows, expected.value(0).toLongLong()) << c.name;
        // Two empty results would agree as well, so the sample has to hold rows for each case.
        EXPECT_GT(rows, 0) << c.name;
    }
}

// Start refuses missing times and months and an end hour before the start hour, with the
// message and the focus on the field at fault; nothing else is required.
TEST_P(SalesTimeScreenTest, HourlyDialogsRefuseMissingOrCrossedEntries)
{
    // The entries of one attempt, with the message it should bring and the field that should have
    // the focus. A null message means that Start should accept.
    struct Case {
        bool byMonth;
        const char* start;
        const char* end;
        int month;  // position, -1 none
        const char* message;
        std::function<CKMergeEdit*(CHourSlotDialog&)> field;
    };
    // Each case builds its own dialog, so the table can't hold the field itself; it holds the way
    // to find it in a dialog handed over later.
    const auto start = [](CHourSlotDialog& d) { return d.StartTimeEdit(); };
    const auto end = [](CHourSlotDialog& d) { return d.EndTimeEdit(); };
    const auto month = [](CHourSlotDialog& d) { return d.PeriodFromEdit(); };
    // With all entries missing, the start time is reported first. 08:00 to 08:30 passes because
    // both lie in the same hour, and month position 0 is January, a real choice, which is why none
    // is written as -1.
    const Case cases[] = {
        {false, "", "17:00", -1, "HOUR_SLOT_NO_START_TIME", start},
        {false, "08:00", "", -1, "HOUR_SLOT_NO_END_TIME", end},
        {false, "17:00", "08:00", -1, "HOUR_SLOT_END_BEFORE_START", end},
        {true, "08:00", "17:00", -1, "HOUR_SLOT_NO_MONTH", month},
        {true, "", "", -1, "HOUR_SLOT_NO_START_TIME", start},
        {false, "08:00", "08:30", -1, nullptr, nullptr},
        {true, "08:00", "17:00", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHourSlotDialog> dialog;
        if (c.byMonth)
            dialog = std::make_unique<CRepSumSaleByMonthTimeDlg>();
        else
            dialog = std::make_unique<CRepSumSaleByDayTimeDlg>();
        dialog->show();
        dialog->StartTimeEdit()->SetData(c.start);
        dialog->EndTimeEdit()->SetData(c.end);
        if (c.byMonth) {
            EXPECT_TRUE(dialog->PeriodFromEdit()->GetComboData().isEmpty());  // none chosen at first
            dialog->PeriodFromEdit()->SetComboData(c.month, kComboByPosition);
        }
        // The messages gather across the cases, so they are emptied before the click and hold just
        // what this Start brings up.
        messages.clear();
        dialog->Button(CMyBaseReportDialog::kButtonStart)->click();
        if (!c.message) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.start << "-" << c.end;
            EXPECT_TRUE(messages.isEmpty());
            continue;
        }
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.message;
        // Exactly one message: the first fault ends the check, and the user isn't led through a
        // row of boxes.
        EXPECT_EQ(messages, QStringList{app.GetText(c.message)}) << c.message;
        CKMergeEdit* field = c.field(*dialog);
        // The focus may sit on an editor inside the merged field, so the field itself and any
        // widget within it both count.
        QWidget* focus = dialog->focusWidget();
        EXPECT_TRUE(focus == field || field->isAncestorOf(focus)) << c.message;
    }
}

// Opened from the menu, the hourly reports start on the working day and the whole day, so
// Start runs at once; a line names the forms dates and times are typed in.
TEST_P(SalesTimeScreenTest, HourlyDialogsOpenOnTheWorkingDayAndTheWholeDay)
{
    // Set before the dialogs open, because they take their first dates from it. By day both ends
    // are expected to show 2026-11-14.
    app.WorkingDate = kWeekStart;
    struct Case {
        int command;
        bool byDay;
    };
    for (const Case c : {Case{kCmdRepHourlySalesByDay, true}, Case{kCmdRepHourlySalesByMonth, false}}) {
        SCOPED_TRACE(c.command);
        CMainFrame frame(views);
        frame.show();
        QStringList seen;
        QString formats;
        messages.clear();
        // The fill runs once the dialog is shown and before Start, so what it reads is what the
        // user is first offered. By month it must also choose a month, November here, since none
        // is chosen at first and Start would refuse.
        CMyBaseReportView* view = open(frame, c.command, [&](CMyBaseReportDialog& shown) {
            auto& dialog = dynamic_cast<CHourSlotDialog&>(shown);
            seen << dialog.StartTimeEdit()->GetData() << dialog.EndTimeEdit()->GetData();
            if (c.byDay)
                seen << dialog.PeriodFromEdit()->GetDate().toString(Qt::ISODate)
                     << dialog.PeriodToEdit()->GetDate().toString(Qt::ISODate);
            else
                dialog.PeriodFromEdit()->SetComboData(10, kComboByPosition);
            // The label is found by its object name. When it is missing or hidden the text stays
            // empty, which the check for a non-empty text below turns into a failure.
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("Formats"));
            formats = label && label->isVisible() ? label->text() : QString();
        });
        ASSERT_TRUE(view);
        QStringList expected{"00:00", "23:59"};
        if (c.byDay)
            expected << "2026-11-14"
                     << "2026-11-14";
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(formats, app.GetText(c.byDay ? "HOUR_SLOT_FORMATS_DAY" : "HOUR_SLOT_FORMATS_MONTH"));
        EXPECT_FALSE(formats.isEmpty());
        // No message came up, so the offered values passed the dialog's own checks as they stood.
        EXPECT_EQ(messages, QStringList{}) << "Start ran at once";
        EXPECT_EQ(dialogsRun, 1);
        // Starts the count again, so that the next report too has to run its dialog exactly once.
        dialogsRun = 0;
    }
}

// A report's preview is found where the user looks: a report toolbar button, a File menu
// entry and the report's own right-click menu (which offers the report's commands, not the
// main window's bars); the preview window is titled in the user's language.
TEST_P(SalesTimeScreenTest, ThePreviewIsOnTheToolbarTheMenuAndTheRightClick)
{
    // Hands the program's texts to the platform's windows, which gives the preview its translated
    // title. The lookup is shared by the whole process and holds this test object, so it is
    // cleared at the end.
    SetUiTextLookup([this](const QString& key) { return app.GetText(key); });
    CMainFrame frame(views);
    frame.TranslateMenus(app.texts);
    frame.show();
    CMyBaseReportView* view = open(frame, kCmdRepHourlySalesByDay, fillHours);
    ASSERT_TRUE(view);
    QStringList titles;
    ReportDialogSet dialogs = ReportDialogs();
    // Keeps the preview in use before the wrapper below takes its place, so that the wrapper can
    // call it and the test sees the real window.
    const auto realPreview = dialogs.preview;
    dialogs.preview = [&](QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                          bool mayPrint) {
        // Queued before the preview is shown, so it runs inside the preview's own event loop.
        // There it notes the title and closes the window; without that the modal preview would
        // wait for a user and the test would stand still.
        QTimer::singleShot(0, [&titles] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                titles << shown->windowTitle();
                shown->close();
            }
        });
        realPreview(parent, printer, paint, mayPrint);
    };
    InstallReportDialogs(dialogs);
    // Finds an action by the command it carries and not by its text, so the search works in any
    // language. The same search serves the toolbar and the menu bar.
    const auto commandAction = [](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions)
            if (action->property(kCommandProperty).toInt() == kCmdFilePrintPreview)
                return action;
        return nullptr;
    };
    const QString caption = app.GetTextById("57609");

    QAction* button = commandAction(frame.reportToolBar()->actions());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), caption);
    // The first of three ways to the preview. Each that works adds one title to the list compared
    // at the end.
    button->trigger();
    QAction* entry = commandAction(frame.menuBar()->findChildren<QAction*>());
    ASSERT_TRUE(entry);
    entry->trigger();

    // A right click built by hand, with its place given both inside the screen widget and on the
    // desktop. The event is sent and not posted, so the menu is already up when the call returns.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), view->Screen()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(view->Screen(), &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QStringList offered;
    QAction* preview = nullptr;
    // Gathers the texts of the entries, passing over the separators, and remembers the preview's
    // action to trigger it later.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        offered << action->text();
        if (action->text() == caption)
            preview = action;
    }
    EXPECT_TRUE(offered.contains(app.GetTextById("10073"))) << offered.join(" | ").toStdString();
    EXPECT_TRUE(offered.contains(app.GetTextById("10064")));
    ASSERT_TRUE(preview);
    // The menu closes before its action is triggered, as it does when a user picks an entry, so
    // the preview doesn't open beneath an active popup.
    menu->close();
    preview->trigger();

    const QString title = app.GetText("REPORT_PREVIEW_TITLE").arg(app.GetText("HOUR_SLOT_TITLE_DAY"));
    // Three equal titles, one each from the toolbar, the File menu and the right click. A way that
    // opened nothing would leave the list short.
    EXPECT_EQ(titles, QStringList(3, title));
    // The dialogs and the text lookup outlive this test, and the installed ones refer to its local
    // variables, so both go back to their defaults before it ends.
    ResetReportDialogs();
    SetUiTextLookup({});
}

// A start time typed and then Enter, before the field writes it out: the hour typed is
// the first slot's, whatever its spelling; a text that is no time is refused on its field.
TEST_P(SalesTimeScreenTest, TypedStartTimesThroughEnter)
{
    // What is typed, and either the bound it should give or the message that refuses it.
    struct Case {
        const char* typed;
        const char* firstBound;  // the first slot's bound; nullptr: refused
        const char* message;
    };
    // The hour decides and the minutes fall away: 8 and 8:00 both give 08:00, and 23:59 gives
    // 23:00. 24:00 is still a time, while 25:00 is refused like plain letters. Nothing typed
    // brings the message for a missing time, not the one for a bad time.
    const Case cases[] = {
        {"8:00", "08:00", nullptr},
        {"08:00", "08:00", nullptr},
        {"8", "08:00", nullptr},
        {"23:59", "23:00", nullptr},
        {"24:00", "24:00", nullptr},
        {"ab:cd", nullptr, "HOUR_SLOT_BAD_TIME"},
        {"25:00", nullptr, "HOUR_SLOT_BAD_TIME"},
        {"", nullptr, "HOUR_SLOT_NO_START_TIME"},
    };
    for (const Case& c : cases) {
        CRepSumSaleByDayTimeDlg dialog;
        dialog.show();
        // The latest end there is, so that no typed start, not even 24:00, is refused for lying
        // after it.
        dialog.EndTimeEdit()->SetData("24:00");
        // The dialog offers 00:00; the user types over it.
        dialog.StartTimeEdit()->SetData(QString());
        // The merged field passes its focus on to an inner editor. The keys have to go to that
        // widget, as a user's would.
        QWidget* start = dialog.StartTimeEdit()->focusProxy();
        start->setFocus();
        QTest::keyClicks(start, QString::fromUtf8(c.typed));
        messages.clear();
        // Enter starts the report while the focus is still in the field, so Start has to read the
        // text as it stands in the editor.
        QTest::keyClick(start, Qt::Key_Return);
        if (c.firstBound) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
            EXPECT_TRUE(messages.isEmpty()) << c.typed;
            // The first slot bound is the first value of the statement, so it shows which hour the
            // typed text was read as.
            EXPECT_EQ(dialog.GetSQLScript().values.value(0).toString(), c.firstBound) << c.typed;
            continue;
        }
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(messages, QStringList{app.GetText(c.message)}) << c.typed;
        QWidget* focus = dialog.focusWidget();
        EXPECT_TRUE(focus == start || dialog.StartTimeEdit()->isAncestorOf(focus)) << c.typed;
    }
}

// The dialogs show their ranges in the forms' order, whatever order the statement takes:
// the bill-time group report its group second, the item summaries their key first.
TEST_P(SalesTimeScreenTest, DialogsShowTheirRangesInTheFormsOrder)
{
    CRepTimeByGroupDlg byGroup;
    // The statement takes date, item, salesperson, group, department and cashier; the form shows
    // date, group, cashier, department, salesperson and item. Tying one order to the other would
    // change either the SQL or the form.
    EXPECT_EQ(RangesTopDown(byGroup), (QList<int>{kBillTimeRangeDate, kBillTimeRangeGroup, kBillTimeRangeCashier,
                                                  kBillTimeRangeDepart, kBillTimeRangeSale, kBillTimeRangeItem}));
    CRepTimeByBrandDlg byBrand;
    EXPECT_EQ(RangesTopDown(byBrand), (QList<int>{kBillTimeRangeDate, kBillTimeRangeDepart, kBillTimeRangeCashier,
                                                  kBillTimeRangeSale, kBillTimeRangeItem, kBillTimeRangeGroup}));
    // Statement order: dates, the key, quantities, items, amounts, cashiers; the item
    // summary: dates, quantities, departments, items, amounts, cashiers.
    CRepSumCashierDlg sumByCashier;
    // By the numbering above, counted from 0, the cashiers are range 5, last in the statement and
    // first on the form.
    EXPECT_EQ(RangesTopDown(sumByCashier), (QList<int>{5, 0, 1, 3, 2, 4}));
    CRepSumByItemDlg sumByItem;
    // Here the items, range 3, come first, then dates, cashiers, departments, quantities and
    // amounts.
    EXPECT_EQ(RangesTopDown(sumByItem), (QList<int>{3, 0, 5, 2, 1, 4}));
}

// Per cashier and day the slots add up to the bills and their net amounts; the bills on
// the slots' edges stand each in one slot; the sale lines' tax and amount add up.
TEST_P(SalesTimeScreenTest, FiguresAgreeWithTheSaleTables)
{
    CMainFrame frame(views);
    frame.show();
    CMyBaseReportView* hourly = open(frame, kCmdRepHourlySalesByDay, fillHours);
    ASSERT_TRUE(hourly);
    const CReportModel& model = hourly->Model();
    QStringList groups;
    QString head;
    qint64 slotBills = 0;
    // Amounts are added as whole hundredths, so long sums compare exactly without the drift of
    // adding decimals.
    qint64 slotSatang = 0;
    QStringList edgeDay;
    // Reads the day back through the data source to get it in the form in which the group heads
    // show it. A date formatted here by hand could differ and leave edgeDay empty.
    const QString edgeDate = [&] {
        CZRowset date(&app.MainDataSource);
        date.Open("SELECT DocDate FROM KXARInvoice WHERE DocDate = ?", {SampleBillTimesDay()});
        return date.GetFieldValue(1);
    }();
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        if (info.free)
            continue;
        // The rows come as head, slots, sum. A head names the date and cashier of the slots after
        // it, and the slots add to the running totals.
        if (info.level == 0) {
            head = model.cell(row, 0).toString() + u' ' + model.cell(row, 1).toString();
        } else if (!info.summary) {
            slotBills += model.cell(row, kHourSlotColBills).toLongLong();
            slotSatang += satang(model.cell(row, kHourSlotColAmount));
            if (head.startsWith(edgeDate))
                edgeDay << model.cell(row, kHourSlotColBills).toString();
        } else if (model.cell(row, kHourSlotColLabel) == app.GetText("SUM")) {
            // The sum row closes a group: it is checked against the slots just added, kept as text
            // for the comparison with the table, and the running totals go back to 0. The grand
            // total and the page summary have other labels and match none of the branches.
            EXPECT_EQ(model.cell(row, kHourSlotColBills).toLongLong(), slotBills) << head.toStdString();
            EXPECT_EQ(satang(model.cell(row, kHourSlotColAmount)), slotSatang) << head.toStdString();
            groups << QStringLiteral("%1 %2 %3").arg(head).arg(slotBills).arg(slotSatang);
            slotBills = slotSatang = 0;
        }
    }
    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(
        sums.Open("SELECT DocDate, CashierCode, COUNT(*), SUM(NetDebtAmount) FROM KXARInvoice"
                  " WHERE IsCancel = 0 AND POSStatus > 0 AND DocDate BETWEEN ? AND ?"
                  " GROUP BY DocDate, CashierCode ORDER BY DocDate, CashierCode",
                  {kWeekStart, kWeekEnd}));
    QStringList expected;
    // Builds the same texts from the bills: date, cashier, count and hundredths. GetFieldValue
    // counts its columns from 1 and value from 0, so value(2) is the COUNT and value(3) the SUM.
    for (bool more = !sums.IsEOF(); more; more = sums.FetchRow())
        expected << QStringLiteral("%1 %2 %3 %4")
                        .arg(sums.GetFieldValue(1), sums.GetFieldValue(2))
                        .arg(sums.value(2).toLongLong())
                        .arg(std::llround(sums.value(3).toDouble() * 100));
    // More than four groups, so the comparison covers several days and cashiers and can't pass on
    // an almost empty week.
    ASSERT_GT(expected.size(), 4);
    // Comparing the lists whole checks the order of the groups as well as their figures, and finds
    // a group that is missing or split in two.
    EXPECT_EQ(groups, expected);
    // 00:00:30, 08:00:00 and 08:00:30 before; 09:00:00 and 09:00:30 in the first slot; noon
    // and half a minute past it in the fourth; 17:00:00 and 17:00:30 in the ninth; 23:59:59 after.
    EXPECT_EQ(edgeDay, (QStringList{"3", "2", "", "", "2", "", "", "", "", "2", "1"}));
    // The view keeps its own count of all bills, which has to match the table's. The lambda runs
    // on the spot, so its rowset is gone again at once.
    EXPECT_EQ(dynamic_cast<CHourSlotView*>(hourly)->GrandCount(), [&] {
        CZRowset count(&app.MainDataSource);
        count.Open(
            "SELECT COUNT(*) FROM KXARInvoice WHERE IsCancel = 0 AND POSStatus > 0"
            " AND DocDate BETWEEN ? AND ?",
            {kWeekStart, kWeekEnd});
        return count.value(0).toLongLong();
    }());

    CMyBaseReportView* lines = open(frame, kCmdRepTimedSalesByCashier, fillWeek);
    ASSERT_TRUE(lines);
    CZRowset sale(&app.MainDataSource);
    ASSERT_TRUE(
        sale.Open("SELECT Amount, NetAmount FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0"
                  " AND POSStatus > 0 AND DocDate BETWEEN ? AND ?",
                  {kWeekStart, kWeekEnd}));
    qint64 count = 0;
    qint64 tax = 0;
    qint64 amount = 0;
    for (bool more = !sale.IsEOF(); more; more = sale.FetchRow()) {
        // Each line is rounded to hundredths before the subtraction, so the tax is a sum of whole
        // numbers: 107.00 and 100.00 give 10700 - 10000 = 700. A line with equal amounts adds
        // nothing.
        const qint64 lineAmount = std::llround(sale.value(0).toDouble() * 100);
        tax += lineAmount - std::llround(sale.value(1).toDouble() * 100);
        amount += lineAmount;
        ++count;
    }
    const CReportModel& lineModel = lines->Model();
    // The grand total's label holds the number of lines, so finding the row by its label already
    // checks the count.
    const QString grand = app.GetText("SUM_TOTAL") + u' ' + QString::number(count) + u' ' + app.GetText("LIST");
    int grandRows = 0;
    for (int row = 0; row < lineModel.rowCount(); ++row) {
        if (lineModel.rowInfo(row).free || lineModel.cell(row, kBillTimeColDocNo) != grand)
            continue;
        ++grandRows;
        EXPECT_EQ(satang(lineModel.cell(row, kBillTimeColTax)), tax);
        EXPECT_EQ(satang(lineModel.cell(row, kBillTimeColAmount)), amount);
    }
    // Without this check a label that matched no row would skip the comparisons in the loop and
    // the test would pass.
    EXPECT_EQ(grandRows, 1) << grand.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Each report opens from its menu and shows rows; a click anywhere opens nothing. One of
// each family saves to PDF and CSV; the brand report keeps the program's layout while the
// customer report, of the same key, takes the user's.
TEST_P(SalesTimeScreenTest, ReportsOpenExportAndIgnoreClicks)
{
    // A layout with a single column, the first, under a caption that no program text gives. Band 1
    // is the band of the sale lines.
    CReportUserLayout saved;
    CReportLayoutColumn date;
    date.column = 0;
    date.caption = "MY DATE";
    date.width = 120;
    saved.bands[1] = {date};
    // Saved before a report opens, so that each finds it when it sets up its columns. The key is
    // the one that the customer and brand reports share.
    ASSERT_TRUE(SaveReportLayout(app.LocalDatabase, "SA", "REPORTTIME_BYBRAND", saved));

    CMainFrame frame(views);
    frame.show();
    QTemporaryDir folder;
    for (const ReportCase& report : kReports) {
        CMyBaseReportView* view = open(frame, report.command, report.fill);
        ASSERT_TRUE(view) << report.name;
        const CReportModel& model = view->Model();
        // The clicks below go to rows 0 to 2, so the report has to have at least these.
        ASSERT_GT(model.rowCount(), 3) << report.name;
        // Counted after the report has opened, so that just a window opened by a click would
        // change the number.
        const int windows = frame.workspace()->subWindowList().size();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < model.cellCount(row); ++column)
                view->OnCallTrans(column, model.rowInfo(row).level, model.cell(row, column).toString());
        // Lets queued events run first, so that a window opened with a delay would be counted too.
        QApplication::processEvents();
        EXPECT_EQ(frame.workspace()->subWindowList().size(), windows) << report.name;
        EXPECT_FALSE(app.DrillDownRecord) << report.name;

        // The caption tells whose layout is in use. The customer report must show the saved one
        // and the brand report the program's own text, though both were opened with the same saved
        // layout in place.
        const QString firstCaption = QString(model.bands().at(1).columns.at(0).caption);
        if (report.command == kCmdRepTimedSalesByCustomer)
            EXPECT_EQ(firstCaption, "MY DATE");
        if (report.command == kCmdRepTimedSalesByBrand)
            EXPECT_EQ(firstCaption, app.GetText("DOCDATE"));

        // One hourly and one bill-time report go on to the export. The rest are done once their
        // clicks and captions are checked.
        if (report.command != kCmdRepHourlySalesByMonth && report.command != kCmdRepTimedSalesByItem)
            continue;
        for (const char* type : {"pdf", "csv"}) {
            const QString path = folder.filePath(QStringLiteral("%1.%2").arg(report.command).arg(type));
            // Answers the save dialog with a path in the temporary folder. The path is captured by
            // value because the function stays installed after this turn of the loop has ended.
            UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) {
                return path;
            };
            // The command goes by way of the main window to the active child, which is the report
            // just opened, as it would from the menu.
            EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData)) << report.name;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << report.name << type;
            const QByteArray bytes = file.readAll();
            // A PDF is known by its first bytes. The CSV is read as UTF-8 and has to hold the last
            // condition line, which shows that the conditions are exported with the rows.
            if (QLatin1String(type) == "pdf")
                EXPECT_TRUE(bytes.startsWith("%PDF")) << report.name;
            else
                EXPECT_TRUE(QString::fromUtf8(bytes).contains(view->ConditionLines().last())) << report.name;
        }
    }
    // Each report ran its dialog once, and none of the clicks brought up another.
    EXPECT_EQ(dialogsRun, int(std::size(kReports)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Runs each screen test once per engine and puts the engine's name in the test's name, so a
// failure tells which one it came from.
INSTANTIATE_TEST_SUITE_P(Engines, SalesTimeScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
