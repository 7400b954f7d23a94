// The held bills, goods received, return coupons and price comparison on the sample
// company: each opened as the user opens it (the goods received, which no command opens,
// made directly), its totals against queries of its own, the dialogs' lists and checks,
// and the exports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "app/sample/sample_company.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/cn_coupon_report.h"
#include "reports/cashier/core/compare_price.h"
#include "reports/cashier/core/held_bill_report.h"
#include "reports/cashier/core/stock_in_report.h"
#include "reports/cashier/screens/rep_cn_coupon_dlg.h"
#include "reports/cashier/screens/rep_cn_coupon_view.h"
#include "reports/cashier/screens/rep_compare_price_dlg.h"
#include "reports/cashier/screens/rep_compare_price_view.h"
#include "reports/cashier/screens/rep_hold_bill_dlg.h"
#include "reports/cashier/screens/rep_hold_bill_view.h"
#include "reports/cashier/screens/rep_stk_in_dlg.h"
#include "reports/cashier/screens/rep_stk_in_view.h"
#include "support/company_fixture.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"

namespace {

qint64 satang(QStringView cell)
{
    QString plain = cell.toString().remove(u',');
    const bool negative = plain.startsWith(u'(');
    plain.remove(u'(').remove(u')');
    const qint64 value = std::llround(plain.toDouble() * 100);
    return negative ? -value : value;
}

class StockReportsScreenTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        RegisterAllScreens(views);
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        QString why;
        ASSERT_TRUE(LoadSampleCompany(app.MainDataSource, kSampleCompanyFolder, &why)) << why.toStdString();
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
        app.LanguageIndex = 1;
        app.UserCode = QStringLiteral("SA");
        app.ResetUserOptions();  // every option, as the program starts
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); };
        UiServices().screenGeometry = [] { return QRect(0, 0, 1280, 1024); };
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
    void TearDown() override
    {
        CExZList::SetChooser({});
        SetMessageRecorder({});
        ResetUiServices();
    }

    QVariantList numbers(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        QVariantList out;
        if (rows.Open(sql, values) && !rows.IsEOF())
            for (int c = 0; c < rows.GetColumnCount(); ++c)
                out << rows.value(c);
        return out;
    }

    // Answers the view's dialog: fill sets its fields, then Start.
    template <typename Dialog>
    void answerDialog(CRepGroupedView& view, std::function<void(Dialog&)> fill)
    {
        view.SetDialogRunner([this, fill](CMyBaseReportDialog& shown) {
            auto& dialog = dynamic_cast<Dialog&>(shown);
            dialog.show();
            fill(dialog);
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            ++dialogsRun;
            return dialog.result();
        });
    }

    // Opens a report from its menu command; its dialog answered by fill.
    template <typename View, typename Dialog>
    View* openReport(CMainFrame& frame, int command, std::function<void(Dialog&)> fill)
    {
        frame.OnCommand(command);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        auto* view = child ? qobject_cast<View*>(child->widget()) : nullptr;
        if (!view)
            return nullptr;
        answerDialog<Dialog>(*view, fill);
        QApplication::processEvents();
        frame.workspace()->setActiveSubWindow(child);
        return view;
    }

    // The summary rows of the report whose label (in column) starts with the key's text.
    static QList<int> summaryRows(const CReportModel& model, int column, const QString& label)
    {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.rowInfo(row).summary && model.cell(row, column).toString().startsWith(label))
                rows << row;
        return rows;
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CViewRegistry views;
    QStringList messages;
    int dialogsRun = 0;
};

// The held bills from the menu: every held bill, the closing total their net amounts'
// sum; the example picture shown.
TEST_P(StockReportsScreenTest, HeldBillsTotalTheirNetAmounts)
{
    CMainFrame frame(views);
    frame.show();
    bool pictureShown = false;
    auto* view = openReport<CRepHoldBillView, CRepHoldBillDlg>(frame, kCmdRepHeldBills, [&](CRepHoldBillDlg& dialog) {
        pictureShown = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
    });
    ASSERT_TRUE(view);
    ASSERT_EQ(dialogsRun, 1);
    EXPECT_TRUE(pictureShown);
    const QVariantList expected = numbers("SELECT COUNT(*), SUM(NetDebtAmount) FROM TRMHoldingBill");
    ASSERT_GT(expected.value(0).toInt(), 0);
    EXPECT_EQ(view->GrandCount(), expected.value(0).toInt());
    const QList<int> totals = summaryRows(view->Model(), kHoldColArName, app.GetText("SUM_TOTAL"));
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(satang(view->Model().cell(totals[0], kHoldColAmount)), std::llround(expected.value(1).toDouble() * 100));
    EXPECT_EQ(view->Frame().orientation, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A date that cannot be read is refused with a message, the dialog stays open and no
// report runs.
TEST_P(StockReportsScreenTest, AnUnreadableDateIsRefused)
{
    CMainFrame frame(views);
    frame.show();
    int result = -1;
    auto* view = openReport<CRepHoldBillView, CRepHoldBillDlg>(frame, kCmdRepHeldBills, [&](CRepHoldBillDlg& dialog) {
        dialog.FromEdit(kHoldRangeDate)->SetData(QStringLiteral("3x/13/2569"));
        dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
        result = dialog.isVisible() ? 1 : 0;
        dialog.reject();
    });
    ASSERT_TRUE(view);
    EXPECT_EQ(result, 1);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().startsWith(app.GetText("MSG_REPORT_DATE_UNREADABLE")));
}

// The goods received, made directly: its lines are the lines of the documents that are
// not cancelled, its closing total their quantities and costs.
TEST_P(StockReportsScreenTest, GoodsReceivedTotalTheirLines)
{
    CRepStkInView view;
    answerDialog<CRepStkInDlg>(view, [](CRepStkInDlg&) {});
    view.resize(1200, 900);
    view.OnReFilter();
    ASSERT_EQ(dialogsRun, 1);
    const QVariantList expected = numbers(
        "SELECT COUNT(*), SUM(l.Qty), SUM(l.SumOfCost) FROM KXStkTransfSub l JOIN KXStkTransfer h"
        " ON h.DocNo = l.DocNo WHERE h.IsCancel = 0 AND l.IsCancel = 0");
    ASSERT_GT(expected.value(0).toInt(), 0);
    EXPECT_EQ(view.GrandCount(), expected.value(0).toInt());
    const QList<int> totals = summaryRows(view.Model(), kStockInColItemName, app.GetText("SUM_TOTAL"));
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(satang(view.Model().cell(totals[0], kStockInColQty)), std::llround(expected.value(1).toDouble() * 100));
    EXPECT_EQ(satang(view.Model().cell(totals[0], kStockInColCost)), std::llround(expected.value(2).toDouble() * 100));
    // Every line names its item from the barcode master.
    for (int row = 0; row < view.Model().rowCount(); ++row)
        if (view.Model().rowInfo(row).level == kStockInLineLevel && !view.Model().rowInfo(row).summary)
            EXPECT_FALSE(view.Model().cell(row, kStockInColItemName).toString().isEmpty()) << row;
}

// The document look-ups: a chosen document's number goes into the edit whose button was
// pressed; with no documents, each look-up says so in its own words.
TEST_P(StockReportsScreenTest, DocumentLookupsFillTheirEditOrSayThereIsNone)
{
    const QString first = numbers("SELECT DocNo FROM KXStkTransfer ORDER BY DocDate, DocNo").value(0).toString();
    ASSERT_FALSE(first.isEmpty());
    int listed = 0;
    CExZList::SetChooser([&listed](const CExZList& list) {
        listed = list.RowCount();
        return 0;
    });
    CRepStkInDlg dialog;
    dialog.OnInitDialog();
    dialog.OnBrowse(kStockInRangeDocNo, true);
    EXPECT_EQ(dialog.ToEdit(kStockInRangeDocNo)->GetData(), first);
    EXPECT_TRUE(dialog.FromEdit(kStockInRangeDocNo)->GetData().isEmpty());
    EXPECT_EQ(listed, numbers("SELECT COUNT(*) FROM KXStkTransfer").value(0).toInt());  // cancelled ones too

    ASSERT_GE(app.MainDataSource.Execute("DELETE FROM KXStkTransfer"), 0);
    dialog.OnBrowse(kStockInRangeDocNo, false);
    dialog.OnBrowse(kStockInRangeDocNo, true);
    EXPECT_EQ(messages, (QStringList{app.GetText("MESS_POSFRM1_03"), app.GetText("STOCKIN_LOOKUP_EMPTY")}));
}

// The return coupons with every status: only return coupons, and a used one's value used
// is the sum of its receipts, for the sample's coupons spent on one bill and on two.
TEST_P(StockReportsScreenTest, ReturnCouponsUseTheSumOfTheirReceipts)
{
    CMainFrame frame(views);
    frame.show();
    int choices = 0;
    auto* view =
        openReport<CRepCNCouponView, CRepCNCouponDlg>(frame, kCmdRepReturnCoupons, [&](CRepCNCouponDlg& dialog) {
            choices = dialog.StatusEdit()->ComboCount();
            dialog.StatusEdit()->SetComboData(kCouponChoiceAll, kComboByPosition);
        });
    ASSERT_TRUE(view);
    EXPECT_EQ(choices, kCouponChoiceCount);
    const int coupons =
        numbers("SELECT COUNT(*) FROM KXCOUPON WHERE CouponType = ?", {kReturnCouponType}).value(0).toInt();
    ASSERT_GT(coupons, 0);
    EXPECT_EQ(view->GrandCount(), coupons);
    const CReportModel& model = view->Model();
    QMap<int, int> usedCouponsByBills;  // bills a used coupon was spent on -> coupons
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.rowInfo(row).summary)
            continue;
        const QString code = model.cell(row, kCouponColCode).toString();
        const QVariantList stored = numbers(
            "SELECT c.CouponVal, c.CouponStatus, (SELECT SUM(r.CouponVal) FROM KXCOUPONRECEIVE r"
            " WHERE r.CouponCode = c.Code AND r.CouponType = ?), (SELECT COUNT(DISTINCT r.DocNo) FROM"
            " KXCOUPONRECEIVE r WHERE r.CouponCode = c.Code AND r.CouponType = ?) FROM KXCOUPON c WHERE c.Code = ?",
            {kReturnCouponType, kReturnCouponType, code});
        const bool isUsed = stored.value(1).toInt() == kCouponUsed;
        if (isUsed)
            ++usedCouponsByBills[stored.value(3).toInt()];
        const qint64 used = isUsed ? std::llround(stored.value(2).toDouble() * 100) : 0;
        EXPECT_EQ(satang(model.cell(row, kCouponColUsed)), used) << code.toStdString();
        EXPECT_EQ(satang(model.cell(row, kCouponColRemaining)), std::llround(stored.value(0).toDouble() * 100) - used)
            << code.toStdString();
    }
    EXPECT_GT(usedCouponsByBills.value(1), 0);  // the sample spends coupons on one bill
    EXPECT_GT(usedCouponsByBills.value(2), 0);  // and one on two bills
    EXPECT_TRUE(view->ConditionLines().isEmpty() ||
                view->ConditionLines().last().endsWith(app.GetText("CNCOUPON_ALL")));
}

// The price comparison from the menu: one item row per item, its bands those of both
// tables (a band once), then the exports.
TEST_P(StockReportsScreenTest, PriceRowsAreTheBandsOfBothTables)
{
    CMainFrame frame(views);
    frame.show();
    int levels = 0;
    auto* view = openReport<CRepComparePriceView, CRepComparePriceDlg>(
        frame, kCmdRepSalePriceComparison, [&](CRepComparePriceDlg& dialog) {
            levels = dialog.PriceLevelEdit()->ComboCount();
            dialog.PriceLevelEdit()->SetComboData(1, kComboByPosition);
        });
    ASSERT_TRUE(view);
    EXPECT_EQ(levels, kComparePriceLevels);
    const int items = numbers("SELECT COUNT(*) FROM KXItem").value(0).toInt();
    EXPECT_EQ(view->GrandCount(), items);
    // Bands per item, an item without prices counting one empty row.
    const int bandRows = numbers(
                             "SELECT SUM(CASE WHEN b.n IS NULL THEN 1 ELSE b.n END) FROM KXItem i LEFT JOIN"
                             " (SELECT ItemCode, COUNT(*) AS n FROM (SELECT ItemCode, UnitCode, FromQty, ToQty"
                             " FROM KXPRICELIST UNION SELECT ItemCode, UnitCode, FromQty, ToQty FROM TRMPRICELIST)"
                             " bands GROUP BY ItemCode) b ON b.ItemCode = i.Code")
                             .value(0)
                             .toInt();
    int shown = 0;
    qint64 tillSum = 0;
    qint64 officeSum = 0;
    const CReportModel& model = view->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.rowInfo(row).level != kComparePriceLevel || model.rowInfo(row).summary)
            continue;
        ++shown;
        tillSum += satang(model.cell(row, kCompareColTillPrice));
        officeSum += satang(model.cell(row, kCompareColOfficePrice));
    }
    EXPECT_EQ(shown, bandRows);
    // Each table's prices at level 2, a band once per table.
    const auto levelSum = [this](const char* table) {
        return std::llround(numbers(QStringLiteral("SELECT SUM(p) FROM (SELECT DISTINCT ItemCode, UnitCode, FromQty,"
                                                   " ToQty, SalePrice2 AS p FROM %1 WHERE ItemCode IN (SELECT Code"
                                                   " FROM KXItem)) t")
                                        .arg(QLatin1String(table)))
                                .value(0)
                                .toDouble() *
                            100);
    };
    EXPECT_EQ(tillSum, levelSum("TRMPRICELIST"));
    EXPECT_EQ(officeSum, levelSum("KXPRICELIST"));

    QTemporaryDir folder;
    for (const char* name : {"prices.pdf", "prices.csv"}) {
        const QString path = folder.filePath(QLatin1String(name));
        UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        if (path.endsWith(".pdf"))
            EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
        else
            EXPECT_TRUE(QString::fromUtf8(bytes).contains(model.cell(0, 0).toString())) << name;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, StockReportsScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
