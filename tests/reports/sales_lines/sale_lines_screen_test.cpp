// The sale-line reports and the bills with their lines on the sample company, opened from
// their menu commands in the main window: their sums against queries of the sale tables,
// the clicks that lead to a customer or a bill, the PDF and CSV, and what a refused date,
// a cancelled dialog or a failing statement leave.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/main_frame.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "masters/people/screens/trans_frm_ar_code.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/running_edit.h"
#include "pos/screens/pos_frm1.h"
#include "reports/sales/screens/rep_trm_invoice_dlg.h"
#include "reports/sales/screens/rep_trm_invoice_view.h"
#include "reports/sales/screens/sale_line_dialog.h"
#include "reports/sales/screens/sale_line_view.h"
#include "support/pdf_text.h"
#include "support/report_screen_fixture.h"

namespace {

const QDate kFirst(2026, 12, 7);
const QDate kLast(2026, 12, 13);

qint64 satangOf(const QVariant& value) { return std::llround(value.toDouble() * 100); }

class SaleLinesScreenTest : public testsupport::ReportScreenTest {
protected:
    static void oneWeek(CRepRangeDialog& dialog)
    {
        dialog.FromEdit(0)->SetDate(kFirst);
        dialog.ToEdit(0)->SetDate(kLast);
    }

    // "count tax amount" of each subtotal (or of the grand total) of a sale-line report.
    QStringList saleLineSums(const CReportModel& model, const SaleLineReport& report, const QString& key)
    {
        const int taxColumn = report.shape == SaleLineShape::ByItem ? 4 : report.shape == SaleLineShape::ByDate ? 5 : 6;
        const int amountColumn = taxColumn + 4;
        QStringList sums;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.cell(row, 2).toString();
            if (model.rowInfo(row).summary && text.startsWith(app.GetText(key) + u' '))
                sums << QStringLiteral("%1 %2 %3")
                            .arg(text.section(u' ', -2, -2))
                            .arg(satang(model.cell(row, taxColumn)))
                            .arg(satang(model.cell(row, amountColumn)));
        }
        return sums;
    }
};

// Each of the nine reports over one week: every group's count, tax and amount and the
// grand total equal a GROUP BY of the live lines, keyed as the report groups them; every
// header shows its code's name and every line its item's, as the one-value readers give
// them, also for codes typed in other case and for an item and a customer since removed.
TEST_P(SaleLinesScreenTest, EveryKeyAddsUpToTheLiveLinesOfTheWeek)
{
    for (const char* change :
         {"UPDATE KXARInvoiceSub SET ItemCode = lower(ItemCode), ArCode = lower(ArCode) WHERE LineNumber = 2",
          "UPDATE KXARInvoiceSub SET ItemCode = 'GONE-ITEM', ArCode = 'GONE-AR' WHERE LineNumber = 3"})
        ASSERT_GT(app.MainDataSource.Execute(change), 0) << change;
    QHash<QString, QString> knownNames;
    const auto nameOf = [&](const NameLookup& lookup, const QString& code) {
        const QString key = lookup.table + u'\n' + lookup.field + u'\n' + code.toLower();
        if (!knownNames.contains(key))
            knownNames[key] = GetFieldByKey(lookup.table, lookup.keyColumn, lookup.field, code);
        return knownNames[key];
    };
    CMainFrame frame(views);
    frame.show();
    const QString live = QStringLiteral(
        " FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND PosStatus > 0 AND DocDate BETWEEN ? AND ?");
    for (const SaleLineReport& report : SaleLineReports()) {
        SCOPED_TRACE(report.layoutKey.toStdString());
        bool pictureShown = false;
        auto* view = openReport<CRepSaleLineView, CRepSaleLineDlg>(frame, report.command, [&](CRepSaleLineDlg& dialog) {
            pictureShown = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
            oneWeek(dialog);
            return true;
        });
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Key(), report.key);
        EXPECT_TRUE(pictureShown);  // the example the program ships
        const QString key =
            report.groupIsCode ? QStringLiteral("LOWER(COALESCE(%1, ''))").arg(report.groupColumn) : report.groupColumn;
        CZRowset groups(&app.MainDataSource);
        ASSERT_TRUE(groups.Open(QStringLiteral("SELECT %1, COUNT(*), SUM(Amount - NetAmount), SUM(Amount)%2"
                                               " GROUP BY %1 ORDER BY %1")
                                    .arg(key, live),
                                {kFirst, kLast}));
        QStringList expected;
        qint64 count = 0, tax = 0, amount = 0;
        for (bool more = !groups.IsEOF(); more; more = groups.FetchRow()) {
            expected << QStringLiteral("%1 %2 %3")
                            .arg(groups.value(1).toLongLong())
                            .arg(satangOf(groups.value(2)))
                            .arg(satangOf(groups.value(3)));
            count += groups.value(1).toLongLong();
            tax += satangOf(groups.value(2));
            amount += satangOf(groups.value(3));
        }
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(saleLineSums(view->Model(), report, "SUM"), expected);
        EXPECT_EQ(saleLineSums(view->Model(), report, "SUM_TOTAL"),
                  QStringList{QStringLiteral("%1 %2 %3").arg(count).arg(tax).arg(amount)});
        EXPECT_EQ(view->ConditionLines().last(), app.GetText("MSG_WARING_BILLDISCOUNT"));

        const CReportModel& model = view->Model();
        const NameLookup groupName = SaleLineGroupName(report);
        const int itemColumn = report.shape == SaleLineShape::Full ? 3 : report.shape == SaleLineShape::ByDate ? 2 : -1;
        QSet<QString> headerNames;
        for (int row = 0; row < model.rowCount(); ++row) {
            const ReportRowInfo info = model.rowInfo(row);
            const auto cell = [&](int column) { return model.cell(row, column).toString(); };
            if (info.free || info.summary)
                continue;
            if (info.level == kSaleLineGroupLevel && !groupName.IsEmpty()) {
                EXPECT_EQ(cell(1), nameOf(groupName, cell(0))) << cell(0).toStdString();
                headerNames << cell(1);
            }
            if (info.level == kSaleLineLevel && itemColumn > 0)
                EXPECT_EQ(cell(itemColumn + 1), nameOf(ItemNameLookup(), cell(itemColumn))) << row;
        }
        // Names shown, and "" for the removed item or customer.
        if (report.key == SaleLineKey::Item || report.key == SaleLineKey::Customer)
            EXPECT_TRUE(headerNames.contains(QString()) && headerNames.size() > 1);
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_EQ(dialogsRun, 9);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The bills of the week with their lines: the bill count and the payment columns equal the
// sums of their formulas over the bills; the line rows are the bills' live lines.
TEST_P(SaleLinesScreenTest, BillsWithLinesAddUpToTheBillsOfTheWeek)
{
    CMainFrame frame(views);
    frame.show();
    auto* view =
        openReport<CRepTRMInvoiceView, CRepTRMInvoiceDlg>(frame, kCmdRepBillsWithLines, [](CRepTRMInvoiceDlg& dialog) {
            EXPECT_FALSE(dialog.ShowLines());
            oneWeek(dialog);
            dialog.ShowLinesBox()->setChecked(true);
            return true;
        });
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->ShowsLines());
    const QString bills =
        QStringLiteral(" FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus IN (1, 2) AND DocDate BETWEEN ? AND ?");
    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(
        sums.Open("SELECT COUNT(*), SUM(SumCashAmount + ChangeAmount), SUM(ChangeAmount), SUM(SumCashAmount),"
                  " SUM(CreditBaseAmount), SUM(ChargeAmount), SUM(SumCreditAmount + ChargeAmount),"
                  " SUM(CoupongAmount), SUM(SumCashAmount + CoupongAmount + SumCreditAmount + ChargeAmount)" +
                      bills,
                  {kFirst, kLast}));
    QStringList expected{QString::number(sums.value(0).toLongLong())};
    for (int c = 1; c <= 8; ++c)
        expected << QString::number(satangOf(sums.value(c)));
    CZRowset lines(&app.MainDataSource);
    ASSERT_TRUE(
        lines.Open("SELECT COUNT(*) FROM KXArInvoiceSub WHERE IsCancel = 0 AND DocNo IN (SELECT DocNo" + bills + ")",
                   {kFirst, kLast}));

    const CReportModel& model = view->Model();
    QStringList total;
    int lineRows = 0;
    std::array<qint64, 8> pages{};
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        const QString text = model.cell(row, kBillColDocNo).toString();
        if (!info.summary && info.level == kBillsLineLevel)
            ++lineRows;
        if (info.summary && text.startsWith(app.GetText("SUM_LIST_PAGE")))
            for (int c = 0; c < 8; ++c)
                pages[size_t(c)] += satang(model.cell(row, kBillColCashReceived + c));
        if (!info.summary || !text.startsWith(app.GetText("SUM_TOTAL") + u' '))
            continue;
        total << text.section(u' ', -2, -2);
        for (int c = 0; c < 8; ++c)
            total << QString::number(satang(model.cell(row, kBillColCashReceived + c)));
        EXPECT_TRUE(model.cell(row, kBillColDiscount).isEmpty());
    }
    EXPECT_EQ(total, expected);
    EXPECT_EQ(view->BillCount(), expected[0].toInt());
    EXPECT_EQ(lineRows, lines.value(0).toInt());
    // The pages' summaries add up to the grand total.
    ASSERT_GT(view->GetPageCount(), 1);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(QString::number(pages[size_t(c)]), expected[c + 1]) << c;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The shift and machine ranges offer their list and the till list's look-up: a row picked
// there chooses its entry in the list. The lines' amount column is captioned as an amount,
// apart from the price beside it.
TEST_P(SaleLinesScreenTest, ShiftAndMachineRangesListAndLookUp)
{
    int looksUp = 0;
    CExZList::SetChooser([&](const CExZList& list) {
        ++looksUp;
        return list.RowCount() > 0 ? 0 : -1;
    });
    CMainFrame frame(views);
    frame.show();
    QStringList chosen;
    auto* view =
        openReport<CRepTRMInvoiceView, CRepTRMInvoiceDlg>(frame, kCmdRepBillsWithLines, [&](CRepTRMInvoiceDlg& dialog) {
            for (int range : {int(kBillsShift), int(kBillsMachine)}) {
                CKMergeEdit* edit = dialog.FromEdit(range);
                EXPECT_EQ(edit->kind(), CKMergeEdit::Kind::List) << range;
                EXPECT_GT(edit->ComboCount(), 0) << range;
                edit->RequestSearch();
                chosen << edit->GetComboData();
                edit->SetComboData(-1, kComboByPosition);
            }
            oneWeek(dialog);
            dialog.ShowLinesBox()->setChecked(true);
            return true;
        });
    CExZList::SetChooser({});
    ASSERT_TRUE(view);
    EXPECT_EQ(looksUp, 2);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_FALSE(chosen[0].isEmpty());
    EXPECT_FALSE(chosen[1].isEmpty());

    const std::vector<ReportBand>& bands = view->Model().bands();
    ASSERT_EQ(bands.size(), 3U);
    const std::vector<ReportColumn>& line = bands[kBillsLineLevel].columns;
    ASSERT_GE(line.size(), 8U);
    EXPECT_EQ(line[7].caption, app.GetText("AMOUNT"));
    EXPECT_NE(line[7].caption, line[5].caption);  // the price
}

// Through the main window: a customer code opens the customer form on that customer (a
// code with an apostrophe too); a bill number shows the bill on a sale screen that sells
// nothing; other and empty cells open nothing.
TEST_P(SaleLinesScreenTest, ACustomerCodeOpensTheCustomerAndABillNumberTheBill)
{
    QString why;
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXAr", {{{"Code", "O'Neil"}, {"Name1", "O'Neil shop"}}}, &why))
        << why.toStdString();
    CMainFrame frame(views);
    frame.show();
    auto* byCustomer =
        openReport<CRepSaleLineView, CRepSaleLineDlg>(frame, kCmdRepSaleLinesByCustomer, [](CRepSaleLineDlg& dialog) {
            oneWeek(dialog);
            return true;
        });
    ASSERT_TRUE(byCustomer);
    QString customer;
    const CReportModel& model = byCustomer->Model();
    for (int row = 0; row < model.rowCount() && customer.isEmpty(); ++row)
        if (model.rowInfo(row).level == kSaleLineGroupLevel && model.isLink(row, 0))
            customer = model.cell(row, 0).toString();
    ASSERT_FALSE(customer.isEmpty());

    byCustomer->OnCallTrans(3, kSaleLineLevel, "P01001");  // an item code: nowhere
    byCustomer->OnCallTrans(0, kSaleLineGroupLevel, "");
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);
    for (const QString& code : {customer, QStringLiteral("O'Neil")}) {
        byCustomer->OnCallTrans(0, kSaleLineGroupLevel, code);
        QApplication::processEvents();
        auto* form = qobject_cast<CTransFrmArCode*>(frame.workspace()->activeSubWindow()->widget());
        ASSERT_TRUE(form) << code.toStdString();
        EXPECT_EQ(form->CodeField()->GetData(), code);
        EXPECT_FALSE(app.DrillDownRecord);
    }

    auto* bills =
        openReport<CRepTRMInvoiceView, CRepTRMInvoiceDlg>(frame, kCmdRepBillsWithLines, [](CRepTRMInvoiceDlg& dialog) {
            oneWeek(dialog);
            return true;
        });
    ASSERT_TRUE(bills);
    QString billNo;
    for (int row = 0; row < bills->Model().rowCount() && billNo.isEmpty(); ++row)
        if (bills->Model().isLink(row, kBillColDocNo))
            billNo = bills->Model().cell(row, kBillColDocNo).toString();
    ASSERT_FALSE(billNo.isEmpty());
    const int windows = int(frame.workspace()->subWindowList().size());
    bills->OnCallTrans(kBillColDate, kBillsBillLevel, "07/12/2569");
    EXPECT_EQ(frame.workspace()->subWindowList().size(), windows);
    bills->OnCallTrans(kBillColDocNo, kBillsBillLevel, billNo);
    QApplication::processEvents();
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->IsReadingOnly());
    EXPECT_FALSE(screen->IsBillOpen());
    EXPECT_EQ(screen->BillNoEdit()->GetData(), billNo);
}

// Printed to PDF the report reads back with its Thai title and grand total; exported to CSV
// its grand-total row holds the sums of the lines.
TEST_P(SaleLinesScreenTest, PdfAndCsvCarryTheTitleAndTheGrandTotal)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 0));
    app.LanguageIndex = 0;
    CMainFrame frame(views);
    frame.show();
    auto* view =
        openReport<CRepSaleLineView, CRepSaleLineDlg>(frame, kCmdRepSaleLinesByDate, [](CRepSaleLineDlg& dialog) {
            oneWeek(dialog);
            return true;
        });
    ASSERT_TRUE(view);
    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(
        sums.Open("SELECT COUNT(*), SUM(Amount) FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0"
                  " AND PosStatus > 0 AND DocDate BETWEEN ? AND ?",
                  {kFirst, kLast}));
    const QString grandText = FormatAmount(sums.value(1).toDouble(), 2);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("lines.pdf");
    const QString csv = folder.filePath("lines.csv");
    for (const QString& path : {pdf, csv}) {
        UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
    }
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), view->GetPageCount());
    ASSERT_GT(pages.size(), 1);
    EXPECT_TRUE(PdfComparable(pages.first()).contains(PdfComparable(view->GetReportTitle())));
    EXPECT_TRUE(pages.last().contains(grandText)) << grandText.toStdString();

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList grand;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = csvFields(line.trimmed());
        if (fields.value(2).startsWith(app.GetText("SUM_TOTAL") + u' '))
            grand = fields;
    }
    ASSERT_EQ(grand.size(), 10);
    EXPECT_EQ(grand[2].section(u' ', -2, -2).toLongLong(), sums.value(0).toLongLong());
    EXPECT_EQ(satang(grand[9]), satangOf(sums.value(1)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A date that cannot be read is refused with a message, the dialog stays open on that
// edit; a cancelled dialog keeps the statement, the lines and the print settings of the
// last run; a statement the database refuses shows the database's error.
TEST_P(SaleLinesScreenTest, RefusedDatesCancelledDialogsAndFailingStatements)
{
    CMainFrame frame(views);
    frame.show();
    bool refused = false;
    auto* view =
        openReport<CRepTRMInvoiceView, CRepTRMInvoiceDlg>(frame, kCmdRepBillsWithLines, [&](CRepTRMInvoiceDlg& dialog) {
            oneWeek(dialog);
            auto* typed = dialog.ToEdit(kBillsDate)->findChild<QLineEdit*>();
            typed->setText("31/02/2569");
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            refused = dialog.isVisible() && dialog.result() == 0 && messages.size() == 1 &&
                      messages[0].endsWith("31/02/2569") &&
                      dialog.ToEdit(kBillsDate)->isAncestorOf(dialog.focusWidget());
            dialog.ToEdit(kBillsDate)->SetDate(kLast);
            dialog.ShowLinesBox()->setChecked(true);
            return true;
        });
    ASSERT_TRUE(view);
    EXPECT_TRUE(refused) << messages.join(" | ").toStdString();
    const CReportStatement statement = view->ReportStatement();
    const QStringList lines = view->ConditionLines();
    const int rows = view->Model().rowCount();
    ASSERT_GT(rows, 0);
    ASSERT_TRUE(view->ShowsLines());

    setFiller<CRepTRMInvoiceDlg>(view, [](CRepTRMInvoiceDlg& dialog) {
        dialog.FromEdit(kBillsDate)->SetDate(kLast);
        CRepParameter parameter = dialog.repParameter();
        parameter.printConditions = 0;
        dialog.SetRepParameter(parameter);
        return false;
    });
    EXPECT_EQ(view->OnReFilter(), 0);
    EXPECT_EQ(view->ReportStatement().sql, statement.sql);
    EXPECT_EQ(view->ReportStatement().values, statement.values);
    EXPECT_EQ(view->ConditionLines(), lines);
    EXPECT_TRUE(view->ShowsLines());
    EXPECT_NE(view->m_PrintSettings.parameter.printConditions, 0);
    EXPECT_EQ(view->Model().rowCount(), rows);

    messages.clear();
    view->Rowset().Close();
    ASSERT_GE(app.MainDataSource.Execute("ALTER TABLE KXArInvoiceSub RENAME TO KXArInvoiceSubGone"), 0);
    EXPECT_EQ(view->RunReport(), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], app.MainDataSource.lastError());
    EXPECT_FALSE(messages[0].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, SaleLinesScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
