// The cashiers' daily collection on the sample company, opened from its menu command in
// the main window: its totals against the sale tables, paging and export, and the click
// on a bill number that shows the bill on a sale screen that only reads.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_frame.h"
#include "framework/core/command_ids.h"
#include "platform/core/ui_services.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/pos_frm1.h"
#include "reports/cashier/core/cashier_daily_collection.h"
#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"
#include "reports/cashier/screens/rep_cashier_by_date_view.h"
#include "support/report_screen_fixture.h"

namespace {

// A group's count and its eight sums, as the report and the test's own query give them.
QString groupLine(qint64 count, const std::array<qint64, 8>& sums)
{
    QStringList parts{QString::number(count)};
    for (qint64 sum : sums)
        parts << QString::number(sum);
    return parts.join(u' ');
}

class CashierCollectionScreenTest : public testsupport::ReportScreenTest {
protected:
    // Opens the report from its menu command; fill sets the dialog's fields before Start.
    CRepCashierByDateView* openReport(CMainFrame& frame, const std::function<void(CRepCashierByDateDlg&)>& fill)
    {
        return ReportScreenTest::openReport<CRepCashierByDateView, CRepCashierByDateDlg>(
            frame, kCmdRepCashierDailyCollection, fill);
    }

    // The group sums of the report's subtotals (inside the walk and the last one).
    static QStringList reportGroups(const CReportModel& model, const QString& sumText)
    {
        QStringList groups;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!model.rowInfo(row).summary || model.rowInfo(row).level != kCollectionBillLevel)
                continue;
            QString text = model.cell(row, 1).toString();
            if (text.isEmpty())
                text = model.cell(row, 2).toString();
            if (!text.startsWith(sumText + u' '))
                continue;
            std::array<qint64, 8> sums{};
            for (int c = 0; c < 8; ++c)
                sums[size_t(c)] = satang(model.cell(row, 3 + c));
            groups << groupLine(text.section(u' ', -2, -2).toLongLong(), sums);
        }
        return groups;
    }
};

// Every cashier's day and the grand total equal what a query of the bills sums.
TEST_P(CashierCollectionScreenTest, TotalsEqualTheSumsOfTheSavedBills)
{
    CMainFrame frame(views);
    frame.show();
    CRepCashierByDateView* view = openReport(frame, [](CRepCashierByDateDlg&) {});
    ASSERT_TRUE(view);
    ASSERT_EQ(dialogsRun, 1);

    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(
        sums.Open("SELECT COUNT(*), SUM(NetDebtAmount), SUM(SumCashAmount + ChangeAmount), SUM(ChangeAmount),"
                  " SUM(SumCashAmount), SUM(SumCreditAmount + ChargeAmount), SUM(ChargeAmount), SUM(CoupongAmount),"
                  " SUM(SumCashAmount + SumCreditAmount + ChargeAmount + CoupongAmount)"
                  " FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus > 0 GROUP BY DocDate, CashierCode"
                  " ORDER BY DocDate, CashierCode"));
    QStringList expected;
    std::array<qint64, 8> grand{};
    qint64 grandCount = 0;
    for (bool more = !sums.IsEOF(); more; more = sums.FetchRow()) {
        std::array<qint64, 8> group{};
        for (int c = 0; c < 8; ++c) {
            group[size_t(c)] = std::llround(sums.value(c + 1).toDouble() * 100);
            grand[size_t(c)] += group[size_t(c)];
        }
        grandCount += sums.value(0).toLongLong();
        expected << groupLine(sums.value(0).toLongLong(), group);
    }
    ASSERT_GT(expected.size(), 3);
    const CReportModel& model = view->Model();
    EXPECT_EQ(reportGroups(model, app.GetText("SUM")), expected);
    EXPECT_EQ(reportGroups(model, app.GetText("SUM_TOTAL")), QStringList{groupLine(grandCount, grand)});
    EXPECT_EQ(view->GrandCount(), grandCount);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// From the menu: dates and a cashier picked, pages turned, exported to PDF and CSV, and
// the conditions at the end as the dialog showed them.
TEST_P(CashierCollectionScreenTest, RoadTestFromTheMenuToTheExports)
{
    const QString cashier = [&] {
        CZRowset rows(&app.MainDataSource);
        rows.Open(
            "SELECT CashierCode, COUNT(*) FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus > 0"
            " GROUP BY CashierCode ORDER BY COUNT(*) DESC");
        return rows.GetFieldValue(1);
    }();
    ASSERT_FALSE(cashier.isEmpty());
    const QDate first(2026, 11, 16);
    const QDate last(2026, 12, 13);
    CMainFrame frame(views);
    frame.show();
    QString chosen;
    bool pictureShown = false;
    CRepCashierByDateView* view = openReport(frame, [&](CRepCashierByDateDlg& dialog) {
        pictureShown = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
        dialog.FromEdit(kRangeDate)->SetDate(first);
        dialog.ToEdit(kRangeDate)->SetDate(last);
        dialog.FromEdit(kRangeCashier)->SetComboData(cashier);
        chosen = dialog.FromEdit(kRangeCashier)->GetComboData();
    });
    ASSERT_TRUE(view);
    ASSERT_EQ(chosen, cashier);
    EXPECT_TRUE(pictureShown);  // the example the program ships
    const double bills = number(
        "SELECT COUNT(*) FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus > 0"
        " AND CashierCode = ? AND DocDate BETWEEN ? AND ?",
        {cashier, first, last});
    ASSERT_GT(bills, 0);
    EXPECT_EQ(view->GrandCount(), int(bills));
    ASSERT_EQ(view->ConditionLines().size(), 2);
    EXPECT_TRUE(view->ConditionLines()[1].endsWith(cashier));

    ASSERT_GT(view->GetPageCount(), 1);
    EXPECT_EQ(view->GetCurrentPage(), 1);
    EXPECT_TRUE(frame.RouteToActiveChild(kCmdNextPage));
    EXPECT_EQ(view->GetCurrentPage(), 2);
    EXPECT_TRUE(frame.RouteToActiveChild(kCmdPreviousPage));
    EXPECT_EQ(view->GetCurrentPage(), 1);

    QTemporaryDir folder;
    for (const char* name : {"collection.pdf", "collection.csv"}) {
        const QString path = folder.filePath(QLatin1String(name));
        UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        if (path.endsWith(".pdf"))
            EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
        else
            EXPECT_TRUE(QString::fromUtf8(bytes).contains(view->ConditionLines()[1])) << name;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A click on a bill number shows that bill on a sale screen that only reads: no shift is
// opened, none of the sale command's checks runs (this workstation is no till), nothing is
// sold there; a second click goes to the same screen, and a filter no form takes is dropped.
TEST_P(CashierCollectionScreenTest, ABillNumberOpensTheBillOnAReadingSaleScreen)
{
    CMainFrame frame(views);
    frame.show();
    CRepCashierByDateView* view = openReport(frame, [](CRepCashierByDateDlg&) {});
    ASSERT_TRUE(view);
    QStringList billNos;
    const CReportModel& model = view->Model();
    for (int row = 0; row < model.rowCount() && billNos.size() < 2; ++row)
        if (model.isLink(row, kColDocNo))
            billNos << model.cell(row, kColDocNo).toString();
    ASSERT_EQ(billNos.size(), 2);
    const double shifts = number("SELECT COUNT(*) FROM TRMCashierShift");
    const double invoices = number("SELECT COUNT(*) FROM KXArInvoice");

    view->OnCallTrans(kColShiftCode, kCollectionBillLevel, "01");  // not a link: nothing opens
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);

    view->OnCallTrans(kColDocNo, kCollectionBillLevel, billNos[0]);
    QApplication::processEvents();
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->IsReadingOnly());
    EXPECT_EQ(screen->BillNoEdit()->GetData(), billNos[0]);
    EXPECT_FALSE(screen->IsBillOpen());
    EXPECT_GT(screen->Session().Sale().bill().count(), 0);
    EXPECT_FALSE(app.DrillDownRecord);

    screen->onCommand(kCmdRecNew);  // no new bill on a reading screen
    auto* commandLine = screen->CommandEdit()->findChild<QLineEdit*>();
    QTest::keyClicks(commandLine, "p01001");
    QTest::keyClick(commandLine, Qt::Key_Return);
    EXPECT_FALSE(screen->IsBillOpen());
    EXPECT_EQ(screen->BillNoEdit()->GetData(), billNos[0]);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TRMCashierShift"), shifts);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice"), invoices);

    view->OnCallTrans(kColDocNo, kCollectionBillLevel, billNos[1]);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 2);
    EXPECT_EQ(screen->BillNoEdit()->GetData(), billNos[1]);

    // A drill-down the opened view does not take waits for no later form.
    app.DrillDownRecord = CDrillDownRecord{"DocNo", billNos[0]};
    frame.OnCommand(kCmdRepCashierDailyCollection);
    EXPECT_FALSE(app.DrillDownRecord);

    // Closing the reading screen asks nothing about the shift.
    messages.clear();
    frame.workspace()->subWindowList().last()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierCollectionScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
