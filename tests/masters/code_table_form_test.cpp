// The code table editor on the sample company: a save by line (new, incomplete, erased
// code, erased name, changed code) in one transaction with its log row, the status bar
// naming the table; repeated codes
// and in-use codes refused by name; Yes while switching tables saves and loads the chosen
// one; F2; import and export through the dialog; F5 refused or failing as a whole; the
// printout.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>

#include "framework/core/command_ids.h"
#include "masters/core/code_usage.h"
#include "masters/masters_form_fixture.h"
#include "masters/setup/core/code_tables.h"
#include "masters/setup/screens/dlg_import_export.h"
#include "masters/setup/screens/my_frm_base_master.h"
#include "platform/admin/sample_company_tables.h"
#include "platform/printform/shipped_layouts.h"
#include "platform/tool/registry.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/pdf_print_runner.h"
#include "support/pdf_text.h"

namespace {

// Each test drives the real editor form on a company database: it picks a table in the combo box,
// types into the grid with EditCell, then saves, switches tables, presses a key or sends a
// command. What comes of it is read back from the database, from the grid and from the messages
// and status line the base fixture collects. The answer flag stands for the user's reply to a
// question and has to be set before the step that asks it. The grid's column 0 is the code and
// column 1 the name.
constexpr int kUnits = 11;  // KXItemUnit in the list
constexpr int kGroups = 1;  // KXItemGroup

class CodeTableFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it is
        // tested here before anything below uses the company.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Each text is loaded as its own key, so a test compares keys and filled-in arguments:
        // "CODE_TABLES_SAVE_CHANGES %1" for the units shows as "CODE_TABLES_SAVE_CHANGES
        // KXItemUnit".
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"CODE_TABLES_SAVE_CHANGES %1", "CODE_TABLES_CODE_TWICE", "CODE_TABLES_CODE_IN_USE",
                        "CODE_TABLES_LINES_SKIPPED", "SETUP_COMPLETE", "CODE_TABLES_CANNOT_RUN",
                        "CODE_TABLES_EXAMPLES_IN_USE", "USE_DATAEXAMPLE_DELETEOLEDTA", "MSG_SAVE_FAILED",
                        "SET_ITEM_UNIT", "SET_ITEM_GROUP", "53000", "MSG_SAVED_STATUS %1 %2"}));
        // Inserted before a table is chosen, so the three lines are already in the grid when
        // choose(kUnits) loads it.
        execute(
            "INSERT INTO KXItemUnit (Code, Name) VALUES ('ZA', 'erase my code'), ('ZB', 'erase my name'),"
            " ('ZC', 'rename me')");
        form = openForm<CMyFrmBaseMaster>();
    }

    void TearDown() override
    {
        // Left to the fixture's destructor, the form would outlive the base tear-down that
        // follows.
        form.reset();
        SetRegistryStoreFile(QString());
        MasterFormTest::TearDown();
    }

    // The combo box signals a change only when the index differs, so choosing the current entry
    // again loads nothing.
    void choose(int entry) { form->TableList()->setCurrentIndex(entry); }
    CKInputListWnd& grid() { return *form->Grid(); }
    // Compares the code exactly, letter case included, and gives -1 when no line holds it.
    int lineOf(const QString& code)
    {
        for (int row = 0; row < grid().GetRecordCount(); ++row)
            if (grid().GetData(0, row) == code)
                return row;
        return -1;
    }
    QStringList units() { return rows("SELECT Code, Name FROM KXItemUnit ORDER BY Code"); }
    void pressOnGrid(int key)
    {
        // sendEvent handles the key before it returns and does not take the event over, so it can
        // live on the stack and the result can be checked at once.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid().view(), &press);
    }

    // Every code table's rows, to see that nothing changed.
    QStringList codeTables()
    {
        QStringList all;
        for (const CCodeTable& table : CodeTables())
            all << rows(QString("SELECT Code, Name FROM %1 ORDER BY Code").arg(table.Table));
        return all;
    }

    QTemporaryDir dir;
    std::unique_ptr<CMyFrmBaseMaster> form;
};

TEST_P(CodeTableFormTest, SavesLineByLineInOneTransactionWithItsLogRow)
{
    choose(kUnits);
    ASSERT_EQ(form->CurrentTable(), "KXItemUnit");
    const int stored = grid().GetRecordCount();
    ASSERT_EQ(stored, units().size());
    ASSERT_TRUE(grid().EditCell(0, lineOf("ZA"), ""));
    ASSERT_TRUE(grid().EditCell(1, lineOf("ZB"), ""));
    ASSERT_TRUE(grid().EditCell(0, lineOf("ZC"), "ZD"));
    // Rows count from 0, so stored is the first row below the loaded lines, and typing there adds
    // a line. Erasing ZA's code above did not take its line out of the grid, so this index still
    // holds.
    ASSERT_TRUE(grid().EditCell(0, stored, "ZN"));
    ASSERT_TRUE(grid().EditCell(1, stored, "new one"));
    ASSERT_TRUE(grid().EditCell(0, stored + 1, "ZX"));  // no name
    ASSERT_TRUE(grid().EditCell(1, stored + 2, ""));    // nothing typed
    ASSERT_TRUE(form->IsModified());

    EXPECT_TRUE(form->SaveTable());
    // The skipped line is numbered from 1: ZX sits in row stored + 1, which the user sees as line
    // stored + 2. The blank line below it is not reported.
    EXPECT_EQ(messages, QStringList{"CODE_TABLES_LINES_SKIPPED\n" + QString::number(stored + 2)});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 53000 SET_ITEM_UNIT");
    const QStringList after = units();
    EXPECT_FALSE(after.contains("ZA|erase my code"));
    EXPECT_TRUE(after.contains("ZB|"));
    EXPECT_TRUE(after.contains("ZD|rename me"));
    EXPECT_TRUE(after.contains("ZN|new one"));
    EXPECT_EQ(after.filter(QRegularExpression("^Z[CX]\\|")), QStringList());
    EXPECT_EQ(after.size(), stored);  // one deleted, one inserted
    // The count is the stored lines plus the three rows edited below them, so lines that wrote
    // nothing are in it: 20 stored lines give 23.
    EXPECT_EQ(rows("SELECT ShortWord, DetailCount FROM KXUserLogBook WHERE MenuID = 10024"),
              QStringList({"53000:KXItemUnit|" + QString::number(stored + 3)}));
    // A save asked for directly ends with no table chosen, unlike the save made on the way to
    // another table.
    EXPECT_TRUE(form->CurrentTable().isEmpty());
    EXPECT_EQ(form->TableList()->currentIndex(), -1);
    EXPECT_EQ(grid().GetRecordCount(), 0);
}

TEST_P(CodeTableFormTest, RepeatedAndInUseCodesRefuseTheSaveByName)
{
    // The code in the message is not always the typed one: typing zb below ZB reports zb, but
    // renaming ZA to zc reports the stored ZC.
    const struct {
        const char* what;
        int column;
        // The code of the line to change, or null for a new line below the last.
        const char* from;
        const char* typed;
        const char* message;
    } cases[] = {
        {"a code in use renamed", 0, "BTL", "BTX", "CODE_TABLES_CODE_IN_USE\nBTL"},
        {"a code in use erased", 0, "BTL", "", "CODE_TABLES_CODE_IN_USE\nBTL"},
        {"a new line repeating a code in another case", 0, nullptr, "zb", "CODE_TABLES_CODE_TWICE\nzb"},
        {"a renamed line taking another's code", 0, "ZA", "zc", "CODE_TABLES_CODE_TWICE\nZC"},
    };
    // The first two cases need a code that some record holds; without this check a change in the
    // sample data would look like a fault in the save.
    ASSERT_EQ(FindCodeUse(app.MainDataSource, "KXItemUnit", "btl"), CodeUse::Used);
    const QStringList before = units();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaving the table first makes the next choice a real change, so the lines are loaded
        // afresh. From the second case on it also drops the refused edits, as answer is then
        // false.
        choose(-1);
        choose(kUnits);
        // Leaving the changed table asks a question that lands in messages, so they are cleared
        // only after both choices.
        messages.clear();
        const int row = c.from ? lineOf(c.from) : grid().GetRecordCount();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(grid().EditCell(c.column, row, c.typed));
        // A line without a name counts as incomplete; with one, the repeated code is the only
        // thing wrong with it.
        if (!c.from)
            ASSERT_TRUE(grid().EditCell(1, row, "name"));
        EXPECT_FALSE(form->SaveTable());
        EXPECT_EQ(messages.join('|').toStdString(), c.message);
        EXPECT_EQ(statusLine(), "");
        EXPECT_EQ(units(), before);
        EXPECT_EQ(form->CurrentTable(), "KXItemUnit");  // the changes stay to be mended
        EXPECT_EQ(grid().GetData(c.column, row), c.typed);
        answer = false;  // leave them when switching back
    }
}

TEST_P(CodeTableFormTest, YesWhileSwitchingSavesAndLoadsTheChosenTable)
{
    choose(kUnits);
    ASSERT_TRUE(grid().EditCell(1, lineOf("ZA"), "saved on the way"));
    answer = true;
    choose(kGroups);
    EXPECT_EQ(messages, QStringList{"CODE_TABLES_SAVE_CHANGES KXItemUnit"});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 53000 SET_ITEM_UNIT");
    EXPECT_TRUE(units().contains("ZA|saved on the way"));
    EXPECT_EQ(form->CurrentTable(), "KXItemGroup");
    // The save must not clear the choice here, or the table just picked would be lost.
    EXPECT_EQ(form->TableList()->currentIndex(), kGroups);
    EXPECT_EQ(grid().GetRecordCount(), rows("SELECT Code FROM KXItemGroup").size());
    EXPECT_GT(grid().GetRecordCount(), 0);
    EXPECT_FALSE(form->IsModified());

    // No drops the changes and loads the chosen table all the same.
    messages.clear();
    ASSERT_TRUE(grid().EditCell(1, 0, "dropped"));
    answer = false;
    choose(kUnits);
    EXPECT_EQ(messages, QStringList({"CODE_TABLES_SAVE_CHANGES KXItemGroup"}));
    EXPECT_EQ(form->CurrentTable(), "KXItemUnit");
    EXPECT_EQ(rows("SELECT Code FROM KXItemGroup WHERE Name = 'dropped'"), QStringList());
}

TEST_P(CodeTableFormTest, F2FillsTheLineFromTheOneAboveWithTheNextCode)
{
    choose(kUnits);
    const int last = grid().GetRecordCount();
    ASSERT_TRUE(grid().EditCell(0, last, "A009"));
    ASSERT_TRUE(grid().EditCell(1, last, "above"));
    // Gives the line a code of its own, to show that F2 overwrites what was typed and does not
    // only fill empty cells.
    ASSERT_TRUE(grid().EditCell(0, last + 1, "x"));
    grid().Select(0, last + 1);
    pressOnGrid(Qt::Key_F2);
    // The number at the end of the code above goes up by one and keeps its width: A009 gives A010,
    // not A10.
    EXPECT_EQ(grid().GetData(0, last + 1), "A010");
    EXPECT_EQ(grid().GetData(1, last + 1), "above");

    const QString first = grid().GetData(0, 0);
    grid().Select(1, 0);
    pressOnGrid(Qt::Key_F2);  // nothing above the first line
    EXPECT_EQ(grid().GetData(0, 0), first);
    EXPECT_TRUE(messages.isEmpty());

    // A code with no number at its end has no next one, so F2 reports it and leaves the line below
    // as it was, still A010.
    ASSERT_TRUE(grid().EditCell(0, last, "NODIGIT"));
    grid().Select(0, last + 1);
    pressOnGrid(Qt::Key_F2);
    EXPECT_EQ(messages, QStringList({"CODE_TABLES_CANNOT_RUN"}));
    EXPECT_EQ(grid().GetData(0, last + 1), "A010");
}

TEST_P(CodeTableFormTest, ExportAndImportThroughTheDialogGiveNewLines)
{
    const QString path = dir.filePath("units.txt");
    int runs = 0;
    CDlgImportExport::Direction direction = CDlgImportExport::Export;
    // Takes the place of showing the dialog: it fills in the path and direction and accepts.
    // direction is captured by reference, so setting it to Import later turns the same runner
    // round.
    form->SetDialogRunner([&](QDialog& dialog) {
        auto& files = dynamic_cast<CDlgImportExport&>(dialog);
        files.SetPath(path);
        files.SetChosen(direction);
        ++runs;
        return int(QDialog::Accepted);
    });
    choose(kUnits);
    const int count = grid().GetRecordCount();
    form->OnImportExport();
    ASSERT_TRUE(QFile::exists(path));

    answer = false;
    choose(kGroups);
    direction = CDlgImportExport::Import;
    form->OnImportExport();
    EXPECT_EQ(runs, 2);
    // The count is that of the units alone, so the imported lines replaced the group lines loaded
    // before them and were not added below.
    ASSERT_EQ(grid().GetRecordCount(), count);
    EXPECT_EQ(grid().GetData(0, lineOf("ZB")), "ZB");
    EXPECT_EQ(grid().GetData(1, lineOf("ZB")), "erase my name");
    // The code column's shadow value is empty on each imported line, which is how the test tells a
    // new line from one loaded from the table.
    for (int row = 0; row < count; ++row)
        EXPECT_TRUE(grid().GetShadowData(0, row).isEmpty());
    EXPECT_TRUE(form->IsModified());
}

TEST_P(CodeTableFormTest, ExamplesReplaceEveryCodeTableWholeOrNotAtAll)
{
    execute("INSERT INTO KXItemUnit (Code, Name) VALUES ('ZZ', 'only here')");
    // The item holds the code in lower case, so the refusal, which names ZZ, also shows that
    // letter case does not hide a use.
    execute("UPDATE KXItem SET DefStkUnitCode = 'zz' WHERE Code = 'P01001'");
    const QStringList before = codeTables();

    choose(kUnits);
    pressOnGrid(Qt::Key_F5);
    EXPECT_EQ(messages, QStringList({"USE_DATAEXAMPLE_DELETEOLEDTA", "CODE_TABLES_EXAMPLES_IN_USE\nZZ"}));
    EXPECT_EQ(codeTables(), before);

    // Moves the item off ZZ, so that the in-use check no longer stops the load and the write
    // failures below can be reached.
    execute("UPDATE KXItem SET DefStkUnitCode = 'BTL' WHERE Code = 'P01001'");
    int failures = 0;
    // Fails the first write, then the second, and so on, until a run ends without meeting the
    // planned failure. If a load makes 20 writes, runs 1 to 20 fail and run 21 goes through.
    for (int n = 1;; ++n) {
        app.MainDataSource.FailNthChange(n);
        QStringList inUse;
        QString error;
        const bool loaded = LoadExampleCodeTables(app.MainDataSource, kSampleCompanyFolder, &inUse, &error);
        if (!app.MainDataSource.ChangeFailureMet()) {
            // The planned failure was not used up, so it is taken back before the connection is
            // used again.
            app.MainDataSource.FailNthChange(0);
            ASSERT_TRUE(loaded) << error.toStdString();
            break;
        }
        ++failures;
        EXPECT_FALSE(loaded);
        // Stops at the first difference, since later rounds would start from tables already
        // changed.
        ASSERT_EQ(codeTables(), before) << "write " << n;
    }
    EXPECT_GT(failures, 14);
    const QStringList after = units();
    EXPECT_FALSE(after.contains("ZZ|only here"));
    EXPECT_FALSE(after.contains("ZA|erase my code"));
    EXPECT_TRUE(after.contains("PCS|ชิ้น"));
}

TEST_P(CodeTableFormTest, ThePrintoutHoldsTheTableNameAndEveryLine)
{
    // Set before SetRegValue, so the form folder is written to a settings file in the temporary
    // folder.
    SetRegistryStoreFile(dir.filePath("settings.ini"));
    const QString forms = dir.filePath("forms");
    ASSERT_TRUE(SetRegValue(kRegProductKey, kRegFormFolder, forms));
    ASSERT_TRUE(InstallShippedLayouts(App().GetFormFolder()));
    // It is not handed to the form; from its construction on, it takes the print jobs and keeps
    // their PDF files in the folder.
    PdfPrintRunner printer(dir.path());

    form->onCommand(kBaseMasterPrint);  // no table chosen: nothing to print
    EXPECT_TRUE(printer.jobs.isEmpty());

    choose(kUnits);
    form->onCommand(kBaseMasterPrint);
    ASSERT_EQ(printer.jobs, QStringList({"preview"}));
    const QString text = PdfPrintRunner::Text(printer.files.first());
    EXPECT_TRUE(text.contains(PdfComparable("SET_ITEM_UNIT")));
    for (const QString& row : units()) {
        EXPECT_TRUE(text.contains(PdfComparable(row.section('|', 0, 0)))) << row.toStdString();
        // Takes everything after the first bar, so a name with a bar in it is still looked for
        // whole.
        EXPECT_TRUE(text.contains(PdfComparable(row.section('|', 1)))) << row.toStdString();
    }
    form->onCommand(kCmdFilePrint);  // the framework's print command goes to the printer
    EXPECT_EQ(printer.jobs, QStringList({"preview", "print asking"}));
    EXPECT_EQ(PdfPrintRunner::Text(printer.files.last()), text);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_MASTERS_ON_ENGINES(CodeTableFormTest);

}  // namespace
