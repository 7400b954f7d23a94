// The item-sales summaries on the sample company, each opened from its menu command in the
// main window: every item row against an independent query of the sale lines, the
// refusal of a date that cannot be read, and the output to PDF and CSV with page
// summaries that add up to the grand total.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "app/main_frame.h"
#include "app/sample/sample_report_extras.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_options.h"
#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"
#include "platform/preview/report_dialogs.h"
#include "platform/report/report_export.h"
#include "platform/ui/merge_edit.h"
#include "reports/sales/core/item_sales_summary.h"
#include "reports/sales/screens/rep_sum_view.h"
#include "reports/screens/rep_range_dialog.h"
#include "support/pdf_text.h"
#include "support/report_screen_fixture.h"

namespace {

using Key = ItemSalesSummaryKey;

// One item row: key, item and unit, then quantity, amount, discount and tax in satang.
QString itemRow(const QString& key, const QString& item, const QString& unit, qint64 qty, qint64 amount,
                qint64 discount, qint64 tax)
{
    return QStringList{key.toUpper(),        item.toUpper(),          unit.toUpper(),
                       QString::number(qty), QString::number(amount), QString::number(discount),
                       QString::number(tax)}
        .join(u'|');
}

struct Member {
    Key key;
    int command;
    const char* viewClass;
    const char* keyColumn;  // "" the item report
};

// clang-format off
const Member kMembers[] = {
    {Key::Customer, kCmdRepSalesSummaryByCustomer, "CRepSumByArView", "ArCode"},
    {Key::CustomerType, kCmdRepSalesSummaryByCustomerType, "CRepSumByArTypeView", "CustTypeCode"},
    {Key::Brand, kCmdRepSalesSummaryByBrand, "CRepSumByBrandView", "BrandCode"},
    {Key::Cashier, kCmdRepSalesSummaryByCashier, "CRepSumCashierView", "CashierCode"},
    {Key::Date, kCmdRepSalesSummaryByDate, "CRepSumByDateView", "DocDate"},
    {Key::Department, kCmdRepSalesSummaryByDepartment, "CRepSumByDepartView", "DepartCode"},
    {Key::ItemGroup, kCmdRepSalesSummaryByItemGroup, "CRepSumByGroupView", "GroupCode"},
    {Key::Item, kCmdRepSalesSummaryByItem, "CRepSumByItemView", ""},
    {Key::Salesperson, kCmdRepSalesSummaryBySalesman, "CRepSumSaleView", "SaleCode"},
};
// clang-format on

class ItemSalesSummaryScreenTest : public testsupport::ReportScreenTest {
protected:
    ItemSalesSummaryScreenTest() : ReportScreenTest(0) {}

    // Opens the report from its menu command; fill sets the dialog's edits before Start,
    // after looks at the dialog once Start was clicked.
    using DialogStep = std::function<void(CRepRangeDialog&)>;
    CRepSumView* openReport(CMainFrame& frame, Key key, const DialogStep& fill = {}, const DialogStep& after = {})
    {
        int command = 0;
        for (const Member& member : kMembers)
            if (member.key == key)
                command = member.command;
        // With a look after Start, the dialog is closed rather than started twice.
        return ReportScreenTest::openReport<CRepSumView, CRepRangeDialog>(
            frame, command, [fill, after](CRepRangeDialog& dialog) {
                if (fill)
                    fill(dialog);
                if (!after)
                    return true;
                dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
                after(dialog);
                return false;
            });
    }

    // The item rows of the report under their key, and its grand total's sums.
    static QStringList reportRows(const CReportModel& model, bool grouped, QString* grandTotal)
    {
        QStringList rows;
        QString key;
        const int detailLevel = grouped ? 1 : 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const ReportRowInfo info = model.rowInfo(row);
            if (info.free)
                continue;
            if (grouped && info.level == 0) {
                key = model.cell(row, 0).toString();
                continue;
            }
            const auto sums = [&] {
                return itemRow(key, model.cell(row, kSumColItemCode).toString(),
                               model.cell(row, kSumColUnit).toString(), satang(model.cell(row, kSumColQty)),
                               satang(model.cell(row, kSumColAmount)), satang(model.cell(row, kSumColDiscount)),
                               satang(model.cell(row, kSumColTax)));
            };
            if (info.level == detailLevel && !info.summary)
                rows << sums();
            else if (info.summary && model.cell(row, 2).toString().startsWith(AppText("SUM_TOTAL") + u' '))
                *grandTotal = sums().section(u'|', 3);
        }
        return rows;
    }

    // The same rows from the sale lines, grouped by the test's own query.
    QStringList expectedRows(const QString& keyColumn, QString* grandTotal)
    {
        const QString key = keyColumn.isEmpty() ? QString() : keyColumn + u',';
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(QStringLiteral("SELECT %1 ItemCode, UnitCode, SUM(Qty), SUM(Amount), SUM(DiscountAmount),"
                                             " SUM(Amount - NetAmount) FROM KXARInvoiceSub WHERE TransState = 0"
                                             " AND IsCancel = 0 AND PosStatus > 0 GROUP BY %1 ItemCode, UnitCode")
                                  .arg(key)));
        const int first = keyColumn.isEmpty() ? 0 : 1;
        QStringList expected;
        qint64 totals[4] = {};
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
            qint64 sums[4];
            for (int i = 0; i < 4; ++i) {
                sums[i] = std::llround(rows.value(first + 2 + i).toDouble() * 100);
                totals[i] += sums[i];
            }
            expected << itemRow(first ? rows.GetFieldValue(1) : QString(), rows.GetFieldValue(first + 1),
                                rows.GetFieldValue(first + 2), sums[0], sums[1], sums[2], sums[3]);
        }
        *grandTotal = QStringList{QString::number(totals[0]), QString::number(totals[1]), QString::number(totals[2]),
                                  QString::number(totals[3])}
                          .join(u'|');
        return expected;
    }
};

// Every item row of the nine reports is the independent query's sums for its key, item
// and unit, and the grand total theirs; lines that are cancelled or voided never count.
// Each dialog shows its example picture.
TEST_P(ItemSalesSummaryScreenTest, EveryItemRowIsTheSumOfItsLiveSaleLines)
{
    // Lines the reports must leave out, copied from a live one.
    for (const auto& [docNo, column] : {std::pair{"XCANCEL", "IsCancel"}, std::pair{"XVOID", "TransState"}}) {
        ASSERT_EQ(app.MainDataSource.Execute(
                      QStringLiteral("INSERT INTO KXARInvoiceSub (DocNo, LineNumber, DocDate, ItemCode, UnitCode, Qty,"
                                     " Amount, NetAmount, DiscountAmount, ArCode, CashierCode, PosStatus, %1)"
                                     " SELECT ?, LineNumber, DocDate, ItemCode, UnitCode, 500, 5000, 4000, 1,"
                                     " ArCode, CashierCode, 1, 1 FROM KXARInvoiceSub WHERE RowOrder ="
                                     " (SELECT MIN(RowOrder) FROM KXARInvoiceSub WHERE IsCancel = 0)")
                          .arg(column),
                      {QString(docNo)}),
                  1)
            << app.MainDataSource.lastError().toStdString();
    }
    CMainFrame frame(views);
    frame.show();
    for (const Member& member : kMembers) {
        SCOPED_TRACE(member.viewClass);
        bool pictureShown = false;
        CRepSumView* view = openReport(frame, member.key, [&](CRepRangeDialog& dialog) {
            pictureShown = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
        });
        ASSERT_TRUE(view);
        EXPECT_STREQ(view->metaObject()->className(), member.viewClass);
        EXPECT_TRUE(pictureShown);  // the example the program ships
        QString reportTotal;
        QString expectedTotal;
        QStringList shown = reportRows(view->Model(), *member.keyColumn != '\0', &reportTotal);
        QStringList expected = expectedRows(QLatin1String(member.keyColumn), &expectedTotal);
        ASSERT_GT(expected.size(), 5);
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(reportTotal, expectedTotal);
        EXPECT_EQ(view->GrandCount(), int(expected.size()));
        frame.workspace()->closeAllSubWindows();
    }
    EXPECT_EQ(dialogsRun, 9);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A date that cannot be read is refused with a message and the focus on its edit: the
// dialog stays open and no report runs.
TEST_P(ItemSalesSummaryScreenTest, AnUnreadableDateIsRefusedOnItsEdit)
{
    CMainFrame frame(views);
    frame.show();
    bool stillOpen = false;
    QString focused;  // where the focus stands after Start: "to date" when on the to date edit
    CRepSumView* view = openReport(
        frame, Key::Brand,
        [](CRepRangeDialog& dialog) {
            dialog.FromEdit(0)->SetData("01/12/2569");
            dialog.ToEdit(0)->SetData("31/13/2569");
        },
        [&](CRepRangeDialog& dialog) {
            QWidget* focus = dialog.focusWidget();
            CKMergeEdit* toDate = dialog.ToEdit(0);
            focused = focus == nullptr ? "none"
                      : focus == toDate || toDate->isAncestorOf(focus)
                          ? "to date"
                          : focus->metaObject()->className() + QString(" ") + focus->objectName();
            stillOpen = dialog.isVisible();
        });
    ASSERT_TRUE(view);
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(messages, QStringList{AppText("MSG_REPORT_DATE_UNREADABLE") + ": 31/13/2569"});
    EXPECT_EQ(focused, "to date");
    EXPECT_EQ(view->Model().rowCount(), 0);
    EXPECT_TRUE(view->ReportStatement().isEmpty());
}

// A quantity or amount that is no number, or more than an amount column holds, is
// refused with a message naming its edit, the focus on it: the dialog stays open and no
// report runs on a bound the user never wrote.
TEST_P(ItemSalesSummaryScreenTest, ANumberThatCannotBeReadIsRefusedOnItsEdit)
{
    // The brand report's ranges: dates, brands, quantities (2), items, amounts (4), cashiers.
    const struct {
        int range;
        bool to;
        const char* typed;
        const char* why;
    } cases[] = {
        {2, false, "nan", "MSG_NOT_A_NUMBER"},
        {2, true, "inf", "MSG_NOT_A_NUMBER"},
        {4, false, "0x10", "MSG_NOT_A_NUMBER"},
        {4, true, "100,000,000,000,000", "MSG_NUMBER_TOO_LARGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        CMainFrame frame(views);
        frame.show();
        bool stillOpen = false;
        bool focused = false;
        QString label;
        CRepSumView* view = openReport(
            frame, Key::Brand,
            [&](CRepRangeDialog& dialog) {
                dialog.FromEdit(c.range)->SetData("1");
                (c.to ? dialog.ToEdit(c.range) : dialog.FromEdit(c.range))->SetData(c.typed);
            },
            [&](CRepRangeDialog& dialog) {
                CKMergeEdit* edit = c.to ? dialog.ToEdit(c.range) : dialog.FromEdit(c.range);
                QWidget* focus = dialog.focusWidget();
                focused = focus != nullptr && (focus == edit || edit->isAncestorOf(focus));
                stillOpen = dialog.isVisible();
                label = dialog.findChild<QLabel*>(QString(c.to ? "ToLabel%1" : "FromLabel%1").arg(c.range))->text();
            });
        ASSERT_TRUE(view);
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(focused);
        EXPECT_FALSE(label.isEmpty());
        QString why = AppText(c.why).arg(QString::fromLatin1(c.typed));
        if (why.contains(QLatin1String("%2")))  // the largest figure an amount takes
            why = why.arg(QStringLiteral("9,999,999,999,999.99"));
        EXPECT_EQ(messages, QStringList{AppText("MSG_FIELD_NUMBER_REFUSED").arg(label, why)});
        EXPECT_TRUE(view->ReportStatement().isEmpty());
    }
}

// The report by date over the sample's weeks runs to several pages: their summaries add up
// to the grand total; the PDF holds the Thai title and the grand total; the CSV's grand
// total row reads back as the report's.
TEST_P(ItemSalesSummaryScreenTest, PagesAddUpAndTheExportsHoldTheGrandTotal)
{
    CMainFrame frame(views);
    frame.show();
    // From the day after the tax and profit reports' sample day, whose bills are not this
    // test's: the weeks as they were.
    CRepSumView* view = openReport(frame, Key::Date, [](CRepRangeDialog& dialog) {
        dialog.FromEdit(0)->SetDate(SampleReportExtrasDay().addDays(1));
        dialog.ToEdit(0)->SetDate(QDate(2026, 12, 31));
    });
    ASSERT_TRUE(view);
    const CReportModel& model = view->Model();
    ASSERT_GT(view->GetPageCount(), 1);
    const QString pageText = AppText("SUM_LIST_PAGE") + u' ';
    const QString grandText = AppText("SUM_TOTAL") + u' ';
    qint64 pages[4] = {};
    qint64 grand[4] = {};
    QString grandAmount;
    int pageRows = 0;
    const int numbers[4] = {kSumColTax, kSumColQty, kSumColDiscount, kSumColAmount};
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.cell(row, 2).toString();
        const bool page = text.startsWith(pageText);
        if (!page && !text.startsWith(grandText))
            continue;
        pageRows += page;
        for (int i = 0; i < 4; ++i)
            (page ? pages : grand)[i] += satang(model.cell(row, numbers[i]));
        if (!page)
            grandAmount = model.cell(row, kSumColAmount).toString();
    }
    EXPECT_EQ(pageRows, view->GetPageCount());
    ASSERT_FALSE(grandAmount.isEmpty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages[i], grand[i]) << i;

    QTemporaryDir folder;
    const QString pdf = folder.filePath("summary.pdf");
    const QString csv = folder.filePath("summary.csv");
    for (const QString& path : {pdf, csv}) {
        UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
    }
    const QStringList texts = PdfPageTexts(pdf);
    ASSERT_EQ(texts.size(), view->GetPageCount());
    EXPECT_TRUE(PdfComparable(texts.first())
                    .contains(PdfComparable(ReportTitleText(ItemSalesSummaryViewFrame(Key::Date).title))));
    EXPECT_TRUE(PdfComparable(texts.last()).contains(PdfComparable(grandAmount)));

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList grandFields;
    for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n")) {
        const QStringList fields = csvFields(line);
        if (fields.value(2).startsWith(grandText))
            grandFields = fields;
    }
    ASSERT_FALSE(grandFields.isEmpty());
    EXPECT_EQ(satang(grandFields.value(kSumColAmount)), grand[3]);
    EXPECT_EQ(satang(grandFields.value(kSumColQty)), grand[1]);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A user without "Can print reports" neither prints nor exports a report: Print and Export
// are disabled, reached anyway (their keys, Ctrl+P) they say why and write nothing, and the
// preview offers no print of its own. With the option the same steps print and write, and
// Export offers a file named after the report.
TEST_P(ItemSalesSummaryScreenTest, WithoutCanPrintReportsNothingIsPrintedOrExported)
{
    // The refusal in the user's language, as the program hands the report engine its texts.
    SetUiTextLookup([this](const QString& key) { return app.GetText(key); });
    for (const bool may : {true, false}) {
        SCOPED_TRACE(may);
        app.UserOptionFlags[kOptionPrintReports - 1] = may ? 1 : 0;
        CMainFrame frame(views);
        frame.show();
        CRepSumView* view = openReport(frame, Key::Date, [](CRepRangeDialog& dialog) {
            dialog.FromEdit(0)->SetDate(SampleReportExtrasDay().addDays(1));
            dialog.ToEdit(0)->SetDate(QDate(2026, 12, 31));
        });
        ASSERT_TRUE(view);
        EXPECT_EQ(view->IsCommandEnabled(kCmdPrint), may);
        EXPECT_EQ(view->IsCommandEnabled(kCmdExportData), may);
        EXPECT_TRUE(view->IsCommandEnabled(kCmdFilePrintPreview));

        int printDialogs = 0;
        std::optional<bool> previewMayPrint;
        ReportDialogSet dialogs = ReportDialogs();
        dialogs.printDialog = [&](QWidget*, QPrinter&) {
            ++printDialogs;
            return false;
        };
        dialogs.preview = [&](QWidget*, QPrinter&, const std::function<void(QPrinter*)>&, bool mayPrint) {
            previewMayPrint = mayPrint;
        };
        InstallReportDialogs(dialogs);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("summary.pdf");
        QString offered;
        UiServices().saveFileName = [pdf, &offered](QWidget*, const QString&, const QString& path, const QString&) {
            offered = path;
            return pdf;
        };
        messages.clear();
        for (const int command : {kCmdExportData, kCmdPrint, kCmdFilePrintPreview})
            frame.RouteToActiveChild(command);
        // What the disabled buttons would not reach, called directly.
        view->OnRepExportData();
        view->OnMyPrint();
        view->OnFilePrint();
        ResetReportDialogs();

        EXPECT_EQ(QFile::exists(pdf), may);
        EXPECT_EQ(printDialogs, may ? 3 : 0);
        EXPECT_EQ(previewMayPrint, std::optional<bool>(may));
        EXPECT_EQ(messages, may ? QStringList{} : QStringList(5, AppText("REPORT_PRINT_NOT_ALLOWED")));
        if (may) {
            ASSERT_FALSE(view->GetReportTitle().isEmpty());
            EXPECT_EQ(QFileInfo(offered).fileName(), view->GetReportTitle() + ".pdf");
        }
        frame.CloseAllChildren();
    }
    SetUiTextLookup({});
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemSalesSummaryScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
