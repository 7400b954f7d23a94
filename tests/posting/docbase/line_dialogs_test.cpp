// The GL lines and VAT lines dialogs, driven through their grids as the user would, and
// the document form taking their rows back.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "docbase_fixture.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "posting/screens/dlg_gl_journal.h"
#include "posting/screens/dlg_tax_lines.h"
#include "posting/screens/my_especially_form_view.h"

namespace docbase_test {
namespace {

// Supplies a small chart of accounts and one department for both dialogs. Account 1000 is a header
// and takes no postings. Code 4_00 sits beside 4100 because "_" matches any single character in a
// LIKE pattern, so a filter that forgot to escape it would return both.
class LineDialogsTest : public DocbaseTest {
protected:
    void SetUp() override
    {
        DocbaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insert("KXChartofAccount", {{{"Code", "1000"}, {"Name1", "สินทรัพย์"}, {"IsHeader", 1}},
                                    {{"Code", "1100"}, {"Name1", "เงินสด"}, {"Name2", "Cash"}},
                                    {{"Code", "4100"}, {"Name1", "รายได้"}, {"Name2", "Revenue"}},
                                    {{"Code", "4_00"}, {"Name1", "underscore"}}});
        insert("KXDepartment", {{{"Code", "D1"}, {"Name", "Shop"}}});
    }
    void TearDown() override
    {
        // The chooser is static and outlives the test, while the one set below captures a local
        // list by reference. Left in place, it would write to a list that no longer exists.
        CExZList::SetChooser({});
        DocbaseTest::TearDown();
    }
};

TEST_P(LineDialogsTest, GLGridMustBalanceBeforeOK)
{
    const std::vector<_ACCOUNT_LIST> lines{{"1100", "cash in", "D1", "", "", 100, 0, 12}};
    CDlgGLJournal dialog;
    // The dialog holds only a pointer, so the vector has to stay alive while the dialog uses it.
    // The edited rows are fetched through GridLines().
    dialog.Lines = &lines;
    dialog.FormatCode = "CN";
    dialog.show();
    // The name is looked up in the chart from the code; the line itself carries only the
    // description "cash in".
    EXPECT_EQ(dialog.Grid->GetData(kGLAccountNameColumn, 0), "เงินสด");
    EXPECT_EQ(dialog.DebitTotal, 100);
    EXPECT_EQ(dialog.CreditTotal, 0);
    EXPECT_FALSE(dialog.PullFormatButton->isEnabled());

    dialog.OnOK();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("ACCOUNT_SUM_NO_BALANCE")) << shown[0].toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // Zero is QDialog::Rejected and also the starting result, so the visibility check above is
    // what shows that OK left the dialog open.
    EXPECT_EQ(dialog.result(), 0);

    shown.clear();
    // Row 1 lies past the single loaded line. Giving it an account and a credit of 100 balances
    // the debit of 100 in row 0.
    ASSERT_TRUE(dialog.Grid->EditCell(kGLAccountColumn, 1, "4100"));
    ASSERT_TRUE(dialog.Grid->EditCell(kGLCreditColumn, 1, "100"));
    EXPECT_EQ(dialog.Grid->GetData(kGLAccountNameColumn, 1), "รายได้");
    EXPECT_EQ(dialog.CreditTotal, 100);
    // A row without an account does not count.
    ASSERT_TRUE(dialog.Grid->EditCell(kGLDebitColumn, 2, "55"));
    EXPECT_EQ(dialog.DebitTotal, 100);
    dialog.ManualBox->setChecked(true);
    EXPECT_TRUE(dialog.PullFormatButton->isEnabled());
    dialog.OnOK();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ManualFlag, 1);

    const std::vector<_ACCOUNT_LIST> back = dialog.GridLines();
    // The row with 55 and no account is left out of the totals but still handed back, which makes
    // three. The loaded line keeps its RowOrder 12, and the typed ones carry -1.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].RowOrder, 12);
    EXPECT_EQ(back[0].DepartCode, "D1");
    EXPECT_EQ(back[1].RowOrder, -1);
    EXPECT_EQ(back[1].Credit, 100);
}

// A department typed in a line is taken at OK as its list gives it; one that no row
// holds keeps the dialog open, naming the column and the code.
TEST_P(LineDialogsTest, GLLineCodesAreLookedUpAtOK)
{
    // The lines balance at 100, so OK is not stopped by the totals and gets as far as the
    // department check.
    const std::vector<_ACCOUNT_LIST> lines{{"1100", "", "", "", "", 100, 0, 1}, {"4100", "", "", "", "", 0, 100, 2}};
    CDlgGLJournal dialog;
    dialog.Lines = &lines;
    dialog.FormatCode = "CN";
    dialog.show();
    ASSERT_TRUE(dialog.Grid->EditCell(kGLDepartColumn, 1, "NO-DEPT"));
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MSG_FIELD_CODE_UNKNOWN DEPART NO-DEPT"});
    EXPECT_EQ(dialog.result(), 0);

    shown.clear();
    // Typed in lower case, found whatever the engine's own case rules, and returned as D1, the way
    // the department table spells it.
    ASSERT_TRUE(dialog.Grid->EditCell(kGLDepartColumn, 1, "d1"));
    dialog.OnOK();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GridLines()[1].DepartCode, "D1");
}

TEST_P(LineDialogsTest, HeaderAndUnknownAccountsEmptyTheirCells)
{
    CDlgGLJournal dialog;
    dialog.show();
    // The first code exists but is a header, hence its different message. The last must be taken
    // as one long code that matches nothing; read as part of the statement, it would match every
    // account.
    const std::pair<const char*, const char*> cases[] = {
        {"1000", "CANNOT_DO_TITLE_GL"}, {"9999", "NO_GL_CODE"}, {"1100' OR '1'='1", "NO_GL_CODE"}};
    // Each code gets a row of its own, so cells emptied by an earlier case cannot make a later one
    // pass.
    int row = 0;
    for (const auto& [code, message] : cases) {
        SCOPED_TRACE(code);
        shown.clear();
        ASSERT_TRUE(dialog.Grid->EditCell(kGLAccountColumn, row, code));
        EXPECT_EQ(shown, QStringList{message});
        EXPECT_EQ(dialog.Grid->GetData(kGLAccountColumn, row), "");
        EXPECT_EQ(dialog.Grid->GetData(kGLAccountNameColumn, row), "");
        ++row;
    }
}

TEST_P(LineDialogsTest, AccountPickedFromTheChartFillsTheRow)
{
    // The pick list is described by data: this row names its table, filter and order, and the
    // KXSysTRFind rows give its columns. Code has LineNumber 0, so it is column 0, the one the
    // chooser reads.
    insert("KXSysTRFormat", {{{"TransKey", "GLChartOfAccountConfig"},
                              {"MainTable", "KXChartofAccount"},
                              {"JoinTable", "KXChartofAccount"},
                              {"FilterBy", "IsHeader = 0"},
                              {"SortBy", "Code"}}});
    insert("KXSysTRFind", {{{"TransKey", "GLChartOfAccountConfig"},
                            {"FieldName", "Code"},
                            {"ColText", "Code"},
                            {"ColWidth", 80},
                            {"LineNumber", 0}},
                           {{"TransKey", "GLChartOfAccountConfig"},
                            {"FieldName", "Name1"},
                            {"ColText", "Name"},
                            {"ColWidth", 200},
                            {"LineNumber", 1}}});
    QStringList listed;
    // Plays the user's part: it notes what was listed and then returns the row to pick, or -1 for
    // none.
    CExZList::SetChooser([&](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            listed << list.CellText(row, 0);
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == "4_00")
                return row;
        return -1;
    });
    app.companyConfig.DefaultAccName = 1;
    CDlgGLJournal dialog;
    dialog.show();
    // What was typed narrows the list; "_" is only a character.
    dialog.Grid->SetData("4_", kGLAccountColumn, 0);
    dialog.Grid->RequestPick(kGLAccountColumn, 0);
    EXPECT_EQ(listed, QStringList{"4_00"});

    listed.clear();
    // SetData only places the text. EditCell would look "4" up as an account, find none and empty
    // the cell before the list could use it.
    dialog.Grid->SetData("4", kGLAccountColumn, 0);
    dialog.Grid->RequestPick(kGLAccountColumn, 0);
    // Engines may order "1" and "_" differently, so the codes are sorted here before they are
    // compared.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"4100", "4_00"}));
    EXPECT_EQ(dialog.Grid->GetData(kGLAccountColumn, 0), "4_00");
    EXPECT_EQ(dialog.Grid->GetData(kGLDescriptionColumn, 0), "0");
}

TEST_P(LineDialogsTest, FormTakesTheGLLinesBackOnlyOnOK)
{
    CMyEspeciallyFormView form;
    form.GLFormatCode = "CN";
    form.GLLines = {{"1100", "", "", "", "", 50, 0, 7}};
    bool accept = false;
    // The same edits are made in both runs, and only the accept flag, captured by reference,
    // differs. What the form holds afterwards therefore depends on OK alone.
    form.SetDialogRunner([&](QDialog& d) {
        auto& dialog = dynamic_cast<CDlgGLJournal&>(d);
        dialog.show();
        dialog.Grid->EditCell(kGLAccountColumn, 1, "4100");
        dialog.Grid->EditCell(kGLCreditColumn, 1, "50");
        dialog.ManualBox->setChecked(true);
        if (accept)
            dialog.OnOK();
        else
            dialog.reject();
        return dialog.result();
    });
    form.ShowGLLinesDialog();
    // Neither the added line nor the ticked manual box reaches the form after a cancel.
    EXPECT_EQ(form.GLLines.size(), 1u);
    EXPECT_EQ(form.ManualGL, 0);

    accept = true;
    form.ShowGLLinesDialog();
    ASSERT_EQ(form.GLLines.size(), 2u);
    // The original line comes back with its RowOrder 7, so the form can still tell it from the one
    // just added.
    EXPECT_EQ(form.GLLines[0].RowOrder, 7);
    EXPECT_EQ(form.GLLines[1].AccountCode, "4100");
    EXPECT_EQ(form.GLLines[1].Credit, 50);
    EXPECT_EQ(form.ManualGL, 1);
    EXPECT_EQ(form.GLCreditTotal, 50);
    EXPECT_EQ(form.GLDebitTotal, 50);
}

TEST_P(LineDialogsTest, TaxOfARowAndTheTaxInclusiveSplit)
{
    CDlgTaxLines dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "TAX_LINES_SALE");
    ASSERT_TRUE(dialog.Grid->UserAppendRow());
    // An appended row starts with the rate filled in, which is why typing the amount 100 below is
    // enough to get a tax of 7.00.
    EXPECT_EQ(dialog.Grid->GetData(kTaxRateColumn, 0), "7.00");

    ASSERT_TRUE(dialog.Grid->EditCell(kTaxNoColumn, 0, "T'1"));
    ASSERT_TRUE(dialog.Grid->EditCell(kTaxBeforeColumn, 0, "100"));
    EXPECT_EQ(dialog.Grid->GetData(kTaxAmountColumn, 0), "7.00");
    // The rate alone recomputes nothing.
    ASSERT_TRUE(dialog.Grid->EditCell(kTaxRateColumn, 0, "10"));
    EXPECT_EQ(dialog.Grid->GetData(kTaxAmountColumn, 0), "7.00");
    ASSERT_TRUE(dialog.Grid->EditCell(kTaxRateColumn, 0, "7"));

    ASSERT_TRUE(dialog.Grid->EditCell(kTaxBeforeColumn, 0, "107"));
    // The key works on the selected cell, so the amount has to be selected first. At 7%, 107
    // including tax splits into 107 × 100 / 107 = 100.00 and a tax of 7.00.
    dialog.Grid->Select(kTaxBeforeColumn, 0);
    QTest::keyClick(&dialog, Qt::Key_F9);
    EXPECT_EQ(dialog.Grid->GetData(kTaxBeforeColumn, 0), "100.00");
    EXPECT_EQ(dialog.Grid->GetData(kTaxAmountColumn, 0), "7.00");
    EXPECT_EQ(dialog.RowCount, 1);

    // A row without a tax number is not counted.
    ASSERT_TRUE(dialog.Grid->UserAppendRow());
    ASSERT_TRUE(dialog.Grid->EditCell(kTaxBeforeColumn, 1, "50"));
    EXPECT_EQ(dialog.RowCount, 1);
    // The total stays at 100.00 and not 150.00, because the unnumbered row is left out of the sums
    // as well as the count.
    EXPECT_TRUE(dialog.TotalsLine->text().contains("100.00")) << dialog.TotalsLine->text().toStdString();

    CDlgTaxLines purchase;
    purchase.PurchaseFlag = 1;
    purchase.show();
    EXPECT_EQ(purchase.windowTitle(), "TAX_LINES_PURCHASE");
}

TEST_P(LineDialogsTest, FormRebuildsItsVatRowsFromTheGrid)
{
    CMyEspeciallyFormView form;
    // The except amount 3 and RowOrder 21 are given values unlike a new row's 0 and -1, so losing
    // either in the rebuild would show.
    form.TaxLines = {{"T1", "2024-03-04", "first", 7, 100, 7, "G", 3, 21}};
    form.SetDialogRunner([&](QDialog& d) {
        auto& dialog = dynamic_cast<CDlgTaxLines&>(d);
        dialog.show();
        EXPECT_EQ(dialog.Grid->GetData(kTaxRateColumn, 0), "7.00");
        // An empty number with a description makes a row that is kept but not counted.
        dialog.Grid->EditCell(kTaxNoColumn, 1, "");
        dialog.Grid->EditCell(kTaxDescColumn, 1, "ไม่มีเลขที่");
        // F11 finishes the dialog as OK would; the form takes the rows only because the result
        // returned below says so.
        QTest::keyClick(&dialog, Qt::Key_F11);
        return dialog.result();
    });
    form.EditTaxLines();
    // One counted row against two kept: TaxLineCount follows the tax numbers, not the size of
    // TaxLines.
    EXPECT_EQ(form.TaxLineCount, 1);
    ASSERT_EQ(form.TaxLines.size(), 2u);
    EXPECT_EQ(form.TaxLines[0].RowOrder, 21);
    EXPECT_EQ(form.TaxLines[0].ExceptTaxAmount, 3);
    EXPECT_EQ(form.TaxLines[0].ShortTaxDesc, "first");
    EXPECT_EQ(form.TaxLines[1].RowOrder, -1);
    EXPECT_EQ(form.TaxLines[1].ShortTaxDesc, "ไม่มีเลขที่");
}

INSTANTIATE_TEST_SUITE_P(Engines, LineDialogsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
}  // namespace docbase_test
