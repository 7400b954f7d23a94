// The goods returns and cash handed in reports on the sample company, opened from their
// menu commands in the main window: their totals against queries of the stored rows, the
// clicks that open the cash-in and shift forms (and those that open nothing), and the
// PDF and CSV.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cmath>

#include "backoffice/screens/trans_frm_close_work.h"
#include "backoffice/screens/trans_frm_income.h"
#include "framework/core/command_ids.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/running_edit.h"
#include "reports/cashier/core/credit_note_report.h"
#include "reports/cashier/core/income_reports.h"
#include "reports/cashier/screens/rep_credit_note_dlg.h"
#include "reports/cashier/screens/rep_credit_note_view.h"
#include "reports/cashier/screens/rep_income_dlgs.h"
#include "reports/cashier/screens/rep_income_views.h"
#include "support/report_screen_fixture.h"

namespace {

// Amounts are compared as whole satang, so noise in a double cannot fail an equality: 1.15 * 100
// comes out just under 115 and is rounded to 115. A null, such as SUM over no rows, becomes 0.
qint64 satangOfValue(const QVariant& value) { return std::llround(value.toDouble() * 100); }

// Shared by the tests below: openReport notes in pictureShown what it saw while the dialog was up,
// and exportBoth works on whichever child window is active, so a test that has opened other forms
// must activate its report again first.
class CashierIncomeScreenTest : public testsupport::ReportScreenTest {
protected:
    // Opens the report of the command with nothing entered in its dialog.
    template <class View>
    View* openReport(CMainFrame& frame, int command)
    {
        // Only the view type is given, so one helper serves reports with different dialogs through
        // their common base. The picture is looked up inside the callback because that is where
        // the test has the dialog in hand; the tests read the flag after the view is returned.
        return ReportScreenTest::openReport<View>(frame, command, [this](CMyBaseReportDialog& dialog) {
            pictureShown = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
        });
    }

    // Saves the active report as PDF and as CSV; the CSV's text.
    QString exportBoth(CMainFrame& frame)
    {
        // The folder and both files are removed when this returns, which is why the CSV is handed
        // back as text and not as a path.
        QTemporaryDir folder;
        QString csv;
        for (const char* name : {"report.pdf", "report.csv"}) {
            const QString path = folder.filePath(QLatin1String(name));
            // Stands in for the save dialog and answers at once. The path is captured by value
            // because the function stays installed after this pass of the loop, when the local is
            // gone.
            UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) {
                return path;
            };
            EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            const QByteArray bytes = file.readAll();
            // The PDF is checked only by its signature; the CSV is left for the caller to search.
            if (path.endsWith(".pdf"))
                EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
            else
                csv = QString::fromUtf8(bytes);
        }
        return csv;
    }

    int windows(CMainFrame& frame) const { return int(frame.workspace()->subWindowList().size()); }

    bool pictureShown = false;
};

// Every return's subtotal counts its live lines, and the grand total equals the sums of
// the live lines of the live till returns; the sample's cancelled line and cancelled
// return are left out; the conditions are the bill-discount note alone; clicks open
// nothing.
TEST_P(CashierIncomeScreenTest, GoodsReturnsAddUpToTheLiveLinesOfTheLiveTillReturns)
{
    CZRowset check(&app.MainDataSource);
    // Two scalar subqueries give one row: cancelled returns in value(0), cancelled lines in
    // value(1). With either at zero the comparison below could pass without the exclusion being
    // exercised.
    ASSERT_TRUE(
        check.Open("SELECT (SELECT COUNT(*) FROM KXCreditNote WHERE IsPos = 1 AND IsCancel = 1),"
                   " (SELECT COUNT(*) FROM KXCreditNoteSub WHERE IsPos = 1 AND IsCancel = 1)"));
    ASSERT_GT(check.value(0).toInt(), 0);  // the sample has what the report leaves out
    ASSERT_GT(check.value(1).toInt(), 0);

    CMainFrame frame(views);
    frame.show();
    auto* view = openReport<CRepCreditNoteView>(frame, kCmdRepGoodsReturns);
    ASSERT_TRUE(view);
    ASSERT_EQ(dialogsRun, 1);
    EXPECT_TRUE(pictureShown);
    // Cancellation is tested on the return and on the line, since either can be cancelled alone. A
    // live return whose lines are all cancelled yields no group, so no subtotal is expected for
    // it.
    const QString live =
        " FROM KXCreditNoteSub l JOIN KXCreditNote n ON n.DocNo = l.DocNo WHERE n.IsPos = 1"
        " AND n.IsCancel = 0 AND l.IsPos = 1 AND l.IsCancel = 0";
    CZRowset perReturn(&app.MainDataSource);
    // Ordered by date and then number because the counts are compared as a list: the report's
    // subtotals must come in this same order.
    ASSERT_TRUE(perReturn.Open("SELECT COUNT(*)" + live + " GROUP BY n.DocDate, n.DocNo ORDER BY n.DocDate, n.DocNo"));
    QStringList expectedCounts;
    // The first row is current as soon as the query is open, so it is read before FetchRow moves
    // on; an empty result skips the loop.
    for (bool more = !perReturn.IsEOF(); more; more = perReturn.FetchRow())
        expectedCounts << perReturn.GetFieldValue(1);
    CZRowset grand(&app.MainDataSource);
    ASSERT_TRUE(
        grand.Open("SELECT COUNT(*), SUM(l.DiscQty), SUM(l.Price), SUM(l.DisCountAmount), SUM(l.Amount)" + live));
    ASSERT_GT(grand.value(0).toInt(), 3);

    const CReportModel& model = view->Model();
    // The space after the word keeps a longer word that merely begins the same from matching.
    const QString sum = app.GetText("SUM") + u' ';
    const QString total = app.GetText("SUM_TOTAL") + u' ';
    QStringList counts;
    QStringList grandRow;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString label = model.cell(row, kLineColItemName).toString();
        if (!model.rowInfo(row).summary)
            continue;
        // The total is tried before the subtotal, so its row is not taken for a subtotal should
        // its text also begin with the subtotal's word. Summary rows starting with neither are
        // passed over.
        if (label.startsWith(total))
            for (int column : {kLineColQty, kLineColPrice, kLineColDiscount, kLineColAmount})
                grandRow << QString::number(satang(model.cell(row, column)));
        else if (label.startsWith(sum))
            counts << label.section(u' ', -2, -2);
    }
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_EQ(
        grandRow,
        (QStringList{QString::number(satangOfValue(grand.value(1))), QString::number(satangOfValue(grand.value(2))),
                     QString::number(satangOfValue(grand.value(3))), QString::number(satangOfValue(grand.value(4)))}));
    // The grand count is of lines, not of returns.
    EXPECT_EQ(view->GrandCount(), grand.value(0).toInt());
    EXPECT_EQ(view->ConditionLines(), QStringList{app.GetText("MSG_WARING_BILLDISCOUNT")});

    // Each cell is offered with its own row's level and text, as a click would give them. Events
    // are then processed so that a window opened late is counted too.
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < 10; ++column)
            view->OnCallTrans(column, model.rowInfo(row).level, model.cell(row, column).toString());
    QApplication::processEvents();
    EXPECT_EQ(windows(frame), 1);
    EXPECT_TRUE(exportBoth(frame).contains(app.GetText("MSG_WARING_BILLDISCOUNT")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Each member's subtotals add up to the sums of every hand-in's cash, card and coupon.
TEST_P(CashierIncomeScreenTest, HandInsAddUpToTheStoredAmountsUnderEveryKey)
{
    CZRowset sums(&app.MainDataSource);
    // No condition on the query: every stored hand-in must appear in each report.
    ASSERT_TRUE(sums.Open("SELECT COUNT(*), SUM(CashAmount), SUM(CreditAmount), SUM(CouponAmount) FROM TRMCashierInc"));
    ASSERT_GT(sums.value(0).toInt(), 3);
    // GetFieldValue counts columns from 1 and value from 0, so GetFieldValue(1) is the COUNT while
    // value(1) is the cash sum.
    const QStringList expected{sums.GetFieldValue(1), QString::number(satangOfValue(sums.value(1))),
                               QString::number(satangOfValue(sums.value(2))),
                               QString::number(satangOfValue(sums.value(3)))};
    CMainFrame frame(views);
    frame.show();
    for (const IncomeReport& report : IncomeReports()) {
        SCOPED_TRACE(report.layoutKey.toStdString());
        // Reset for each report, or a picture seen in an earlier dialog would pass for this one.
        pictureShown = false;
        auto* view = openReport<CRepIncomeView>(frame, report.command);
        ASSERT_TRUE(view);
        EXPECT_TRUE(pictureShown);
        // The shift column pushes the amounts one to the right: cash, card and coupon are columns
        // 4, 5, 6 with it and 3, 4, 5 without.
        const int cash = report.showsShift ? 4 : 3;
        const CReportModel& model = view->Model();
        qint64 count = 0;
        std::array<qint64, 3> total{};
        for (int row = 0; row < model.rowCount(); ++row) {
            // All summary rows are added together, so the sums match only if each hand-in is
            // counted under exactly one of them; a row totalling other subtotals would double the
            // result.
            if (!model.rowInfo(row).summary)
                continue;
            // The count is the first word of the cell: "3 LIST" adds 3, and text that does not
            // start with a number adds 0.
            count += model.cell(row, 2).toString().section(u' ', 0, 0).toLongLong();
            for (int i = 0; i < 3; ++i)
                total[size_t(i)] += satang(model.cell(row, cash + i));
        }
        EXPECT_EQ((QStringList{QString::number(count), QString::number(total[0]), QString::number(total[1]),
                               QString::number(total[2])}),
                  expected);
        EXPECT_EQ(view->GrandCount(), sums.value(0).toInt());
        // Closed before the next report is opened, so the windows do not pile up over the loop.
        frame.workspace()->activeSubWindow()->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The hand-in number opens the cash-in form on that hand-in, the shift number the shift
// form on that shift; an empty number, a header, a subtotal and other columns open
// nothing.
TEST_P(CashierIncomeScreenTest, NumbersOpenTheCashInAndShiftFormsOnTheirDocuments)
{
    CMainFrame frame(views);
    frame.show();
    auto* view = openReport<CRepIncomeView>(frame, kCmdRepIncomeByShift);
    ASSERT_TRUE(view);
    const CReportModel& model = view->Model();
    int detail = -1;
    int header = -1;
    int subtotal = -1;
    // Takes the first row of each kind. Once a subtotal is found, later ones fall through to the
    // last branch, where the summary test keeps them from being taken as a detail row.
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        if (info.level == kIncomeGroupLevel && header < 0)
            header = row;
        else if (info.summary && subtotal < 0)
            subtotal = row;
        else if (info.level == kIncomeDetailLevel && !info.summary && detail < 0)
            detail = row;
    }
    // -1 means no such row was found; stop here, as these are used as row indexes below.
    ASSERT_GE(detail, 0);
    ASSERT_GE(header, 0);
    ASSERT_GE(subtotal, 0);
    EXPECT_TRUE(model.isLink(detail, kIncomeColDocNo));
    EXPECT_TRUE(model.isLink(detail, kIncomeColWorkNo));
    EXPECT_FALSE(model.isLink(subtotal, kIncomeColDocNo));
    const QString docNo = model.cell(detail, kIncomeColDocNo).toString();
    const QString workNo = model.cell(detail, kIncomeColWorkNo).toString();

    // In turn: an empty number, a blank one, a group header, a valid number at a level that is not
    // the detail's, and a detail column that holds no document number.
    view->OnCallTrans(kIncomeColDocNo, kIncomeDetailLevel, QString());
    view->OnCallTrans(kIncomeColWorkNo, kIncomeDetailLevel, QStringLiteral(" "));
    view->OnCallTrans(0, kIncomeGroupLevel, model.cell(header, 0).toString());
    view->OnCallTrans(kIncomeColDocNo, kIncomeDetailLevel + 1, docNo);
    view->OnCallTrans(kIncomeColDate, kIncomeDetailLevel, model.cell(detail, kIncomeColDate).toString());
    QApplication::processEvents();
    EXPECT_EQ(windows(frame), 1);

    view->OnCallTrans(kIncomeColDocNo, kIncomeDetailLevel, docNo);
    QApplication::processEvents();
    // The form just opened is expected to be the active window; the cast gives null if it is of
    // another kind.
    auto* income = qobject_cast<CTransFrmIncome*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(income);
    EXPECT_EQ(income->DocNoField()->GetData(), docNo);

    view->OnCallTrans(kIncomeColWorkNo, kIncomeDetailLevel, workNo);
    QApplication::processEvents();
    auto* shift = qobject_cast<CTransFrmCloseWork*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->Field("DOCNO")->GetData(), workNo);
    // The report, the cash-in form and the shift form: each click opened one window and the report
    // stayed.
    EXPECT_EQ(windows(frame), 3);

    // The shift form is active now and the export goes to the active child. The list is in order
    // of creation, so its first window is the report.
    frame.workspace()->setActiveSubWindow(frame.workspace()->subWindowList().first());
    const QString csv = exportBoth(frame);
    EXPECT_TRUE(csv.contains(docNo));
    EXPECT_TRUE(csv.contains(workNo));
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierIncomeScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
