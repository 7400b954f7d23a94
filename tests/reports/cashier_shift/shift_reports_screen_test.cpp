// The price-change and shift reports on the sample company, opened from their menu
// commands in the main window: their sums against queries of the stored rows, the pages'
// totals against the grand total, the click on an open shift's number that opens the
// shift form on it (and the clicks that open nothing), the document look-up, a refused
// date, and the PDF and CSV of each family.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "backoffice/screens/trans_frm_close_work.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/shift_report.h"
#include "reports/cashier/core/shift_report_ranges.h"
#include "reports/cashier/screens/rep_chashier_price_dlgs.h"
#include "reports/cashier/screens/rep_chashier_price_views.h"
#include "reports/cashier/screens/rep_close_work_dlgs.h"
#include "reports/cashier/screens/rep_close_work_views.h"
#include "reports/cashier/screens/rep_open_work.h"
#include "reports/screens/rep_range_dialog.h"
#include "support/pdf_text.h"
#include "support/report_screen_fixture.h"

namespace {

qint64 satangOf(const QVariant& value) { return std::llround(value.toDouble() * 100); }

// Opens a report as it is, every range left empty.
constexpr auto kAsItIs = [](CMyBaseReportDialog&) {};

class ShiftReportsScreenTest : public testsupport::ReportScreenTest {
protected:
    QVariantList firstRow(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(sql, values)) << sql.toStdString();
        QVariantList row;
        for (int c = 0; c < rows.GetColumnCount(); ++c)
            row << rows.value(c);
        return row;
    }

    // The satang of the summary rows whose text (in textColumn) starts with key's text.
    QList<QList<qint64>> summaries(const CReportModel& model, int textColumn, const char* key,
                                   const QList<int>& columns)
    {
        QList<QList<qint64>> found;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!model.rowInfo(row).summary ||
                !model.cell(row, textColumn).toString().startsWith(app.GetText(QLatin1String(key)) + u' '))
                continue;
            QList<qint64> sums;
            for (int column : columns)
                sums << satang(model.cell(row, column).toString());
            found << sums;
        }
        return found;
    }

    // The page (from 0) of the report's grand total: the printed conditions may run on past it.
    int grandTotalPage(const CReportModel& model, int textColumn)
    {
        for (int row = model.rowCount() - 1; row >= 0; --row)
            if (model.rowInfo(row).summary &&
                model.cell(row, textColumn).toString().startsWith(app.GetText(QStringLiteral("SUM_TOTAL")) + u' '))
                return model.pageOfRow(row);
        return -1;
    }
};

// The closed shifts, every range empty: each view's grand total is the sum of its stored
// columns over the closed shifts (the money view's computed ones too), the pages' totals
// add up to it, and a click on a shift's number opens nothing.
TEST_P(ShiftReportsScreenTest, ClosedShiftTotalsAreTheStoredSumsPageByPage)
{
    struct Case {
        int command;
        QString sums;  // the expected columns from column 6 on
    };
    const Case cases[] = {
        {kCmdRepShiftClosingMoney,
         "SUM(BeginAmount), SUM(CashAmount + BeginAmount), SUM(CashAmount + ChangeAmount), SUM(ChangeAmount),"
         " SUM(CreditAmount), SUM(CreditCharge), SUM(DraftAmount)"},
        {kCmdRepShiftClosingSales,
         "SUM(SumOfItemAmount), SUM(SumOfTaxAmount), SUM(ExceptTaxAmount),"
         " SUM(ZeroTaxAmount), SUM(DisAmount), SUM(NetAmount)"},
        {kCmdRepShiftClosingWork, "SUM(SaleCount), SUM(DisCount), SUM(CashPayCount), SUM(OtherPayCount)"},
    };
    CMainFrame frame(views);
    frame.show();
    for (const Case& c : cases) {
        auto* view = openReport<CRepGroupedView>(frame, c.command, kAsItIs);
        ASSERT_TRUE(view) << c.command;
        const QVariantList stored =
            firstRow("SELECT COUNT(*), " + c.sums + " FROM TRMCashierShift WHERE ShiftStatus = 1");
        QList<int> columns;
        QList<qint64> expected;
        for (int i = 1; i < stored.size(); ++i) {
            columns << kShiftColFirstAmount + i - 1;
            expected << satangOf(stored[i]);
        }
        const QList<QList<qint64>> totals = summaries(view->Model(), kShiftColCashierName, "SUM_TOTAL", columns);
        ASSERT_EQ(totals.size(), 1) << c.command;
        EXPECT_EQ(totals[0], expected) << c.command;
        EXPECT_EQ(view->GrandCount(), stored[0].toInt()) << c.command;
        const QList<QList<qint64>> pages = summaries(view->Model(), kShiftColCashierName, "SUM_LIST_PAGE", columns);
        ASSERT_GT(pages.size(), 1) << c.command;
        // Every page up to the grand total's closes with its own summary; a page after it holds
        // only the rest of the printed conditions.
        const int grandPage = grandTotalPage(view->Model(), kShiftColCashierName);
        EXPECT_EQ(int(pages.size()), grandPage + 1) << c.command;
        EXPECT_LE(view->GetPageCount() - grandPage, 2) << c.command;
        QList<qint64> added(columns.size(), 0);
        for (const QList<qint64>& page : pages)
            for (int i = 0; i < page.size(); ++i)
                added[i] += page[i];
        EXPECT_EQ(added, expected) << c.command;

        const int windows = int(frame.workspace()->subWindowList().size());
        view->OnCallTrans(kShiftColDocNo, 0, view->Model().cell(0, kShiftColDocNo).toString());
        QApplication::processEvents();
        EXPECT_EQ(frame.workspace()->subWindowList().size(), windows) << c.command;
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_EQ(dialogsRun, 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The sample's open shifts, one per till: each row's four sums are those of the shift's
// bills by cashier, shift, machine number and date, voided and unsaved bills left out; a
// click on the shift's number opens the shift form on that shift, other cells nothing.
TEST_P(ShiftReportsScreenTest, OpenShiftsSumTheirBillsAndOpenTheShiftForm)
{
    CMainFrame frame(views);
    frame.show();
    auto* view = openReport<CRepOpenWorkView>(frame, kCmdRepOpenShifts, kAsItIs);
    ASSERT_TRUE(view);
    const CReportModel& model = view->Model();
    CZRowset shifts(&app.MainDataSource);
    ASSERT_TRUE(
        shifts.Open("SELECT DocNo, CashierCode, ShiftCode, MachineNo, DocDate, BeginAmount"
                    " FROM TRMCashierShift WHERE ShiftStatus = 0 ORDER BY DocDate, DocNo"));
    int row = 0;
    int voided = 0;
    for (; !shifts.IsEOF(); shifts.FetchRow(), ++row) {
        const QVariantList keys{shifts.value(1), shifts.value(2), shifts.value(3), shifts.value(4)};
        const QVariantList sums = firstRow(
            "SELECT SUM(SumCashAmount), SUM(ChangeAmount), SUM(SumCreditAmount), SUM(CoupongAmount)"
            " FROM KXArInvoice WHERE IsCancel <> 1 AND PosStatus <> 0 AND CashierCode = ?"
            " AND ShiftCode = ? AND MachineNo = ? AND DocDate = ?",
            keys);
        voided += firstRow(
                      "SELECT COUNT(*) FROM KXArInvoice WHERE IsCancel = 1 AND CashierCode = ?"
                      " AND ShiftCode = ? AND MachineNo = ? AND DocDate = ?",
                      keys)[0]
                      .toInt();
        ASSERT_EQ(model.cell(row, kShiftColDocNo).toString(), shifts.value(0).toString());
        QList<qint64> shown;
        QList<qint64> expected{satangOf(shifts.value(5))};
        for (int c = 0; c < 5; ++c)
            shown << satang(model.cell(row, kShiftColFirstAmount + c).toString());
        for (const QVariant& sum : sums)
            expected << satangOf(sum);
        EXPECT_EQ(shown, expected) << row;
        EXPECT_GT(expected[1], 0) << row;
    }
    ASSERT_EQ(row, 2);
    EXPECT_EQ(voided, 1);

    const int windows = int(frame.workspace()->subWindowList().size());
    view->OnCallTrans(kShiftColCashier, 0, model.cell(1, kShiftColCashier).toString());
    view->OnCallTrans(kShiftColDocNo, 0, "");  // a total row's empty number
    QApplication::processEvents();
    EXPECT_EQ(frame.workspace()->subWindowList().size(), windows);
    const QString second = model.cell(1, kShiftColDocNo).toString();
    view->OnCallTrans(kShiftColDocNo, 0, second);
    QApplication::processEvents();
    auto* form = qobject_cast<CTransFrmCloseWork*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Field("DOCNO")->GetData(), second);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The re-priced lines of the sample: the grand totals are the differences and amounts of
// the lines marked at the till; the by-item view names the approver, the by-cashier view
// shows the approver's code; clicks open nothing.
TEST_P(ShiftReportsScreenTest, PriceChangesAddUpToTheRepricedLines)
{
    const QVariantList lines = firstRow(
        "SELECT COUNT(*), SUM(Amount - NetAmount), SUM(Amount), MIN(USERCODE)"
        " FROM KXARInvoiceSub WHERE UserModify = 1 AND PosStatus > 0");
    ASSERT_GT(lines[0].toInt(), 0);
    const QString approver = lines[3].toString();
    const QString approverName = firstRow("SELECT Name FROM KXSale WHERE Code = ?", {approver})[0].toString();
    CMainFrame frame(views);
    frame.show();
    struct Case {
        int command;
        int sumColumn;  // the difference; the amount is four columns on
        int approverColumn;
        QString approverShown;
    };
    for (const Case& c :
         {Case{kCmdRepPriceChangesByItem, 6, 4, approverName}, Case{kCmdRepPriceChangesByCashier, 7, 5, approver}}) {
        auto* view = openReport<CRepGroupedView>(frame, c.command, kAsItIs);
        ASSERT_TRUE(view) << c.command;
        const QList<QList<qint64>> totals = summaries(view->Model(), 2, "SUM_TOTAL", {c.sumColumn, c.sumColumn + 4});
        ASSERT_EQ(totals.size(), 1) << c.command;
        EXPECT_EQ(totals[0], (QList<qint64>{satangOf(lines[1]), satangOf(lines[2])})) << c.command;
        EXPECT_EQ(view->GrandCount(), lines[0].toInt());
        EXPECT_EQ(view->Model().cell(1, c.approverColumn).toString(), c.approverShown) << c.command;
        const int windows = int(frame.workspace()->subWindowList().size());
        view->OnCallTrans(2, 1, view->Model().cell(1, 2).toString());
        QApplication::processEvents();
        EXPECT_EQ(frame.workspace()->subWindowList().size(), windows);
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The machine picked from each dialog's drop-down is the machine the report keeps: its
// stored rows are counted, none of another machine.
TEST_P(ShiftReportsScreenTest, TheMachinePickedFromTheListIsTheOneReported)
{
    struct Case {
        int command;
        int machineRange;
        const char* countSql;  // the rows the report counts of machine code ?
    };
    const Case cases[] = {
        {kCmdRepShiftClosingMoney, kShiftRangeMachine,
         "SELECT COUNT(*) FROM TRMCashierShift WHERE ShiftStatus = 1 AND MachineCode = ?"},
        {kCmdRepOpenShifts, kShiftRangeMachine,
         "SELECT COUNT(*) FROM TRMCashierShift WHERE ShiftStatus = 0 AND MachineCode = ?"},
        {kCmdRepPriceChangesByCashier, kShiftRangeMachine,
         "SELECT COUNT(*) FROM KXARInvoiceSub WHERE UserModify = 1 AND PosStatus > 0 AND MachineCode = ?"},
        {kCmdRepCashierDailyCollection, 4, nullptr},
    };
    CMainFrame frame(views);
    frame.show();
    for (const Case& c : cases) {
        QString chosen;
        auto* view = openReport<CRepGroupedView>(frame, c.command, [&](CMyBaseReportDialog& shown) {
            CKMergeEdit* machine = dynamic_cast<CRepRangeDialog&>(shown).FromEdit(c.machineRange);
            ASSERT_EQ(machine->kind(), CKMergeEdit::Kind::List);
            ASSERT_GT(machine->ComboCount(), 0);
            machine->SetComboData(0, kComboByPosition);
            chosen = machine->GetComboData();
        });
        ASSERT_TRUE(view) << c.command;
        // What the list hands over is a machine code of the machines' table.
        const QString code =
            firstRow("SELECT MachineCode FROM TRmMachine WHERE MachineCode = ?", {chosen}).value(0).toString();
        EXPECT_EQ(code, chosen) << c.command;
        if (c.countSql) {
            EXPECT_EQ(view->GrandCount(), firstRow(c.countSql, {chosen})[0].toInt()) << c.command;
            if (c.command != kCmdRepOpenShifts)
                EXPECT_GT(view->GrandCount(), 0) << c.command;
        } else {
            EXPECT_GT(view->GrandCount(), 0) << c.command;
        }
        frame.workspace()->activeSubWindow()->close();
    }
}

// The document look-ups: the shift dialogs list the shifts and the price-change dialogs
// the bills, each handing back the chosen number; a date that cannot be read is refused
// with a message and no report runs.
TEST_P(ShiftReportsScreenTest, LookupsHandBackTheNumberAndBadDatesAreRefused)
{
    int listed = -1;
    CExZList::SetChooser([&](const CExZList& list) {
        listed = list.RowCount();
        return 0;
    });
    CRepOpenWorkDlg shiftDialog;
    shiftDialog.OnInitDialog();
    shiftDialog.OnBrowse(kShiftRangeDocNo, false);
    EXPECT_GT(listed, 0);
    const QString shiftNo = shiftDialog.FromEdit(kShiftRangeDocNo)->GetData();
    EXPECT_EQ(firstRow("SELECT COUNT(*) FROM TRMCashierShift WHERE DocNo = ?", {shiftNo})[0].toInt(), 1);

    CRepChashierPriceDlg priceDialog;
    priceDialog.OnInitDialog();
    priceDialog.OnBrowse(kShiftRangeDocNo, true);
    const QString billNo = priceDialog.ToEdit(kShiftRangeDocNo)->GetData();
    EXPECT_EQ(firstRow("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ?", {billNo})[0].toInt(), 1);
    CExZList::SetChooser({});

    CMainFrame frame(views);
    frame.show();
    bool refused = false;
    auto* view =
        openReport<CRepCloseWorkView, CRepCloseWorkDlg>(frame, kCmdRepShiftClosingMoney, [&](CRepCloseWorkDlg& d) {
            d.FromEdit(kShiftRangeDate)->findChild<QLineEdit*>()->setText("31/02/2569");
            d.Button(CMyBaseReportDialog::kButtonStart)->click();
            refused = d.isVisible() && d.result() == 0 && messages.size() == 1 && messages[0].endsWith("31/02/2569");
            d.FromEdit(kShiftRangeDate)->SetDate(QDate(2026, 12, 13));
        });
    ASSERT_TRUE(view);
    EXPECT_TRUE(refused) << messages.join(" | ").toStdString();
    EXPECT_EQ(view->GrandCount(), firstRow("SELECT COUNT(*) FROM TRMCashierShift WHERE ShiftStatus = 1 AND DocDate = ?",
                                           {QDate(2026, 12, 13)})[0]
                                      .toInt());
}

// Each family printed to PDF reads back with its title and grand total, and exported to
// CSV holds its grand-total row.
TEST_P(ShiftReportsScreenTest, PdfAndCsvCarryTheTitleAndTheGrandTotal)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 0));
    app.LanguageIndex = 0;
    CMainFrame frame(views);
    frame.show();
    struct Case {
        int command;
        int textColumn;
        int amountColumn;
    };
    for (const Case& c : {Case{kCmdRepPriceChangesByItem, 2, 10}, Case{kCmdRepShiftClosingMoney, 5, 7},
                          Case{kCmdRepOpenShifts, 5, 7}}) {
        auto* view = openReport<CRepGroupedView>(frame, c.command, kAsItIs);
        ASSERT_TRUE(view) << c.command;
        QString grandText;
        for (int row = 0; row < view->Model().rowCount(); ++row)
            if (view->Model().cell(row, c.textColumn).toString().startsWith(app.GetText("SUM_TOTAL") + u' '))
                grandText = view->Model().cell(row, c.amountColumn).toString();
        ASSERT_FALSE(grandText.isEmpty()) << c.command;
        QTemporaryDir folder;
        const QString pdf = folder.filePath("report.pdf");
        const QString csv = folder.filePath("report.csv");
        for (const QString& path : {pdf, csv}) {
            UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) {
                return path;
            };
            EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData)) << c.command;
        }
        const QStringList pages = PdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), view->GetPageCount()) << c.command;
        EXPECT_TRUE(PdfComparable(pages.first()).contains(PdfComparable(view->GetReportTitle()))) << c.command;
        const int grandPage = grandTotalPage(view->Model(), c.textColumn);
        ASSERT_GE(grandPage, 0) << c.command;
        EXPECT_TRUE(pages[grandPage].contains(grandText)) << c.command << " " << grandText.toStdString();
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList grand;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QStringList fields = csvFields(line.trimmed());
            if (fields.value(c.textColumn).startsWith(app.GetText("SUM_TOTAL") + u' '))
                grand = fields;
        }
        EXPECT_EQ(satang(grand.value(c.amountColumn)), satang(grandText)) << c.command;
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ShiftReportsScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
