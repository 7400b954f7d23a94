// The sixteen gross-profit and ranking parameter dialogs, offscreen on both engines: what
// the user enters gives the statement's conditions with every value bound, the condition
// lines, and the rows the statement finds among a few sale lines.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <map>
#include <memory>

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"
#include "reports/profit/screens/rep_profit_dlgs.h"
#include "reports/profit/screens/rep_sort_dlgs.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

using DialogMaker = std::function<std::unique_ptr<CRepRangeDialog>()>;

// Wraps the construction of one dialog type as a function returning the base pointer. The table
// below therefore holds recipes, not widgets, and each call builds a fresh dialog with nothing
// left in it from an earlier case.
template <typename T>
DialogMaker maker()
{
    return [] { return std::make_unique<T>(); };
}

// The table is built on the first call and then lives until the program ends, so pointers into its
// keys stay valid. The test below relies on this when it keeps `name.c_str()` in a Case.
const std::map<std::string, DialogMaker>& dialogs()
{
    static const std::map<std::string, DialogMaker> all = {
        {"CRepProfitBrandCodeDlg", maker<CRepProfitBrandCodeDlg>()},
        {"CRepProfitCustGroupDlg", maker<CRepProfitCustGroupDlg>()},
        {"CRepProfitDepartCodeDlg", maker<CRepProfitDepartCodeDlg>()},
        {"CRepProfitDocDateDlg", maker<CRepProfitDocDateDlg>()},
        {"CRepProfitGroupDlg", maker<CRepProfitGroupDlg>()},
        {"CRepProfitItemDlg", maker<CRepProfitItemDlg>()},
        {"CRepProfitProjectCodeDlg", maker<CRepProfitProjectCodeDlg>()},
        {"CRepProfitSaleAreaDlg", maker<CRepProfitSaleAreaDlg>()},
        {"CRepProfitSaleCodeDlg", maker<CRepProfitSaleCodeDlg>()},
        {"CRepSortArDlg", maker<CRepSortArDlg>()},
        {"CRepSortBrandDlg", maker<CRepSortBrandDlg>()},
        {"CRepSortCashierDlg", maker<CRepSortCashierDlg>()},
        {"CRepSortDepartDlg", maker<CRepSortDepartDlg>()},
        {"CRepSortGroupDlg", maker<CRepSortGroupDlg>()},
        {"CRepSortItemDlg", maker<CRepSortItemDlg>()},
        {"CRepSortSaleDlg", maker<CRepSortSaleDlg>()},
    };
    return all;
}

// The edits of a range of the dialog, by what the range compares.
CKMergeEdit* profitEdit(CRepRangeDialog& dialog, GrossProfitRange range, bool to = false)
{
    // An edit is found by the position of its range in the member's own list, and that order
    // differs between dialogs: the item dialog has items before dates. A range the member lacks
    // gives indexOf -1, which is no valid position, so ask only for ranges the dialog has. The
    // reference cast throws std::bad_cast for a ranking dialog.
    const int index = int(GrossProfitRanges(dynamic_cast<CRepProfitDlg&>(dialog).Member()).indexOf(range));
    return to ? dialog.ToEdit(index) : dialog.FromEdit(index);
}

CKMergeEdit* rankingEdit(CRepRangeDialog& dialog, RankingRange range, bool to = false)
{
    // Same lookup through the ranking's list. Key means whatever the member narrows by: customer
    // codes in CRepSortArDlg, but brands in CRepSortCashierDlg, whose cashiers are a range of
    // their own.
    const int index = int(SalesRankingRanges(dynamic_cast<CRepSortDlg&>(dialog).Member()).indexOf(range));
    return to ? dialog.ToEdit(index) : dialog.FromEdit(index);
}

// Each of these keys gets itself as its text, so the expected condition lines can be spelled with
// the keys and don't depend on any language's wording. A new case whose lines use another key
// needs that key here.
const QStringList kDialogKeys = {"FROM_LIST_TOTAL", "SET_TOP",    "AMOUNT",          "QTY",           "FROM_DATE",
                                 "TO_DATE",         "STOPDATE",   "FROM_ITEM",       "TO_ITEM",       "FROM_DOCNO",
                                 "TO_DOCNO",        "FROM_SUM",   "TO_SUM",          "FROM_BRAND",    "TO_BRAND",
                                 "FROM_PROJECT",    "PROJECT_TO", "FROM_ITEM_BRAND", "TO_ITEM_BRAND", "FROM_CASHIER",
                                 "FROM_AR_CODE",    "TO_AR_CODE", "FROM_DEPART",     "TO_DEPART"};

// Runs once per engine, and SetUp fills a company of its own for each test, so the row counts in
// the cases depend only on the three sale lines below.
class ProfitDialogsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kDialogKeys));
        app.companyConfig.QtyPoint = 2;
        // The setting is static, shared by all edits, so it is made before any dialog exists.
        // Under it the expected lines print the year 2026 as 2569, which is 2026 + 543, while the
        // bound values stay plain QDates.
        CKMergeEdit::SetCompanyYearType(0);
        // A failed ASSERT inside the lambda leaves only the lambda, so the remaining inserts still
        // run. The failure is fatal all the same, and gtest then doesn't enter the test body.
        auto codes = [this](const char* table, const QStringList& list) {
            QList<QVariantMap> rows;
            for (const QString& code : list)
                rows << QVariantMap{{"Code", code}, {"Name", code + " name"}};
            ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows));
        };
        // The codes the cases pick with SetComboData come from these three tables. Item, customer
        // and document numbers are typed with SetData and have no master rows here.
        codes("KXItemBrand", {"B1", "B2", "O'B"});
        codes("KXProject", {"P1", "P2", "P3"});
        codes("KXSale", {"K01", "K02"});
        // Date, brand, item, project and quantity differ on every line, so a row count shows which
        // condition took effect. Cashier K01 is shared by D1 and D3 and customer C1 by D2 and D3,
        // so a condition on either alone can match two lines.
        const struct {
            const char *docNo, *date, *brand, *item, *project, *cashier, *ar;
            double qty;
        } lines[] = {
            {"D1", "2026-12-01", "B1", "I1", "P1", "K01", "O'Neil", 2},
            {"D2", "2026-12-05", "O'B", "ข้าว'1", "P2", "K02", "C1", 1.5},
            {"D3", "2026-12-31", "B2", "I2", "P3", "K01", "C1", 5},
        };
        for (const auto& l : lines) {
            // Amounts are ten times the quantity: 20, 15 and 50. Changing a line's quantity
            // changes its amounts as well as the row counts the quantity cases expect.
            ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXARInvoiceSub",
                                           {{{"DocNo", l.docNo},
                                             {"DocDate", QDate::fromString(l.date, Qt::ISODate)},
                                             {"BrandCode", l.brand},
                                             {"ItemCode", l.item},
                                             {"UnitCode", "U1"},
                                             {"ProjectCode", l.project},
                                             {"CashierCode", l.cashier},
                                             {"ArCode", l.ar},
                                             {"Qty", l.qty},
                                             {"Amount", 10 * l.qty},
                                             {"NetAmount", 10 * l.qty},
                                             {"PosStatus", 1}}}));
        }
    }

    // Members are destroyed in reverse order, so app goes with its data source before scratch
    // does.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
};

// One row of the table-driven test. The two char pointers are not owned, so they must point to
// literals or to keys of the static dialog table. The values stand in the order of the question
// marks in the conditions.
struct Case {
    const char* name;
    const char* dialog;
    std::function<void(CRepRangeDialog&)> fill;
    const char* conditions;  // between the base SELECT and the GROUP or ORDER BY
    QVariantList values;
    QStringList lines;
    int rows = -1;  // the rows the statement finds; -1: some
};

// The base SELECT and the tail a dialog's statement is built around.
std::pair<QString, QString> frameOf(CRepRangeDialog& dialog)
{
    // The pointer cast yields null for a ranking dialog and so selects the branch. The reference
    // cast further down throws if the dialog belongs to neither family.
    if (auto* profit = dynamic_cast<CRepProfitDlg*>(&dialog)) {
        const ReportRangeQuery query = GrossProfitRangeQuery(profit->Member(), App().MainDataSource.engine());
        return {query.baseSelect, query.tail};
    }
    auto& ranking = dynamic_cast<CRepSortDlg&>(dialog);
    // The ranking's tail depends on the chosen option, so this must be called after the case has
    // filled the dialog. Called earlier, it would return the order by amount for a case that
    // clicks Quantity.
    const ReportRangeQuery query =
        SalesRankingRangeQuery(ranking.Member(), ranking.Option(), App().MainDataSource.engine());
    return {query.baseSelect, query.tail};
}

TEST_P(ProfitDialogsTest, EntriesGiveBoundConditionsLinesAndRows)
{
    const QDate first(2026, 12, 1);
    const QDate last(2026, 12, 31);
    const QString all = " FROM_LIST_TOTAL";
    std::vector<Case> cases;
    // Nothing entered: no conditions; the whole-list line, or the ranking's option line.
    for (const auto& [name, make] : dialogs()) {
        // With 0 as the start position rfind can match only at the beginning, which makes this a
        // prefix test.
        const bool profit = name.rfind("CRepProfit", 0) == 0;
        cases.push_back(
            {"nothing", name.c_str(), [](CRepRangeDialog&) {}, "", {}, {profit ? all : QString("SET_TOP   AMOUNT")}});
    }
    using GR = GrossProfitRange;
    using RR = RankingRange;
    // The fillers marked [&] refer to first and last, which live until the test ends, so the
    // copies made into cases remain usable.
    const std::vector<Case> specific = {
        {"to values alone add nothing",
         "CRepProfitBrandCodeDlg",
         [&](CRepRangeDialog& d) {
             // Without a from value the to value is dropped, so all three lines are found although
             // each of these limits would exclude some.
             profitEdit(d, GR::Key, true)->SetComboData("B1");
             profitEdit(d, GR::Date, true)->SetDate(last);
             profitEdit(d, GR::Quantity, true)->SetData("5");
         },
         "",
         {},
         {all},
         3},
        {"a from quantity of 0 is not used",
         "CRepProfitBrandCodeDlg",
         [](CRepRangeDialog& d) {
             profitEdit(d, GR::Quantity)->SetData("0");
             profitEdit(d, GR::Quantity, true)->SetData("5");
         },
         "",
         {},
         {all},
         3},
        {"quantities from and to",
         "CRepProfitBrandCodeDlg",
         [](CRepRangeDialog& d) {
             // BETWEEN includes both ends: D2 with 1.5 and D1 with 2 are found, D3 with 5 is not.
             // The line prints six decimals even though QtyPoint is 2.
             profitEdit(d, GR::Quantity)->SetData("1.5");
             profitEdit(d, GR::Quantity, true)->SetData("2");
         },
         " AND  Qty BETWEEN ? AND ? ",
         {1.5, 2.0},
         {"FROM_SUM   1.500000   TO_SUM   2.000000 "},
         2},
        {"a from quantity alone",
         "CRepProfitDocDateDlg",
         [](CRepRangeDialog& d) { profitEdit(d, GR::Quantity)->SetData("5"); },
         " AND  Qty = ? ",
         {5.0},
         {"FROM_SUM   5.000000 "},
         1},
        {"STOPDATE and PROJECT_TO",
         "CRepProfitProjectCodeDlg",
         [&](CRepRangeDialog& d) {
             // P1 to P2 and 1 to 5 December both hold for D1 and D2. D3 fails on project and on
             // date.
             profitEdit(d, GR::Key)->SetComboData("P1");
             profitEdit(d, GR::Key, true)->SetComboData("P2");
             profitEdit(d, GR::Date)->SetDate(first);
             profitEdit(d, GR::Date, true)->SetDate(QDate(2026, 12, 5));
         },
         " AND  ProjectCode BETWEEN ? AND ?  AND  DocDate BETWEEN ? AND ? ",
         {"P1", "P2", first, QDate(2026, 12, 5)},
         {"FROM_PROJECT  P1  PROJECT_TO  P2", "FROM_DATE 01/12/2569 STOPDATE 05/12/2569"},
         2},
        {"the item dialog takes the item first",
         "CRepProfitItemDlg",
         [&](CRepRangeDialog& d) {
             // The entries are made in another order than the statement's, showing that the order
             // of typing doesn't matter. A from date alone becomes an equality, and D1 to D9
             // covers all three bills, so item and date narrow the result to D1.
             profitEdit(d, GR::Date)->SetDate(first);
             profitEdit(d, GR::DocNo)->SetData("D1");
             profitEdit(d, GR::DocNo, true)->SetData("D9");
             profitEdit(d, GR::Item)->SetData("I1");
         },
         " AND  ItemCode = ?  AND  DocDate = ?  AND  DocNo BETWEEN ? AND ? ",
         {"I1", first, "D1", "D9"},
         {"FROM_ITEM I1", "FROM_DATE 01/12/2569", "FROM_DOCNO D1 TO_DOCNO D9"},
         1},
        {"apostrophe and Thai codes are bound",
         "CRepProfitBrandCodeDlg",
         [](CRepRangeDialog& d) {
             // Both codes contain an apostrophe, which would end a quoted literal early if it were
             // pasted into the SQL. Finding D2 shows that the codes reach the engine unchanged.
             profitEdit(d, GR::Key)->SetComboData("O'B");
             profitEdit(d, GR::Item)->SetData("ข้าว'1");
         },
         " AND  BrandCode = ?  AND  ItemCode = ? ",
         {"O'B", "ข้าว'1"},
         {"FROM_BRAND O'B", "FROM_ITEM ข้าว'1"},
         1},
        {"a typed @ stays inside its line",
         "CRepProfitDocDateDlg",
         [](CRepRangeDialog& d) { profitEdit(d, GR::DocNo)->SetData("D@1"); },
         " AND  DocNo = ? ",
         {"D@1"},
         {"FROM_DOCNO D@1"},
         0},
        {"ranking: pairs in their order, the option line last",
         "CRepSortArDlg",
         [&](CRepRangeDialog& d) {
             // The cashier is entered first yet comes last in the statement. K01 alone would match
             // D1 and D3; customer O'Neil leaves D1.
             rankingEdit(d, RR::Cashier)->SetComboData("K01");
             rankingEdit(d, RR::Key)->SetData("O'Neil");
             rankingEdit(d, RR::Date)->SetDate(first);
             rankingEdit(d, RR::Date, true)->SetDate(last);
         },
         " AND  DocDate BETWEEN ? AND ?  AND  ArCode = ?  AND  CashierCode = ? ",
         {first, last, "O'Neil", "K01"},
         {"FROM_DATE   01/12/2569   TO_DATE   31/12/2569", "FROM_AR_CODE   O'Neil", "FROM_CASHIER  K01",
          "SET_TOP   AMOUNT"},
         1},
        {"ranking by quantity changes only the order and its line",
         "CRepSortArDlg",
         [&](CRepRangeDialog& d) {
             rankingEdit(d, RR::Key)->SetData("O'Neil");
             dynamic_cast<CRepSortDlg&>(d).OptionButton(RankingOption::Quantity)->click();
         },
         " AND  ArCode = ? ",
         {"O'Neil"},
         {"FROM_AR_CODE   O'Neil", "SET_TOP   QTY"},
         1},
        {"the cashier ranking narrows by brand",
         "CRepSortCashierDlg",
         [](CRepRangeDialog& d) {
             // B1 to B2 matches D1 and D3, and item I1 leaves D1.
             rankingEdit(d, RR::Key)->SetComboData("B1");
             rankingEdit(d, RR::Key, true)->SetComboData("B2");
             rankingEdit(d, RR::Item)->SetData("I1");
         },
         " AND  BrandCode BETWEEN ? AND ?  AND  ItemCode = ? ",
         {"B1", "B2", "I1"},
         {"FROM_ITEM_BRAND   B1   TO_ITEM_BRAND   B2", "FROM_ITEM   I1", "SET_TOP   AMOUNT"},
         1},
    };
    cases.insert(cases.end(), specific.begin(), specific.end());

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + ": " + c.name);
        const std::unique_ptr<CRepRangeDialog> dialog = dialogs().at(c.dialog)();
        dialog->show();
        EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("RepExamPicture")), nullptr);  // the shipped example
        c.fill(*dialog);
        const CReportStatement statement = dialog->BuildSQLScript();
        // Base and tail come from the same query functions as the report, so this comparison
        // checks only the conditions between them. Opening the statement below checks that the
        // engine accepts the whole.
        const auto [base, tail] = frameOf(*dialog);
        EXPECT_EQ(statement.sql, base + c.conditions + tail);
        EXPECT_EQ(statement.values, c.values);
        EXPECT_EQ(dialog->ConditionLines(), c.lines);
        CZRowset rows(&app.MainDataSource);
        // Being an ASSERT, a statement the engine refuses ends the test, and later cases don't
        // run.
        ASSERT_TRUE(rows.Open(statement.sql, statement.values)) << app.MainDataSource.lastError().toStdString();
        if (c.rows >= 0)
            EXPECT_EQ(rows.GetRecordCount(), c.rows);
        else
            EXPECT_GT(rows.GetRecordCount(), 0);
    }
}

// Every opening ranks by amount again, whatever the last one chose.
TEST_P(ProfitDialogsTest, EveryOpeningRanksByAmount)
{
    auto once = std::make_unique<CRepSortItemDlg>();
    once->OptionButton(RankingOption::Quantity)->click();
    EXPECT_EQ(once->Option(), RankingOption::Quantity);
    EXPECT_TRUE(once->BuildSQLScript().sql.contains("SUM(Qty) DESC"));
    // The first dialog is destroyed before the second is built, so an option remembered outside
    // the dialog would show up in the new one.
    once.reset();
    CRepSortItemDlg again;
    // The button and the statement are checked separately, since a button could show Amount while
    // the SQL still ordered by quantity.
    EXPECT_TRUE(again.OptionButton(RankingOption::Amount)->isChecked());
    EXPECT_TRUE(again.BuildSQLScript().sql.contains("SUM(Amount) DESC"));
}

// The engine's name becomes the suffix of each test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, ProfitDialogsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
