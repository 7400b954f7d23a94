// The frame's dialog and view offscreen on both engines: the dialog builds its statement
// and lines from its edits (a look-up fills one edit only), the view walks the rows the
// statement selects, a cancelled dialog leaves the view's statement as it was, and every
// run replaces what the view shows and exports, an empty one included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "framework/company_app_fixture.h"
#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "reports/screens/rep_grouped_view.h"
#include "reports/screens/rep_range_dialog.h"
#include "support/key_texts.h"

namespace {

// Ranges and edits are matched by position: 0 is the date, 1 the item, 2 the cashier. The tests
// below reach the edits through these numbers, so a range put in between shifts them all.
ReportDialogFrame cashierDialog()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, "REPORT_TITLE"};
    frame.baseTable = "KXARInvoiceSub";
    // The select already has its WHERE, so each filled range can be appended as a further AND
    // condition.
    frame.query.baseSelect = "SELECT DocNo, CashierCode, Amount FROM KXARInvoiceSub WHERE TransState = 0";
    frame.query.ranges = {{RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
                          {RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM"},
                          {RangeKind::Cashier, "CashierCode", "FROMCASHIER", "TOCASHIER"}};
    // Sorting by cashier first brings one cashier's rows together, as the view groups on
    // CashierCode; DocNo then settles the order inside a group.
    frame.query.tail = " ORDER BY CashierCode, DocNo";
    frame.edits = {{RangeEditKind::Date}, {RangeEditKind::Link, "ItemTransConfig"}};
    return frame;
}

// The second band has four columns, and the details fill columns 1 and 3 of it. Column 2 stays
// free for the summary text, which is why a subtotal reads "||SUM 2 LIST|30.00".
ReportViewFrame cashierView()
{
    ReportViewFrame frame;
    frame.reportKey = "FrameTestReport";
    frame.title = {ReportTitle::Form::Key, "REPORT_TITLE"};
    frame.bands = {{{{"CASHIER", 100}, {"NAME", 200}}, 0},
                   {{{{}, 30}, {"DOCNO", 100}, {{}, 100}, {"AMOUNT", 90, 2}}, 0}};
    // The header's name is looked up in KXSale by Code, so cashier C'1 shows as "C'1|Chai".
    frame.rows.groups = {{"CashierCode", true, {"KXSale", "Code", "Name"}, {}}};
    frame.rows.details = {{"DocNo", 1}, {"Amount", 3, true, true}};
    return frame;
}

class RepFrameScreensTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        app.ResetUserOptions();  // every option, as the program starts
        // Each key becomes its own text, so the expected lines can be written with keys and need
        // no translation.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"FROM_DATE", "TO_DATE", "FROM_ITEM", "TO_ITEM", "FROMCASHIER", "TOCASHIER", "SUM", "LIST", "SUM_TOTAL",
             "SUM_LIST_PAGE", "PRINTALL", "CONDITIONPRINTREPORTSTANDDARD", "REPORT_TITLE", "REPORT_NOTHING_MATCHES"}));
        // With year type 0 the typed years are Buddhist ones: 2567 - 543 = 2024, the year of the
        // rows below.
        CKMergeEdit::SetCompanyYearType(0);
        // The codes with an apostrophe would break a statement that pasted them in as text instead
        // of binding them.
        insert("KXSale", {{{"Code", "C'1"}, {"Name", "Chai"}}, {{"Code", "C2"}, {"Name", "Dao"}}});
        insert("KXItem", {{{"Code", "A'1"}, {"Name1", "Rice"}, {"ActiveStatus", 1}},
                          {{"Code", "B2"}, {"Name1", "Salt"}, {"ActiveStatus", 1}}});
        // The look-up's definition; its TransKey must be the link name that cashierDialog gives to
        // the item edit.
        insert("KXSysTRFormat", {{{"TransKey", "ItemTransConfig"},
                                  {"MainTable", "KXItem"},
                                  {"JoinTable", "KXItem"},
                                  {"SortBy", "Code"},
                                  {"TransTitle", "Items"}}});
        insert("KXSysTRFind", {{{"TransKey", "ItemTransConfig"},
                                {"FieldName", "Code"},
                                {"ColText", "Code"},
                                {"ColWidth", 90},
                                {"ColAlign", 0},
                                {"LineNumber", 0}}});
        QList<QVariantMap> lines;
        // B1 and B2 have the same cashier in different case and must form one group, 10 + 20 = 30.
        // B3 brings the first January days to 35, and B4 lies in February to show when a date
        // range leaks.
        const struct {
            const char* docNo;
            QDate date;
            const char* item;
            const char* cashier;
            double amount;
        } rows[] = {{"B1", {2024, 1, 5}, "A'1", "C'1", 10},
                    {"B2", {2024, 1, 5}, "B2", "c'1", 20},
                    {"B3", {2024, 1, 6}, "A'1", "C2", 5},
                    {"B4", {2024, 2, 1}, "A'1", "C2", 7}};
        for (const auto& row : rows)
            lines << QVariantMap{{"DocNo", row.docNo},         {"DocDate", row.date},  {"ItemCode", row.item},
                                 {"CashierCode", row.cashier}, {"Amount", row.amount}, {"TransState", 0}};
        insert("KXARInvoiceSub", lines);
    }
    // The chooser is static and may hold a lambda that refers to a test's local counter, so it
    // must not outlive the test.
    void TearDown() override { CExZList::SetChooser({}); }
};

TEST_P(RepFrameScreensTest, DialogBuildsItsStatementFromItsEdits)
{
    CRepRangeDialog dialog(cashierDialog());
    dialog.show();
    ASSERT_EQ(dialog.FromEdit(0)->kind(), CKMergeEdit::Kind::Date);
    ASSERT_EQ(dialog.FromEdit(2)->kind(), CKMergeEdit::Kind::List);

    // The look-up of the from item takes the chosen row's code into that edit only.
    int listsShown = 0;
    // Plays the user at the look-up list: picks row 0, or answers -1 when there is no row to pick.
    CExZList::SetChooser([&](const CExZList& list) {
        ++listsShown;
        return list.RowCount() > 0 ? 0 : -1;
    });
    dialog.FromEdit(1)->RequestSearch();
    EXPECT_EQ(listsShown, 1);
    EXPECT_EQ(dialog.FromEdit(1)->GetData(), "A'1");
    EXPECT_EQ(dialog.ToEdit(1)->GetData(), "");

    // The edits take the date as typed, while the statement must carry it as a real date, 1
    // January 2024.
    dialog.FromEdit(0)->SetData("01/01/2567");
    dialog.ToEdit(0)->SetData("31/01/2567");
    dialog.FromEdit(2)->SetComboData("C'1");
    dialog.OnRepStart();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CReportStatement& statement = dialog.GetSQLScript();
    // The values follow the order of the ranges: two for the dates, then one each for the item and
    // the cashier, whose to edits are empty and so compare for equality.
    EXPECT_EQ(statement.values, (QVariantList{QDate(2024, 1, 1), QDate(2024, 1, 31), "A'1", "C'1"}));
    EXPECT_EQ(dialog.ConditionLines(),
              (QStringList{"FROM_DATE   01/01/2567   TO_DATE   31/01/2567", "FROM_ITEM   A'1", "FROMCASHIER  C'1"}));
    CZRowset rowset(&app.MainDataSource);
    ASSERT_TRUE(rowset.Open(statement.sql, statement.values));
    EXPECT_EQ(rowset.GetRecordCount(), 1);  // B1: B2 is another item
}

// Answers the next modal dialog: fills it and starts, or closes it.
void answerDialog(std::function<void(CRepRangeDialog&)> fill)
{
    // The timer must be set before the call that opens the dialog, because that call returns only
    // after the dialog closes; the timer fires in the dialog's own event loop. The lambda copies
    // fill, since this function has returned by then.
    QTimer::singleShot(0, [fill] {
        auto* dialog = qobject_cast<CRepRangeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        fill(*dialog);
    });
}

// Rows may differ in their number of cells, and empty cells are kept, so the position of a text in
// the joined line shows its column.
QStringList rowTexts(const CReportModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.cellCount(row); ++column)
            cells << model.cell(row, column).toString();
        rows << cells.join('|');
    }
    return rows;
}

TEST_P(RepFrameScreensTest, ViewWalksWhatItsDialogSelectsAndKeepsItOnCancel)
{
    int dialogsMade = 0;
    // The view asks for a new dialog at each filter run, the cancelled one included, hence the
    // count of 2 at the end.
    CRepGroupedView view(cashierView(), [&] {
        ++dialogsMade;
        return std::make_unique<CRepRangeDialog>(cashierDialog());
    });
    answerDialog([](CRepRangeDialog& dialog) {
        dialog.FromEdit(0)->SetData("05/01/2567");
        dialog.ToEdit(0)->SetData("06/01/2567");
        dialog.OnRepStart();
    });
    ASSERT_EQ(view.OnReFilter(), 1);
    const QStringList shown = rowTexts(view.Model());
    EXPECT_TRUE(shown.contains("C'1|Chai")) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.contains("||SUM 2 LIST|30.00")) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.contains("||SUM_TOTAL 3 LIST|35.00")) << shown.join('\n').toStdString();
    EXPECT_FALSE(shown.filter("B4").size());

    // Copies, so the comparison after the cancelled dialog is with the values of the first run.
    const CReportStatement before = view.ReportStatement();
    const QStringList linesBefore = view.ConditionLines();
    answerDialog([](CRepRangeDialog& dialog) {
        // A changed date before the cancel: if it reached the view, the statement would differ and
        // B4 could appear.
        dialog.FromEdit(0)->SetData("01/02/2567");
        dialog.OnCancel();
    });
    EXPECT_EQ(view.OnReFilter(), 0);
    EXPECT_EQ(dialogsMade, 2);
    EXPECT_EQ(view.ReportStatement(), before);
    EXPECT_EQ(view.ConditionLines(), linesBefore);
    EXPECT_EQ(rowTexts(view.Model()), shown);
}

// The CSV the view exports now.
QString exportedCsv(CRepGroupedView& view, const QString& path)
{
    // The lambda copies the path because the service keeps it after this function returns.
    UiServices().saveFileName = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
    // Without the removal, an export that writes nothing would hand back the previous run's file.
    QFile::remove(path);
    view.OnRepExportData();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A run, then a run that matches nothing, then one that matches fewer rows: the rows, the
// conditions and the export follow each run, never an earlier one.
TEST_P(RepFrameScreensTest, EveryRunReplacesWhatIsShownAndExported)
{
    SetUiTextLookup([](const QString& key) { return key; });
    CRepGroupedView view(cashierView(), [] { return std::make_unique<CRepRangeDialog>(cashierDialog()); });
    // Queues the answer, then runs the view. The result is 1 when rows were found and 0 when none
    // matched; an empty item text adds no condition.
    const auto runWith = [&view](const char* from, const char* to, const char* item) {
        answerDialog([=](CRepRangeDialog& dialog) {
            dialog.FromEdit(0)->SetData(from);
            dialog.ToEdit(0)->SetData(to);
            dialog.FromEdit(1)->SetData(item);
            dialog.OnRepStart();
        });
        return view.OnReFilter();
    };
    QTemporaryDir folder;
    const QString csv = folder.filePath("report.csv");

    ASSERT_EQ(runWith("05/01/2567", "06/01/2567", ""), 1);
    EXPECT_EQ(view.GrandCount(), 3);
    EXPECT_TRUE(exportedCsv(view, csv).contains("B1"));

    // The same dates with an unknown item: unlike a cancel, which also returns 0, this run must
    // clear the earlier rows.
    EXPECT_EQ(runWith("05/01/2567", "06/01/2567", "NOPE"), 0);
    const QStringList empty = rowTexts(view.Model());
    EXPECT_EQ(view.GrandCount(), 0);
    EXPECT_TRUE(empty.filter("B1").isEmpty()) << empty.join('\n').toStdString();
    EXPECT_FALSE(empty.filter("REPORT_NOTHING_MATCHES").isEmpty()) << empty.join('\n').toStdString();
    // The conditions still show on an empty report, so the reader sees what matched nothing.
    EXPECT_FALSE(empty.filter("FROM_ITEM   NOPE").isEmpty()) << empty.join('\n').toStdString();
    const QString emptyCsv = exportedCsv(view, csv);
    EXPECT_FALSE(emptyCsv.contains("B1")) << emptyCsv.toStdString();
    EXPECT_TRUE(emptyCsv.contains("REPORT_NOTHING_MATCHES")) << emptyCsv.toStdString();

    // 29 February exists because 2567 is 2024, a leap year; only B4 falls in this month.
    ASSERT_EQ(runWith("01/02/2567", "29/02/2567", ""), 1);
    const QStringList fewer = rowTexts(view.Model());
    EXPECT_EQ(view.GrandCount(), 1);
    EXPECT_FALSE(fewer.filter("B4").isEmpty());
    EXPECT_TRUE(fewer.filter("B1").isEmpty());
    EXPECT_TRUE(fewer.filter("REPORT_NOTHING_MATCHES").isEmpty());
    // The item edit was left empty this time, so a line about it could only come from the run
    // before.
    EXPECT_TRUE(fewer.filter("FROM_ITEM").isEmpty());
    const QString fewerCsv = exportedCsv(view, csv);
    EXPECT_TRUE(fewerCsv.contains("B4"));
    EXPECT_FALSE(fewerCsv.contains("B1"));
    // The look-up lasts beyond this test, so it is put back to empty.
    SetUiTextLookup({});
}

INSTANTIATE_ON_ENGINES(RepFrameScreensTest);

}  // namespace
