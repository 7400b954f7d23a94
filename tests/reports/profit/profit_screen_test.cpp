// The gross-profit and ranking views on the sample company, opened from their menu
// commands (the project and sale-area views by class name): their totals against
// independent queries of the sale lines, the ranking's order, the conditions on every
// run, export to PDF and CSV, and clicks that open nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/main_frame.h"
#include "app/sample/sample_report_extras.h"
#include "framework/core/command_ids.h"
#include "platform/core/ui_services.h"
#include "platform/ui/merge_edit.h"
#include "reports/core/exact_total.h"
#include "reports/profit/screens/rep_profit_dlgs.h"
#include "reports/profit/screens/rep_profit_views.h"
#include "reports/profit/screens/rep_sort_dlgs.h"
#include "reports/profit/screens/rep_sort_views.h"
#include "support/report_screen_fixture.h"

namespace {

// The sample's last week, whose last day's lines carry a project, a sale area and a currency.
const QDate kFirst(2026, 12, 7);
const QDate kLast(2026, 12, 13);
const char* const kKept = " TransState = 0 AND IsCancel = 0 AND PosStatus > 0 AND DocDate BETWEEN ? AND ? ";

class ProfitScreenTest : public testsupport::ReportScreenTest {
protected:
    void SetUp() override
    {
        ReportScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CKMergeEdit::SetCompanyYearType(app.companyConfig.YearType);
    }

    // Runs the view's dialog as the user would: the first week's dates, then Start.
    template <typename Dialog>
    void fillWeek(CRepGroupedView& view, int dateRange, const std::function<void(Dialog&)>& more = {})
    {
        setFiller<Dialog>(&view, [dateRange, more](Dialog& dialog) {
            dialog.FromEdit(dateRange)->SetDate(kFirst);
            dialog.ToEdit(dateRange)->SetDate(kLast);
            if (more)
                more(dialog);
        });
    }

    template <typename View>
    View* openFromMenu(CMainFrame& frame, int command)
    {
        frame.OnCommand(command);
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        return child ? qobject_cast<View*>(child->widget()) : nullptr;
    }

    // The first row at the level that is a total and whose label cell starts with text.
    static int totalRow(const CReportModel& model, int labelColumn, const QString& text)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.rowInfo(row).summary && model.cell(row, labelColumn).startsWith(text))
                return row;
        return -1;
    }

    // The ranking by brand of the week, run from its menu command.
    CRepSortBrandView* rankWeekByBrand(CMainFrame& frame)
    {
        frame.show();
        auto* view = openFromMenu<CRepSortBrandView>(frame, kCmdRepRankingByBrand);
        if (!view)
            return nullptr;
        fillWeek<CRepSortBrandDlg>(*view, 0);
        QApplication::processEvents();
        return dialogsRun == 1 ? view : nullptr;
    }

    // Texts of the free rows.
    static QStringList freeRows(const CReportModel& model)
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.rowInfo(row).free)
                rows << model.cell(row, 0).toString();
        return rows;
    }
};

// The brand report's week: every kept line counted once, its grand net amount, cost and
// profit those of a query of the lines; each brand's header once.
TEST_P(ProfitScreenTest, GrossProfitTotalsEqualTheLinesSums)
{
    CMainFrame frame(views);
    frame.show();
    app.companyConfig.CurrencySymbol = 1;
    auto* view = openFromMenu<CRepProfitBrandCodeView>(frame, kCmdRepProfitByBrand);
    ASSERT_TRUE(view);
    fillWeek<CRepProfitBrandCodeDlg>(*view, 1);
    QApplication::processEvents();
    ASSERT_EQ(dialogsRun, 1);

    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(sums.Open(QStringLiteral("SELECT COUNT(*), SUM(NetAmount), SUM(SumOfCost), COUNT(DISTINCT BrandCode),"
                                         " SUM(CASE WHEN BrandCode IS NULL OR BrandCode = '' THEN 1 ELSE 0 END)"
                                         " FROM KXARInvoiceSub WHERE") +
                              kKept,
                          {kFirst, kLast}));
    const qint64 lines = sums.value(0).toLongLong();
    // The report shows each line's money in satang and adds those up, so a line stored with
    // a fraction of a satang (a till's VAT-exclusive bill) counts as it is shown.
    qint64 net = 0;
    qint64 cost = 0;
    CZRowset each(&app.MainDataSource);
    ASSERT_TRUE(
        each.Open(QStringLiteral("SELECT NetAmount, SumOfCost FROM KXARInvoiceSub WHERE") + kKept, {kFirst, kLast}));
    for (bool more = !each.IsEOF(); more; more = each.FetchRow()) {
        net += ExactTotal::UnitsOf(each.value(0).toDouble(), 2);
        cost += ExactTotal::UnitsOf(each.value(1).toDouble(), 2);
    }
    ASSERT_GT(lines, 10);
    EXPECT_EQ(view->GrandCount(), lines);

    const CReportModel& model = view->Model();
    const int grand = totalRow(model, 3, app.GetText("SUMTOTALDETAIL_WORD"));
    ASSERT_GE(grand, 0);
    EXPECT_TRUE(model.cell(grand, 3).contains(QString::number(lines)));
    EXPECT_EQ(satang(model.cell(grand, 10)), net);
    EXPECT_EQ(satang(model.cell(grand, 11)), cost);
    EXPECT_EQ(satang(model.cell(grand, 12)), net - cost);
    int headers = 0;
    bool symbolShown = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        headers += !info.free && info.level == 0 && info.bold;
        symbolShown |= !info.summary && info.level == 1 && model.cell(row, 9).endsWith(QString::fromUtf8("฿"));
    }
    // The lines without a brand have a group too.
    EXPECT_EQ(headers, sums.value(3).toInt() + (sums.value(4).toInt() > 0 ? 1 : 0));
    EXPECT_TRUE(symbolShown);
    EXPECT_FALSE(model.cell(grand, 10).endsWith(QString::fromUtf8("฿")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The sample's free line (given away at the till: net 0) shows no profit percentage; the
// lines beside it do.
TEST_P(ProfitScreenTest, AFreeLineShowsNoProfitPercentage)
{
    const QDate day = SampleReportExtrasDay();
    const QString kept = QStringLiteral(" FROM KXARInvoiceSub WHERE") + kKept;
    ASSERT_EQ(number("SELECT COUNT(*)" + kept + " AND NetAmount = 0", {day, day}), 1);
    CMainFrame frame(views);
    frame.show();
    auto* view = openFromMenu<CRepProfitBrandCodeView>(frame, kCmdRepProfitByBrand);
    ASSERT_TRUE(view);
    setFiller<CRepProfitBrandCodeDlg>(view, [day](CRepProfitBrandCodeDlg& dialog) {
        dialog.FromEdit(1)->SetDate(day);
        dialog.ToEdit(1)->SetDate(day);
    });
    QApplication::processEvents();
    ASSERT_EQ(dialogsRun, 1);
    const CReportModel& model = view->Model();
    int lines = 0;
    int free = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        if (info.summary || info.free || info.level != 1)
            continue;
        ++lines;
        const bool earnedNothing = satang(model.cell(row, 10)) == 0;
        free += earnedNothing;
        EXPECT_EQ(model.cell(row, 13).isEmpty(), earnedNothing) << row;
    }
    EXPECT_EQ(lines, int(number("SELECT COUNT(*)" + kept, {day, day})));
    EXPECT_EQ(free, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The ranking by brand lists the GROUP BY sums of a query, best amount first within each
// brand; an item sold in two units is listed once per unit.
TEST_P(ProfitScreenTest, RankingRowsAreTheGroupedSumsInTheirOrder)
{
    CMainFrame frame(views);
    CRepSortBrandView* view = rankWeekByBrand(frame);
    ASSERT_TRUE(view);

    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(sums.Open(QStringLiteral("SELECT BrandCode, ItemCode, UnitCode, SUM(Qty), SUM(Amount) - SUM(NetAmount),"
                                         " SUM(Amount) FROM KXARInvoiceSub WHERE") +
                              kKept + QStringLiteral("GROUP BY BrandCode, ItemCode, UnitCode"),
                          {kFirst, kLast}));
    struct Expected {
        QString brand, item, unit;
        qint64 qty, tax, amount;
    };
    std::vector<Expected> expected;
    for (bool more = !sums.IsEOF(); more; more = sums.FetchRow())
        expected.push_back({sums.GetFieldValue(1).toUpper(), sums.GetFieldValue(2).toUpper(),
                            sums.GetFieldValue(3).toUpper(), std::llround(sums.value(3).toDouble() * 100),
                            std::llround(sums.value(4).toDouble() * 100),
                            std::llround(sums.value(5).toDouble() * 100)});
    std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        return std::tie(a.brand, b.amount, a.item, a.unit) < std::tie(b.brand, a.amount, b.item, b.unit);
    });
    QMap<QString, QString> unitNames;
    CZRowset units(&app.MainDataSource);
    ASSERT_TRUE(units.Open("SELECT Code, Name FROM KXItemUnit"));
    for (bool more = !units.IsEOF(); more; more = units.FetchRow())
        unitNames[units.GetFieldValue(1).toUpper()] = units.GetFieldValue(2);
    QStringList wanted;
    QMap<QString, int> listings;
    for (const Expected& e : expected) {
        wanted << QStringList{e.item, unitNames.value(e.unit), QString::number(e.qty), QString::number(e.tax),
                              QString::number(e.amount)}
                      .join(u'|');
        ++listings[e.brand + u'/' + e.item];
    }
    ASSERT_GT(wanted.size(), 5);
    EXPECT_GT(*std::max_element(listings.begin(), listings.end()), 1);  // an item in two units

    QStringList shown;
    const CReportModel& model = view->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        if (info.free || info.summary || info.level != 1)
            continue;
        shown << QStringList{model.cell(row, 1).toString().toUpper(), model.cell(row, 3).toString(),
                             QString::number(satang(model.cell(row, 4))), QString::number(satang(model.cell(row, 5))),
                             QString::number(satang(model.cell(row, 6)))}
                     .join(u'|');
    }
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(view->ConditionLines().last(), app.GetText("SET_TOP") + "   " + app.GetText("AMOUNT"));
}

// Lines without a brand, some stored NULL and some '', rank as one list, before every
// brand, each item and unit once in it with its whole week, best amount first.
TEST_P(ProfitScreenTest, RankingKeepsTheEmptyKeyAsOneListFirst)
{
    const QDate split = kFirst.addDays(2);
    CZRowset both(&app.MainDataSource);
    ASSERT_TRUE(both.Open(QStringLiteral("SELECT ItemCode FROM KXARInvoiceSub WHERE") + kKept +
                              QStringLiteral("AND DocDate <= ? INTERSECT SELECT ItemCode FROM KXARInvoiceSub WHERE") +
                              kKept + QStringLiteral("AND DocDate > ? ORDER BY 1"),
                          {kFirst, kLast, split, kFirst, kLast, split}));
    ASSERT_FALSE(both.IsEOF());
    const QString item = both.GetFieldValue(1);
    ASSERT_GT(app.MainDataSource.Execute(
                  "UPDATE KXARInvoiceSub SET BrandCode = NULL WHERE ItemCode = ? AND DocDate <= ?", {item, split}),
              0);
    ASSERT_GT(app.MainDataSource.Execute("UPDATE KXARInvoiceSub SET BrandCode = '' WHERE ItemCode = ? AND DocDate > ?",
                                         {item, split}),
              0);
    CZRowset units(&app.MainDataSource);
    ASSERT_TRUE(units.Open(QStringLiteral("SELECT COUNT(DISTINCT UnitCode) FROM KXARInvoiceSub WHERE") + kKept +
                               QStringLiteral("AND ItemCode = ?"),
                           {kFirst, kLast, item}));
    const int itemUnits = units.value(0).toInt();

    CMainFrame frame(views);
    CRepSortBrandView* view = rankWeekByBrand(frame);
    ASSERT_TRUE(view);

    const CReportModel& model = view->Model();
    QStringList keys;  // each group's key as it first heads its rows
    int itemRowsInEmpty = 0;
    QList<qint64> emptyAmounts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const ReportRowInfo info = model.rowInfo(row);
        if (info.free || info.summary)
            continue;
        if (info.level == 0) {
            const QString key = model.cell(row, 0).toString();
            if (keys.isEmpty() || keys.last() != key)
                keys << key;
            continue;
        }
        if (keys.size() != 1 || !keys.first().isEmpty())
            continue;
        emptyAmounts << satang(model.cell(row, 6));
        if (model.cell(row, 1).toString().compare(item, Qt::CaseInsensitive) == 0)
            ++itemRowsInEmpty;
    }
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), QString()) << keys.join(',').toStdString();
    EXPECT_EQ(keys.count(QString()), 1) << keys.join(',').toStdString();
    EXPECT_EQ(itemRowsInEmpty, itemUnits);
    EXPECT_TRUE(std::is_sorted(emptyAmounts.rbegin(), emptyAmounts.rend()));
}

// The ranking dialogs show their key first, the cashier dialog its cashiers, then the dates.
TEST_P(ProfitScreenTest, RankingDialogsShowTheirRangesInTheFormsOrder)
{
    // Statement order: dates, the key, items, cashiers (the item report: dates, items, cashiers).
    CRepSortBrandDlg byBrand;
    EXPECT_EQ(RangesTopDown(byBrand), (QList<int>{1, 0, 3, 2}));
    CRepSortCashierDlg byCashier;
    EXPECT_EQ(RangesTopDown(byCashier), (QList<int>{3, 0, 1, 2}));
    CRepSortItemDlg byItem;
    EXPECT_EQ(RangesTopDown(byItem), (QList<int>{1, 0, 2}));
}

// The conditions print on every run, not only the first; the export carries the report
// and its conditions; a click on a bill or item number opens nothing.
TEST_P(ProfitScreenTest, ConditionsEveryRunExportsAndNoDrillDown)
{
    CMainFrame frame(views);
    frame.show();
    auto* profit = openFromMenu<CRepProfitItemView>(frame, kCmdRepProfitByItem);
    ASSERT_TRUE(profit);
    fillWeek<CRepProfitItemDlg>(*profit, 1);
    QApplication::processEvents();
    // An item and unit sold at two prices in the week has a row for each.
    QSet<QString> itemUnits;
    bool twoPrices = false;
    for (int row = 0; row < profit->Model().rowCount(); ++row) {
        const ReportRowInfo info = profit->Model().rowInfo(row);
        if (info.free || info.summary)
            continue;
        const QString itemUnit =
            profit->Model().cell(row, 0).toString() + u'/' + profit->Model().cell(row, 2).toString();
        twoPrices |= itemUnits.contains(itemUnit);
        itemUnits.insert(itemUnit);
    }
    EXPECT_TRUE(twoPrices);
    const QString dateLine = profit->ConditionLines().value(0);
    ASSERT_TRUE(dateLine.startsWith(app.GetText("FROM_DATE")));
    EXPECT_TRUE(freeRows(profit->Model()).contains(dateLine));
    EXPECT_EQ(freeRows(profit->Model()).first(), app.GetText("DISPLAYCONDITION"));
    profit->RunReport();  // again, without the dialog
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_TRUE(freeRows(profit->Model()).contains(dateLine));

    const int windows = frame.workspace()->subWindowList().size();
    profit->OnCallTrans(0, 0, profit->Model().cell(0, 0).toString());
    QApplication::processEvents();
    EXPECT_EQ(frame.workspace()->subWindowList().size(), windows);
    EXPECT_FALSE(app.DrillDownRecord);

    auto* ranking = openFromMenu<CRepSortItemView>(frame, kCmdRepRankingByItem);
    ASSERT_TRUE(ranking);
    fillWeek<CRepSortItemDlg>(*ranking, 0,
                              [](CRepSortItemDlg& dialog) { dialog.OptionButton(RankingOption::Quantity)->click(); });
    QApplication::processEvents();
    ASSERT_EQ(dialogsRun, 2);
    ASSERT_GT(ranking->GrandCount(), 0);

    QTemporaryDir folder;
    for (CRepGroupedView* view : {static_cast<CRepGroupedView*>(profit), static_cast<CRepGroupedView*>(ranking)}) {
        for (QMdiSubWindow* child : frame.workspace()->subWindowList())
            if (child->widget() == view)
                frame.workspace()->setActiveSubWindow(child);
        for (const char* name : {"report.pdf", "report.csv"}) {
            const QString path = folder.filePath(view->Frame().reportKey + QLatin1String(name));
            UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) {
                return path;
            };
            EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QByteArray bytes = file.readAll();
            if (path.endsWith(".pdf"))
                EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
            else
                EXPECT_TRUE(QString::fromUtf8(bytes).contains(view->ConditionLines().last())) << name;
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A report's dialog and window name the family before the member, without the menu's
// marks: "Gross Profit - By Item", not "By &Item".
TEST_P(ProfitScreenTest, TitlesNameTheFamilyBeforeTheMember)
{
    struct Case {
        int command;
        const char* title;
    };
    const Case cases[] = {
        {kCmdRepProfitByItem, "Gross Profit - By Item"},
        {kCmdRepProfitByDate, "Gross Profit - By Date"},
        {kCmdRepVatSalesByDate, "Sales with VAT Split - By Date"},
        {kCmdRepVatSalesByItem, "Sales with VAT Split - By Item"},
    };
    CMainFrame frame(views);
    frame.show();
    for (const Case& c : cases) {
        QString dialogTitle;
        CMyBaseReportView* view = openReport(frame, c.command, [&](CMyBaseReportDialog& dialog) {
            dialogTitle = dialog.windowTitle();
            return false;
        });
        ASSERT_TRUE(view) << c.title;
        EXPECT_EQ(dialogTitle, QLatin1String(c.title));
        EXPECT_EQ(view->GetReportTitle(), QLatin1String(c.title));
    }
}

// The project and sale-area views, opened by class name, group the sample's lines that
// carry a project or a sale area.
TEST_P(ProfitScreenTest, ProjectAndSaleAreaViewsShowTheirKeys)
{
    struct Case {
        const char* className;
        const char* column;
    };
    for (const Case& c :
         {Case{"CRepProfitProjectCodeView", "ProjectCode"}, Case{"CRepProfitSaleAreaView", "SaleAreaCode"}}) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<QWidget> widget(views.Create(c.className, {}));
        auto* view = qobject_cast<CRepProfitView*>(widget.get());
        ASSERT_TRUE(view);
        view->SetDialogRunner([](CMyBaseReportDialog& dialog) {
            dialog.show();
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            return dialog.result();
        });
        ASSERT_EQ(view->OnReFilter(), 1);
        CZRowset keys(&app.MainDataSource);
        ASSERT_TRUE(keys.Open(QStringLiteral("SELECT DISTINCT %1 FROM KXARInvoiceSub WHERE %1 <> '' AND TransState = 0"
                                             " AND IsCancel = 0 AND PosStatus > 0")
                                  .arg(c.column)));
        ASSERT_FALSE(keys.IsEOF());
        QStringList headers;
        const CReportModel& model = view->Model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (!model.rowInfo(row).free && model.rowInfo(row).level == 0)
                headers << model.cell(row, 0).toString();
        for (bool more = true; more; more = keys.FetchRow())
            EXPECT_TRUE(headers.contains(keys.GetFieldValue(1))) << keys.GetFieldValue(1).toStdString();
        EXPECT_FALSE(view->GetReportTitle().isEmpty());
    }
}

// A report asked for again while it fills (F5 while the progress shows) is left alone:
// the filling run ends with its rows and no second dialog shows.
class AskingAgainView : public CRepProfitGroupView {
public:
    void OnAddPageSummery() override
    {
        if (!askedAgain) {
            askedAgain = true;
            again = OnReFilter();
        }
        CRepProfitGroupView::OnAddPageSummery();
    }
    bool askedAgain = false;
    int again = -1;
};

TEST_P(ProfitScreenTest, AskingAgainWhileTheReportFillsIsIgnored)
{
    AskingAgainView view;
    int asked = 0;
    view.SetDialogRunner([&](CMyBaseReportDialog& dialog) {
        ++asked;
        dialog.show();
        dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
        return dialog.result();
    });
    ASSERT_EQ(view.OnReFilter(), 1);
    ASSERT_TRUE(view.askedAgain);  // a page was closed while the report filled
    EXPECT_EQ(view.again, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_GT(view.GrandCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
