// The tax reports on the sample company, opened from their menu commands in the main
// window: their figures against independent queries over one week, the clicks on bill
// numbers and customer codes, and the exports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <cmath>

#include "app/main_frame.h"
#include "app/sample/sample_report_extras.h"
#include "framework/core/command_ids.h"
#include "masters/people/screens/trans_frm_ar_code.h"
#include "platform/core/ui_services.h"
#include "platform/report/report_user_layout.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/running_edit.h"
#include "pos/screens/pos_frm1.h"
#include "reports/profit/core/tax_invoice_report.h"
#include "reports/profit/core/vat_split_report.h"
#include "reports/profit/screens/rep_tax_invoice_dlg.h"
#include "reports/profit/screens/rep_tax_invoice_view.h"
#include "reports/profit/screens/rep_total_sum_views.h"
#include "reports/screens/rep_range_dialog.h"
#include "support/report_screen_fixture.h"

namespace {

using Fill = std::function<void(CRepRangeDialog&)>;

class TaxReportsScreenTest : public testsupport::ReportScreenTest {
protected:
    void SetUp() override
    {
        ReportScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The week that ends with the last day of sales.
        CZRowset days(&app.MainDataSource);
        ASSERT_TRUE(days.Open("SELECT MAX(DocDate) FROM KXArInvoice WHERE PosStatus > 0"));
        last = days.value(0).toDate();
        if (!last.isValid())
            last = QDate::fromString(days.GetFieldValue(1).left(10), Qt::ISODate);
        ASSERT_TRUE(last.isValid());
        first = last.addDays(-6);
    }

    qint64 units(const QString& sql, const QVariantList& values = {})
    {
        return std::llround(number(sql, values) * 100);
    }

    // The VAT split's grand figures summed from the lines and their bills: taxable goods
    // (no tax case counts as taxable), their VAT, exempt and zero-rated goods, the bills'
    // discounts, and the total sale.
    QList<qint64> vatSplitTotals(const QString& lines, const QVariantList& values)
    {
        QList<qint64> totals = {
            units("SELECT SUM(Amount)" + lines + " AND COALESCE(ExceptTax, 0) = 0", values),
            units("SELECT SUM(Amount - NetAmount)" + lines + " AND COALESCE(ExceptTax, 0) = 0", values),
            units("SELECT SUM(Amount)" + lines + " AND ExceptTax = 1", values),
            units("SELECT SUM(Amount)" + lines + " AND ExceptTax = 2", values),
            units("SELECT SUM(DiscountAmount) FROM KXArInvoice WHERE DocNo IN (SELECT DocNo" + lines + ")", values),
        };
        totals << totals[0] + totals[2] + totals[3] - totals[4];
        return totals;
    }

    // Opens a report from its menu command over the week; fill sets more of the dialog.
    template <typename View>
    View* open(CMainFrame& frame, int command, const Fill& fill = {})
    {
        return openReport<View, CRepRangeDialog>(frame, command, [this, fill](CRepRangeDialog& dialog) {
            dialog.FromEdit(0)->SetDate(first);
            dialog.ToEdit(0)->SetDate(last);
            if (fill)
                fill(dialog);
        });
    }

    // The cells of the report's summary row whose label starts with the key's text.
    static QList<qint64> totalRow(const CReportModel& model, const QString& label, int labelColumn, int firstAmount,
                                  int count)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!model.rowInfo(row).summary || !model.cell(row, labelColumn).startsWith(label + u' '))
                continue;
            QList<qint64> sums;
            for (int c = 0; c < count; ++c)
                sums << satang(model.cell(row, firstAmount + c));
            return sums;
        }
        return {};
    }

    // Two bills of the week made full tax invoices, one of them cancelled, one more of a
    // till issuing them.
    QStringList makeFullInvoices()
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(
            rows.Open("SELECT DocNo FROM KXArInvoice WHERE PosStatus = 1 AND IsCancel = 0"
                      " AND DocDate BETWEEN ? AND ? ORDER BY DocNo",
                      {first, last}));
        QStringList bills;
        for (bool more = !rows.IsEOF(); more && bills.size() < 3; more = rows.FetchRow())
            bills << rows.GetFieldValue(1);
        EXPECT_EQ(bills.size(), 3);
        for (int i = 0; i < bills.size(); ++i)
            EXPECT_EQ(app.MainDataSource.Execute("UPDATE KXArInvoice SET PosStatus = ?, TaxNo = ?, IsCancel = ?,"
                                                 " ArName = ? WHERE DocNo = ?",
                                                 {i == 2 ? 3 : 2, QStringLiteral("IVT%1").arg(i), i == 1 ? 1 : 0,
                                                  QStringLiteral("Name %1").arg(i), bills[i]}),
                      1);
        return bills;
    }

    QDate first;
    QDate last;
};

// The tax-invoice reports' grand totals are the sums of the stored fields of the bills
// they list (the full report's cancelled invoices counted, not summed); the abbreviated
// reports close with the first and last numbers in date and number order.
TEST_P(TaxReportsScreenTest, TaxInvoiceTotalsEqualTheStoredSums)
{
    makeFullInvoices();
    struct Case {
        int command;
        const char* where;
        const char* sums;
    };
    const QString abbreviatedSums =
        "SUM(SumOfItemAmount), SUM(DiscountAmount), SUM(BeforeTaxAmount), SUM(TaxAmount), SUM(TotalAmount),"
        " SUM(ExceptTaxAmount), SUM(ZeroTaxAmount), SUM(NetDebtAmount)";
    const Case cases[] = {
        {kCmdRepFullTaxInvoices, "PosStatus IN (2, 3)",
         "SUM(SumOfItemAmount), SUM(DiscountAmount), SUM(BeforeTaxAmount), SUM(TaxAmount), SUM(NetDebtAmount),"
         " SUM(ExceptTaxAmount), SUM(ZeroTaxAmount), SUM(NetDebtAmount)"},
        {kCmdRepAbbreviatedTaxInvoices, "PosStatus = 1 AND IsCancel = 0", nullptr},
        {kCmdRepCancelledAbbreviatedTaxInvoices, "PosStatus = 1 AND IsCancel = 1", nullptr},
    };
    CMainFrame frame(views);
    frame.show();
    for (const Case& c : cases) {
        const QString where = QStringLiteral(" FROM KXArInvoice WHERE %1 AND DocDate BETWEEN ? AND ?").arg(c.where);
        const int count = int(number("SELECT COUNT(*)" + where, {first, last}));
        auto* view = open<CRepTaxReportView>(frame, c.command);
        ASSERT_TRUE(view) << c.command;
        EXPECT_EQ(view->GrandCount(), count) << c.command;
        if (count == 0)
            continue;
        CZRowset sums(&app.MainDataSource);
        const QString summed = c.sums ? QLatin1String(c.sums) : abbreviatedSums;
        // The full invoices' totals leave their cancelled ones out; the abbreviated reports
        // sum the bills they list.
        const QString summedWhere = c.sums ? where + " AND IsCancel = 0" : where;
        ASSERT_TRUE(sums.Open("SELECT " + summed + summedWhere, {first, last}));
        QList<qint64> expected;
        for (int i = 0; i < kTaxAmountCount; ++i)
            expected << std::llround(sums.value(i).toDouble() * 100);
        EXPECT_EQ(totalRow(view->Model(), app.GetText("SUM_TOTAL"), kTaxColArName, kTaxColFirstAmount, kTaxAmountCount),
                  expected)
            << c.command;
        // The net column holds each bill's net: the till keeps no NetAmount on its bills.
        EXPECT_GT(expected.last(), 0) << c.command;
        if (c.command == kCmdRepFullTaxInvoices) {
            const CReportModel& model = view->Model();
            int netCells = 0;
            for (int row = 0; row < model.rowCount(); ++row)
                if (!model.rowInfo(row).summary && model.rowInfo(row).level == kTaxCustomerLevel &&
                    satang(model.cell(row, kTaxColFirstAmount + kTaxAmountCount - 1)) > 0)
                    ++netCells;
            EXPECT_EQ(netCells, int(number("SELECT COUNT(*)" + where + " AND IsCancel = 0 AND NetDebtAmount > 0",
                                           {first, last})));
            EXPECT_GT(netCells, 0);
            continue;
        }
        CZRowset numbers(&app.MainDataSource);
        ASSERT_TRUE(numbers.Open("SELECT CASE WHEN TaxNo IS NULL OR TaxNo = '' THEN DocNo ELSE TaxNo END" + where +
                                     " ORDER BY DocDate, TaxNo, DocNo",
                                 {first, last}));
        const QString firstNumber = numbers.GetFieldValue(1);
        QString lastNumber = firstNumber;
        while (numbers.FetchRow())
            lastNumber = numbers.GetFieldValue(1);
        const CReportModel& model = view->Model();
        const int rows = model.rowCount();
        int closing = rows - 1;
        while (closing > 0 && model.cell(closing, kTaxColArName) != app.GetText("BEGIN_TAXINV"))
            --closing;
        ASSERT_GT(closing, 0);
        EXPECT_EQ(model.cell(closing, kTaxColFirstAmount), firstNumber);
        EXPECT_EQ(model.cell(closing + 1, kTaxColFirstAmount), lastNumber);
        EXPECT_EQ(satang(model.cell(closing + 2, kTaxColFirstAmount)), expected[4]);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// Every VAT split member's grand total: the goods of each tax kind and the VAT summed from
// the lines, each bill's discount once, and the total sale what the bills owe.
TEST_P(TaxReportsScreenTest, VatSplitTotalsEqualTheLineAndBillSums)
{
    const QString lines =
        " FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND PosStatus > 0 AND DocDate BETWEEN ? AND ?";
    const QVariantList week{first, last};
    // Bill discounts on the week's bills of more than one line, and a line of no tax kind.
    ASSERT_GT(
        app.MainDataSource.Execute("UPDATE KXArInvoice SET DiscountAmount = 1.25, NetDebtAmount = NetDebtAmount - 1.25"
                                   " WHERE DocNo IN (SELECT DocNo" +
                                       lines + " GROUP BY DocNo HAVING COUNT(*) > 1)",
                                   week),
        0);
    ASSERT_EQ(app.MainDataSource.Execute(
                  "UPDATE KXARInvoiceSub SET ExceptTax = 9 WHERE RowOrder = (SELECT MIN(RowOrder)" + lines + ")", week),
              1);
    const QList<qint64> expected = vatSplitTotals(lines, week);
    ASSERT_GT(expected[0], 0);
    ASSERT_GT(expected[4], 0);
    // The line of no tax kind is no goods, so the bills owe it beside the total sale.
    EXPECT_EQ(expected[5] + units("SELECT SUM(Amount)" + lines + " AND ExceptTax = 9", week),
              units("SELECT SUM(NetDebtAmount) FROM KXArInvoice WHERE DocNo IN (SELECT DocNo" + lines + ")", week));

    const int commands[] = {kCmdRepVatSalesByDate,     kCmdRepVatSalesByDepartment,    kCmdRepVatSalesByCashier,
                            kCmdRepVatSalesBySalesman, kCmdRepVatSalesByCustomerGroup, kCmdRepVatSalesByCustomerType,
                            kCmdRepVatSalesByBrand,    kCmdRepVatSalesByItemGroup};
    const VatSplitMember members[] = {VatSplitMember::Date,          VatSplitMember::Department,
                                      VatSplitMember::Cashier,       VatSplitMember::Salesperson,
                                      VatSplitMember::CustomerGroup, VatSplitMember::CustomerType,
                                      VatSplitMember::Brand,         VatSplitMember::ItemGroup};
    CMainFrame frame(views);
    frame.show();
    for (int i = 0; i < 8; ++i) {
        auto* view = open<CRepTaxReportView>(frame, commands[i]);
        ASSERT_TRUE(view) << commands[i];
        EXPECT_EQ(totalRow(view->Model(), app.GetText("SUM_TOTAL"), VatSplitLabelColumn(members[i]),
                           VatSplitFirstAmountColumn(members[i]), 6),
                  expected)
            << commands[i];
    }
    // By date, each day's row is that day's sums.
    auto* byDate = open<CRepTaxReportView>(frame, kCmdRepVatSalesByDate);
    ASSERT_TRUE(byDate);
    const CReportModel& model = byDate->Model();
    int days = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.rowInfo(row).summary || model.rowInfo(row).free)
            continue;
        const QDate day = QDate(first).addDays(days++);
        const QVariantList one{day, day};
        EXPECT_EQ(satang(model.cell(row, 1)),
                  units("SELECT SUM(Amount)" + lines + " AND COALESCE(ExceptTax, 0) = 0", one));
        EXPECT_EQ(satang(model.cell(row, 5)),
                  units("SELECT SUM(DiscountAmount) FROM KXArInvoice WHERE DocNo IN (SELECT DocNo" + lines + ")", one));
        while (days < 7 && number("SELECT COUNT(*)" + lines, {first.addDays(days), first.addDays(days)}) == 0)
            ++days;
    }
    EXPECT_GT(days, 0);

    // By item: the rows of the item, unit and bill grouping and their sums.
    auto* byItem = open<CRepTaxReportView>(frame, kCmdRepVatSalesByItem);
    ASSERT_TRUE(byItem);
    EXPECT_EQ(byItem->GrandCount(), int(number("SELECT COUNT(*) FROM (SELECT ItemCode, UnitCode, DocNo" + lines +
                                                   " GROUP BY ItemCode, UnitCode, DocNo) g",
                                               week)));
    EXPECT_EQ(totalRow(byItem->Model(), app.GetText("SUM_TOTAL"), 1, 5, 3),
              (QList<qint64>{units("SELECT SUM(DiscountAmount)" + lines, week),
                             units("SELECT SUM(Amount - NetAmount)" + lines, week),
                             units("SELECT SUM(Amount)" + lines, week)}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The sample's day of a bill discount over a taxable and an exempt line of two brands, and
// of a line whose tax case is none of 0-2: by brand each brand takes a share of the
// discount, the shares add up to it, and the odd line counts under no tax case, so the
// bills owe it beside the total sale.
TEST_P(TaxReportsScreenTest, VatSplitByBrandSharesTheSampleBillDiscount)
{
    first = last = SampleReportExtrasDay();
    const QString lines =
        " FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND PosStatus > 0 AND DocDate = ?";
    const QVariantList day{first};
    ASSERT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE DiscountAmount > 0 AND DocNo IN (SELECT DocNo" + lines +
                         " GROUP BY DocNo HAVING COUNT(DISTINCT ExceptTax) = 2 AND COUNT(DISTINCT BrandCode) = 2)",
                     day),
              1);
    const qint64 odd = units("SELECT SUM(Amount)" + lines + " AND ExceptTax NOT IN (0, 1, 2)", day);
    ASSERT_GT(odd, 0);
    const QList<qint64> expected = vatSplitTotals(lines, day);
    EXPECT_EQ(expected[5] + odd,
              units("SELECT SUM(NetDebtAmount) FROM KXArInvoice WHERE DocNo IN (SELECT DocNo" + lines + ")", day));

    CMainFrame frame(views);
    frame.show();
    auto* view = open<CRepTaxReportView>(frame, kCmdRepVatSalesByBrand);
    ASSERT_TRUE(view);
    const CReportModel& model = view->Model();
    const int amounts = VatSplitFirstAmountColumn(VatSplitMember::Brand);
    EXPECT_EQ(totalRow(model, app.GetText("SUM_TOTAL"), VatSplitLabelColumn(VatSplitMember::Brand), amounts, 6),
              expected);
    QList<qint64> shares;
    for (int row = 0; row < model.rowCount(); ++row)
        if (!model.rowInfo(row).summary && !model.rowInfo(row).free && !model.cell(row, amounts + 4).isEmpty())
            shares << satang(model.cell(row, amounts + 4));
    ASSERT_EQ(shares.size(), 2);
    EXPECT_GT(shares[0], 0);
    EXPECT_GT(shares[1], 0);
    EXPECT_EQ(shares[0] + shares[1], expected[4]);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A bill number, a cancelled invoice's too, opens the sale screen on that bill; a customer
// code opens the customer; other cells open nothing.
TEST_P(TaxReportsScreenTest, BillNumbersAndCustomerCodesOpenTheirForms)
{
    const QStringList bills = makeFullInvoices();
    ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXArInvoice SET ArCode = (SELECT MIN(Code) FROM KXAr) WHERE DocNo = ?",
                                         {bills[0]}),
              1);
    CMainFrame frame(views);
    frame.show();
    auto* view = open<CRepTaxInvoiceView>(frame, kCmdRepFullTaxInvoices);
    ASSERT_TRUE(view);
    const CReportModel& model = view->Model();
    QString cancelledCell;
    QString customer;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.rowInfo(row).level == kTaxInvoiceLevel && model.cell(row, kTaxColDocNo).endsWith(bills[1]))
            cancelledCell = model.cell(row, kTaxColDocNo).toString();
        if (model.rowInfo(row).level == kTaxCustomerLevel && !model.rowInfo(row).summary &&
            model.isLink(row, kTaxColArCode) && !model.cell(row, kTaxColArCode).isEmpty())
            customer = model.cell(row, kTaxColArCode).toString();
    }
    ASSERT_EQ(cancelledCell, app.GetText("MESS_POS_1") + u' ' + bills[1]);
    ASSERT_FALSE(customer.isEmpty());

    view->OnCallTrans(kTaxColNumber, kTaxInvoiceLevel, "IVT0");  // the tax number: nothing
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);

    view->OnCallTrans(kTaxColDocNo, kTaxInvoiceLevel, cancelledCell);
    QApplication::processEvents();
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->BillNoEdit()->GetData(), bills[1]);

    view->OnCallTrans(kTaxColArCode, kTaxCustomerLevel, customer);
    QApplication::processEvents();
    auto* customers = qobject_cast<CTransFrmArCode*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(customers);
    EXPECT_EQ(customers->CodeField()->GetData(), customer);

    auto* abbreviated = open<CRepTaxSubInvoiceView>(frame, kCmdRepAbbreviatedTaxInvoices);
    ASSERT_TRUE(abbreviated);
    QString bill;
    for (int row = 0; row < abbreviated->Model().rowCount() && bill.isEmpty(); ++row)
        if (abbreviated->Model().isLink(row, kTaxColNumber))
            bill = abbreviated->Model().cell(row, kTaxColNumber).toString();
    ASSERT_FALSE(bill.isEmpty());
    abbreviated->OnCallTrans(kTaxColNumber, kTaxInvoiceLevel, bill);
    QApplication::processEvents();
    EXPECT_EQ(screen->BillNoEdit()->GetData(), bill);
}

// Each family to PDF and CSV; the cancelled report under a layout the other abbreviated
// report saved (their shared key) still shows its bill numbers and amounts.
TEST_P(TaxReportsScreenTest, ReportsExportToPdfAndCsv)
{
    ASSERT_EQ(app.MainDataSource.Execute(
                  "UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = (SELECT MIN(DocNo) FROM KXArInvoice"
                  " WHERE PosStatus = 1 AND DocDate BETWEEN ? AND ?)",
                  {first, last}),
              1);
    CReportUserLayout saved;
    CReportBandLayout invoiceBand;
    for (int column = 0; column < 3; ++column)
        invoiceBand.push_back(CReportLayoutColumn{column, {}, {}, 200});
    saved.bands.insert(kTaxInvoiceLevel, invoiceBand);
    ASSERT_TRUE(SaveReportLayout(app.LocalDatabase, app.UserCode, "PosRepTaxSub", saved));

    CMainFrame frame(views);
    frame.show();
    QTemporaryDir folder;
    const int commands[] = {kCmdRepCancelledAbbreviatedTaxInvoices, kCmdRepVatSalesByBrand, kCmdRepVatSalesByItem};
    for (int command : commands) {
        auto* view = open<CRepTaxReportView>(frame, command);
        ASSERT_TRUE(view) << command;
        ASSERT_GT(view->GrandCount(), 0) << command;
        QString lastCell;  // a cell the export must carry
        const CReportModel& model = view->Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (command == kCmdRepCancelledAbbreviatedTaxInvoices && model.rowInfo(row).level == kTaxInvoiceLevel &&
                !model.rowInfo(row).free)
                lastCell = model.cell(row, kTaxColDocNo).toString();
            else if (command != kCmdRepCancelledAbbreviatedTaxInvoices && !model.rowInfo(row).summary &&
                     !model.rowInfo(row).free)
                lastCell = model.cell(row, 0).toString();
        }
        ASSERT_FALSE(lastCell.isEmpty()) << command;
        for (const char* name : {"report.pdf", "report.csv"}) {
            const QString path = folder.filePath(QString::number(command) + QLatin1String(name));
            UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) {
                return path;
            };
            EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            const QByteArray bytes = file.readAll();
            if (path.endsWith(".pdf"))
                EXPECT_TRUE(bytes.startsWith("%PDF")) << command;
            else
                EXPECT_TRUE(QString::fromUtf8(bytes).contains(lastCell)) << command << " " << lastCell.toStdString();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The document-number look-up of the abbreviated reports lists the bills each report can
// show (the cancelled report the cancelled ones) and hands back the chosen bill's number;
// with none to list it says so and leaves the edit as it was.
TEST_P(TaxReportsScreenTest, DocumentLookupListsTheBillsTheReportShows)
{
    const QString none = app.GetText("MESS_POSFRM1_03");
    const QString listed = "SELECT COUNT(*) FROM KXArInvoice WHERE PosStatus = 1 AND IsCancel = ?";
    CRepTaxSubInvoiceCancelDlg cancelledDialog;
    cancelledDialog.OnInitDialog();
    int rows = -1;
    CExZList::SetChooser([&](const CExZList& list) {
        rows = list.RowCount();
        return 0;
    });
    if (number(listed, {1}) == 0) {
        cancelledDialog.OnBrowse(kTaxRangeDocNo, false);
        EXPECT_EQ(messages, QStringList{none});
        EXPECT_EQ(rows, -1);
        EXPECT_TRUE(cancelledDialog.FromEdit(kTaxRangeDocNo)->GetData().isEmpty());
        messages.clear();
    }
    ASSERT_EQ(
        app.MainDataSource.Execute("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo IN (SELECT DocNo FROM KXArInvoice"
                                   " WHERE PosStatus = 1 AND IsCancel = 0 ORDER BY DocNo DESC LIMIT 2)",
                                   QVariantList{}),
        2);
    CZRowset firstCancelled(&app.MainDataSource);
    ASSERT_TRUE(firstCancelled.Open(
        "SELECT DocNo FROM KXArInvoice WHERE PosStatus = 1 AND IsCancel = 1 ORDER BY DocDate, DocNo"));
    cancelledDialog.OnBrowse(kTaxRangeDocNo, true);
    EXPECT_EQ(rows, int(number(listed, {1})));
    EXPECT_EQ(cancelledDialog.ToEdit(kTaxRangeDocNo)->GetData(), firstCancelled.GetFieldValue(1));

    CRepTaxSubInvoiceDlg dialog;
    dialog.OnInitDialog();
    dialog.OnBrowse(kTaxRangeDocNo, false);
    EXPECT_EQ(rows, int(number(listed, {0})));
    EXPECT_FALSE(dialog.FromEdit(kTaxRangeDocNo)->GetData().isEmpty());
    CExZList::SetChooser({});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxReportsScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
