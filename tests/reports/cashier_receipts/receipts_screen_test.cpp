// The coupon and card receipt reports on the sample company, opened from their menu
// commands in the main window: their subtotals against queries of the receipt and bill
// tables, the dialogs' lists, the clicks that lead to a bill or a full tax invoice, and
// the PDF and CSV.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "backoffice/screens/tax_invoice_form.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/command_ids.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/running_edit.h"
#include "pos/screens/pos_frm1.h"
#include "reports/cashier/core/card_receipt_reports.h"
#include "reports/cashier/core/coupon_receipt_reports.h"
#include "reports/cashier/screens/rep_coupon_rece_dlgs.h"
#include "reports/cashier/screens/rep_coupon_rece_view.h"
#include "reports/cashier/screens/rep_credit_rece_dlgs.h"
#include "reports/cashier/screens/rep_credit_rece_view.h"
#include "reports/core/group_key_order.h"
#include "support/pdf_text.h"
#include "support/report_screen_fixture.h"

namespace {

using testsupport::ReportScreenTest;

class ReceiptsScreenTest : public ReportScreenTest {
protected:
    qint64 satangOf(const QVariant& value) { return std::llround(value.toDouble() * 100); }

    // "count sums..." of each counted total row (subtotals and the closing total) of the
    // report, the sums read from the columns given.
    QStringList totals(const CReportModel& model, const QList<int>& sumColumns)
    {
        QStringList found;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!model.rowInfo(row).summary || model.cell(row, 1).toString() != app.GetText("GROUP_TOTAL"))
                continue;
            QString line = model.cell(row, 2).toString().section(u' ', 0, 0);
            for (int column : sumColumns)
                line += u' ' + QString::number(satang(model.cell(row, column).toString()));
            found << line;
        }
        return found;
    }

    // The same figures from a query: "count sums..." per row.
    QStringList queried(const QString& sql, int sums)
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(sql)) << sql.toStdString();
        QStringList found;
        for (bool more = rows.IsOpen() && !rows.IsEOF(); more; more = rows.FetchRow()) {
            QString line = QString::number(rows.value(0).toLongLong());
            for (int i = 1; i <= sums; ++i)
                line += u' ' + QString::number(satangOf(rows.value(i)));
            found << line;
        }
        return found;
    }

    // The first detail cell of the column that holds text.
    static QString firstCell(const CReportModel& model, int column, int level)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const ReportRowInfo info = model.rowInfo(row);
            if (!info.summary && info.level == level && !model.cell(row, column).toString().isEmpty())
                return model.cell(row, column).toString();
        }
        return {};
    }
};

const QString kCouponRows =
    QStringLiteral(" FROM KXCOUPONRECEIVE INNER JOIN KXARINVOICE ON KXCOUPONRECEIVE.DOCNO = KXARINVOICE.DOCNO ");
const QString kCardRows = QStringLiteral(
    " FROM KXCreditCard c JOIN KXArInvoice i ON c.DocNo = i.DocNo WHERE i.IsCancel = 0 AND i.PosStatus <> 0 ");

// Each of the five coupon reports over every receipt: each group's count and value equal a
// GROUP BY of the receipts, keyed as the report groups them; all receipts add up to the
// coupon amounts of their bills.
TEST_P(ReceiptsScreenTest, CouponReportsAddUpToTheReceipts)
{
    CMainFrame frame(views);
    frame.show();
    for (const CouponReceiptReport& report : CouponReceiptReports()) {
        SCOPED_TRACE(report.layoutKey.toStdString());
        bool pictureShown = false;
        bool listOfTypes = false;
        auto* view =
            openReport<CRepCouponReceView, CRepCouponReceDlg>(frame, report.command, [&](CRepCouponReceDlg& dialog) {
                pictureShown = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
                CKMergeEdit* type = dialog.FromEdit(kCouponReceiptTypeRange);
                listOfTypes = type->ComboCount() == 3 && type->GetComboData().isEmpty();
            });
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Key(), report.key);
        EXPECT_TRUE(pictureShown);
        EXPECT_TRUE(listOfTypes);
        const bool byType = report.key == CouponReceiptKey::CouponType;
        const int valueColumn = byType ? 6 : 7;
        QString sql = QStringLiteral("SELECT COUNT(*), SUM(CouponVal)") + kCouponRows;
        if (!report.groupColumn.isEmpty()) {
            const QString order = byType ? report.groupColumn + " IS NOT NULL, " + report.groupColumn
                                         : GroupKeyOrder(report.groupColumn, GetParam());
            sql += QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(report.groupColumn, order);
        }
        const QStringList expected = queried(sql, 1);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(totals(view->Model(), {valueColumn}), expected);
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_EQ(dialogsRun, 5);
    // What the receipts add up to is what their bills took in coupons.
    EXPECT_EQ(queried("SELECT COUNT(*), SUM(CouponVal)" + kCouponRows, 1).value(0).section(u' ', 1),
              queried("SELECT COUNT(*), SUM(CoupongAmount) FROM KXArInvoice WHERE DocNo IN"
                      " (SELECT DocNo FROM KXCOUPONRECEIVE)",
                      1)
                  .value(0)
                  .section(u' ', 1));
    // The sample has receipts of all three types.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT CouponType) FROM KXCOUPONRECEIVE"), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Each of the five card reports over every card payment of a live front-store bill: each
// group's count, amount, charge and total equal a GROUP BY of the payments; all of them
// add up to the bills' card amounts and charges, the charge counted once.
TEST_P(ReceiptsScreenTest, CardReportsAddUpToTheBillsCardAmounts)
{
    CMainFrame frame(views);
    frame.show();
    for (const CardReceiptReport& report : CardReceiptReports()) {
        SCOPED_TRACE(report.layoutKey.toStdString());
        auto* view =
            openReport<CRepCreditReceView, CRepCreditReceDlg>(frame, report.command, [](CRepCreditReceDlg&) {});
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Key(), report.key);
        QString sql = QStringLiteral(
                          "SELECT COUNT(*), SUM(c.Amount - c.ChargeAmount), SUM(c.ChargeAmount),"
                          " SUM(c.Amount)") +
                      kCardRows;
        if (!report.groupExpression.isEmpty())
            sql += QStringLiteral(" GROUP BY %1 ORDER BY %2")
                       .arg(report.groupExpression, GroupKeyOrder(report.groupExpression, GetParam()));
        const QStringList expected = queried(sql, 3);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(totals(view->Model(), {6, 7, 8}), expected);
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_EQ(dialogsRun, 5);
    const QStringList all = queried("SELECT COUNT(*), SUM(c.Amount)" + kCardRows, 1);
    EXPECT_EQ(all.value(0).section(u' ', 1),
              queried("SELECT COUNT(*), SUM(SumCreditAmount + ChargeAmount) FROM KXArInvoice"
                      " WHERE IsCancel = 0 AND PosStatus <> 0",
                      1)
                  .value(0)
                  .section(u' ', 1));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A coupon type chosen from the list is bound as its code; an unreadable date is refused
// with a message and the dialog stays open on that edit.
TEST_P(ReceiptsScreenTest, TheTypeListBindsItsCodeAndAnUnreadableDateIsRefused)
{
    CMainFrame frame(views);
    frame.show();
    bool refused = false;
    auto* view = openReport<CRepCouponReceView, CRepCouponReceDlg>(
        frame, kCmdRepCouponReceiptsByCouponType, [&](CRepCouponReceDlg& dialog) {
            dialog.FromEdit(kCouponReceiptDateRange)->findChild<QLineEdit*>()->setText("31/02/2569");
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            refused = dialog.isVisible() && messages.size() == 1 && messages[0].endsWith("31/02/2569") &&
                      dialog.FromEdit(kCouponReceiptDateRange)->isAncestorOf(dialog.focusWidget());
            dialog.FromEdit(kCouponReceiptDateRange)->ClearData();
            dialog.FromEdit(kCouponReceiptTypeRange)->SetComboData(2, kComboByPosition);
        });
    ASSERT_TRUE(view);
    EXPECT_TRUE(refused) << messages.join(" | ").toStdString();
    EXPECT_EQ(view->ReportStatement().values, QVariantList{2});
    EXPECT_EQ(view->ConditionLines(), QStringList{app.GetText("FROM_CREDITTYPE") + "   2"});
    const CReportModel& model = view->Model();
    EXPECT_EQ(firstCell(model, 0, 0), app.GetText("RCPT_COUPON_TYPE_OTHER"));
    EXPECT_EQ(totals(model, {6}),
              queried("SELECT COUNT(*), SUM(CouponVal) FROM KXCOUPONRECEIVE WHERE CouponType = 2", 1));
}

// Through the main window: a bill number opens the sale screen on that bill, a tax-invoice
// number the full tax invoice form on that invoice; empty cells, headers and totals open
// nothing.
TEST_P(ReceiptsScreenTest, ABillNumberOpensTheBillAndATaxInvoiceNumberTheInvoice)
{
    CMainFrame frame(views);
    frame.show();
    auto* coupons = openReport<CRepCouponReceView, CRepCouponReceDlg>(frame, kCmdRepCouponReceiptsByCashier,
                                                                      [](CRepCouponReceDlg&) {});
    ASSERT_TRUE(coupons);
    const CReportModel& model = coupons->Model();
    const QString taxNo = firstCell(model, 6, 1);
    ASSERT_FALSE(taxNo.isEmpty());
    const QString cashier = firstCell(model, 0, 0);
    ASSERT_FALSE(cashier.isEmpty());
    const int windows = int(frame.workspace()->subWindowList().size());
    coupons->OnCallTrans(6, 1, "");
    coupons->OnCallTrans(0, 0, cashier);
    coupons->OnCallTrans(7, 1, "100.00");
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.rowInfo(row).summary)
            coupons->OnCallTrans(5, 1, model.cell(row, 5).toString());
    }
    EXPECT_EQ(frame.workspace()->subWindowList().size(), windows);

    coupons->OnCallTrans(6, 1, taxNo);
    QApplication::processEvents();
    auto* invoice = qobject_cast<CTransFrmTaxInvoice*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->TaxNoField()->GetData(), taxNo);
    EXPECT_FALSE(app.DrillDownRecord);

    auto* cards =
        openReport<CRepCreditReceView, CRepCreditReceDlg>(frame, kCmdRepCardReceiptsByDate, [](CRepCreditReceDlg&) {});
    ASSERT_TRUE(cards);
    const QString billNo = firstCell(cards->Model(), 4, 0);
    ASSERT_FALSE(billNo.isEmpty());
    cards->OnCallTrans(4, 0, billNo);
    QApplication::processEvents();
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->IsReadingOnly());
    EXPECT_EQ(screen->BillNoEdit()->GetData(), billNo);
}

// Printed to PDF each family's by-date report reads back with its title and closing total;
// exported to CSV its closing total row holds the sums of the receipts.
TEST_P(ReceiptsScreenTest, PdfAndCsvCarryTheTitleAndTheClosingTotal)
{
    CMainFrame frame(views);
    frame.show();
    struct Family {
        int command;
        int sumColumn;
        QString sum;
    };
    const Family families[] = {
        {kCmdRepCouponReceiptsByDate, 7, "SELECT SUM(CouponVal)" + kCouponRows},
        {kCmdRepCardReceiptsByDate, 8, "SELECT SUM(c.Amount)" + kCardRows},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.command);
        auto* view = openReport(frame, family.command, [](CMyBaseReportDialog&) {});
        ASSERT_TRUE(view);
        const double sum = number(family.sum);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("receipts.pdf");
        const QString csv = folder.filePath("receipts.csv");
        for (const QString& path : {pdf, csv}) {
            UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) {
                return path;
            };
            EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        }
        const QStringList pages = PdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), view->GetPageCount());
        EXPECT_TRUE(PdfComparable(pages.first()).contains(PdfComparable(view->GetReportTitle())));
        EXPECT_TRUE(pages.last().contains(FormatAmount(sum, 2)));

        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList closing;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QStringList fields = csvFields(line.trimmed());
            if (fields.value(1) == app.GetText("GROUP_TOTAL"))
                closing = fields;
        }
        ASSERT_GT(closing.size(), family.sumColumn);
        EXPECT_EQ(satang(closing[family.sumColumn]), std::llround(sum * 100));
        frame.workspace()->activeSubWindow()->close();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceiptsScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
