/*
 * Drives a database form through its record commands, report drill-downs and quick commands, once
 * per database engine, and checks screen, tables and log together. SetUp gives each test a company
 * database holding groups G01 to G03 with logging on. A test logs a user on, creates a form, then
 * sends commands through onCommand or hands a filter over in the application's drill-down fields.
 * The outcome is read from three places: the form's code field, the groups() and logRows()
 * snapshots of the tables, and the test application's record of messages, beeps and browsed rows.
 */
#include <gtest/gtest.h>

#include "platform/ui/record_toolbar.h"

#include "ar_group_test_form.h"
#include "form_test_app.h"
#include "support/company_fixture.h"

namespace {

// The member order matters: test owns the application whose data source db() returns, and scratch
// is declared after it, so scratch is destroyed first, while that data source still exists.
class DbFormTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db());
        // These three rows are the baseline for the expected lists and counts below, such as 3 + 2
        // = 5 groups in the log switch test. Adding a row here means changing those.
        ASSERT_TRUE(testdb::insertRows(db(), "KXARGroup",
                                       {{{"Code", "G01"}, {"Name", "general"}},
                                        {{"Code", "G02"}, {"Name", "member"}},
                                        {{"Code", "G03"}, {"Name", "staff"}}}));
        // The tests that compare log rows count on this switch being 1; the log switch test sets
        // it itself for each pass.
        test.app.companyConfig.LogBookUse = 1;
    }

    CZDataSource& db() { return test.app.MainDataSource; }

    // "code=name" of every group, by code.
    QStringList groups()
    {
        QStringList all;
        // A rowset of its own on each call, so the result comes from the table and not from the
        // records a form is holding.
        CZRowset rows(&db());
        rows.Open("SELECT Code, Name FROM KXARGroup ORDER BY Code");
        for (; !rows.IsEOF(); rows.FetchRow())
            all << rows.GetFieldValue("Code") + "=" + rows.GetFieldValue("Name");
        return all;
    }

    // "work type/menu/document/short word/user" of every user-log row, in order.
    QStringList logRows()
    {
        QStringList all;
        CZRowset rows(&db());
        rows.Open("SELECT * FROM KXUserLogBook ORDER BY RowOrder");
        for (; !rows.IsEOF(); rows.FetchRow())
            all << QStringList{rows.GetFieldValue("WorkType"), rows.GetFieldValue("MenuID"),
                               rows.GetFieldValue("DocNo"), rows.GetFieldValue("ShortWord"),
                               rows.GetFieldValue("UserID")}
                       .join("/");
        return all;
    }
    // The log row the test form writes for a document: under the code-table command.
    static QString logRow(int workType, const char* docNo)
    {
        // logRow(0, "G04") gives "0/", the code-table command, then "/G04/Customer groups/SA". In
        // the tests work type 0 is a new record, 1 a change and 2 a deletion. The user is fixed,
        // so the helper fits only tests logged on as SA.
        return QStringLiteral("%1/%2/%3/Customer groups/SA").arg(workType).arg(kCmdCodeTables).arg(docNo);
    }

    FormTestApp test;
    testdb::Scratch scratch{GetParam()};
};

// The whole life of a record in one form. Because the log is compared as a complete list at the
// end, the test also shows that browsing, Find and a declined delete write no log row.
TEST_P(DbFormTest, BrowsesSavesAndDeletesWritingOneLogRowEach)
{
    ASSERT_TRUE(test.LogOn("SA"));
    CArGroupTestForm form;
    form.show();
    // A zero-based row for Find to pick: 2 is the third of the three groups, G03.
    test.browseChoice = 2;
    QStringList seen;
    // The first Next on a newly shown form lands on the first record instead of passing it, giving
    // G01, then G02. The first Prev returns to G01 and the second stays there with a beep. Find
    // jumps to G03, where the last Next can only beep.
    for (int command : {kCmdRecNext, kCmdRecNext, kCmdRecPrev, kCmdRecPrev, kCmdRecFind, kCmdRecNext}) {
        form.onCommand(command);
        seen << form.code->text();
    }
    EXPECT_EQ(seen, (QStringList{"G01", "G02", "G01", "G01", "G03", "G03"}));
    EXPECT_EQ(test.beeps, 2);  // Prev on the first record, Next on the last
    EXPECT_EQ(test.browsedRows, 3);

    // New empties the fields and turns Delete off, since there is no stored record to delete until
    // the save succeeds.
    form.onCommand(kCmdRecNew);
    EXPECT_TRUE(form.NewRecord);
    EXPECT_EQ(form.code->text(), "");
    EXPECT_FALSE(form.recordToolBar()->IsButtonEnabled(kCmdRecDelete));
    form.code->setText("G04");
    form.name->setText("new one");
    // The first save goes through the toolbar button, the next through the command, so both routes
    // are covered. The first inserts G04; it clears NewRecord, and so the second changes the same
    // row instead of inserting another.
    EXPECT_TRUE(form.recordToolBar()->Press(kCmdRecSave));
    EXPECT_FALSE(form.NewRecord);
    EXPECT_TRUE(form.recordToolBar()->IsButtonEnabled(kCmdRecDelete));
    form.name->setText("renamed");
    form.onCommand(kCmdRecSave);
    EXPECT_EQ(groups(), (QStringList{"G01=general", "G02=member", "G03=staff", "G04=renamed"}));

    // Answers are used up in order: the first delete gets No, the second Yes.
    test.Answer({false, true});
    form.onCommand(kCmdRecDelete);  // answered No
    EXPECT_EQ(groups().size(), 4);
    form.onCommand(kCmdRecDelete);
    EXPECT_EQ(groups(), (QStringList{"G01=general", "G02=member", "G03=staff"}));
    // The whole list is compared, so the confirmation is asked once per delete and no other
    // message has appeared since the start of the test.
    EXPECT_EQ(test.shown, (QStringList{TestText(kMsgConfirmDelete), TestText(kMsgConfirmDelete)}));
    EXPECT_FALSE(form.code->text().isEmpty());  // a remaining record shows

    // One row each for the insert, the rename and the confirmed delete, in the order they were
    // made.
    EXPECT_EQ(logRows(), (QStringList{logRow(0, "G04"), logRow(1, "G04"), logRow(2, "G04")}));
}

// A keyed form reads its records a window at a time: Next and Prev cross from window to
// window in the key's order, stop with a beep at either end and go on from there, and no
// command holds more than a window of records.
TEST_P(DbFormTest, KeyedFormStepsThroughItsRecordsAWindowAtATime)
{
    // Five records do not divide evenly by a window of two, so the walk meets two window borders
    // and a last window that cannot simply be the next full pair.
    ASSERT_TRUE(testdb::insertRows(db(), "KXARGroup",
                                   {{{"Code", "G04"}, {"Name", "four"}}, {{"Code", "G05"}, {"Name", "five"}}}));
    ASSERT_TRUE(test.LogOn("SA"));
    CArGroupTestForm form;
    // Key and window are set before show() and before any command, so all the records this form
    // reads are read by window.
    form.RecordKey = "KXARGroup.Code";
    form.RecordWindow = 2;
    form.show();
    QStringList seen;
    int mostHeld = 0;
    const auto run = [&](std::initializer_list<int> commands) {
        for (int command : commands) {
            form.onCommand(command);
            seen << form.code->text();
            // The count is taken after each command, so it measures what the form keeps between
            // commands.
            mostHeld = qMax(mostHeld, form.FormRowset->GetRecordCount());
        }
    };
    // Five Nexts reach G05, the sixth stays there and beeps, and Prev then goes on to G04 as if
    // the extra Next had not happened.
    run({kCmdRecNext, kCmdRecNext, kCmdRecNext, kCmdRecNext, kCmdRecNext, kCmdRecNext, kCmdRecPrev});
    EXPECT_EQ(seen, (QStringList{"G01", "G02", "G03", "G04", "G05", "G05", "G04"}));
    EXPECT_EQ(test.beeps, 1);
    // run() appends to seen, so it is emptied before the way back; beeps is not reset, which is
    // why the next count is 2 and not 1.
    seen.clear();
    // From G04 three Prevs reach G01, the fourth beeps and stays, and Next continues to G02.
    run({kCmdRecPrev, kCmdRecPrev, kCmdRecPrev, kCmdRecPrev, kCmdRecNext});
    EXPECT_EQ(seen, (QStringList{"G03", "G02", "G01", "G01", "G02"}));
    EXPECT_EQ(test.beeps, 2);

    // Find offers the latest window; Prev on a new form starts at the last record.
    test.browseChoice = 0;
    run({kCmdRecFind});
    // Two rows offered, not five. Choice 0 shows G04, so the window offered was G04 and G05,
    // although the form stood on G02.
    EXPECT_EQ(test.browsedRows, 2);
    EXPECT_EQ(form.code->text(), "G04");
    CArGroupTestForm fresh;
    // The key is given without its table name here and with it above; both forms have to work.
    fresh.RecordKey = "Code";
    fresh.RecordWindow = 2;
    fresh.onCommand(kCmdRecPrev);
    EXPECT_EQ(fresh.code->text(), "G05");
    // Equality, not an upper bound: the window was filled at least once and never exceeded after a
    // command.
    EXPECT_EQ(mostHeld, 2);
}

// Each record command needs its own right; without it the command is refused with a
// message and nothing is written.
TEST_P(DbFormTest, EachRecordCommandNeedsItsRight)
{
    struct Case {
        const char* what;
        int command;
        bool allowed;
    };
    // Each command comes as a pair, refused and then allowed. The allowed cases change the table,
    // so the cases are not independent of each other's data.
    const Case cases[] = {
        {"new without insert", kCmdRecNew, false},       {"new with insert", kCmdRecNew, true},
        {"save without edit", kCmdRecSave, false},       {"save with edit", kCmdRecSave, true},
        {"delete without delete", kCmdRecDelete, false}, {"delete with delete", kCmdRecDelete, true},
    };
    // Indexed by which, so the order must follow the command ids: New, Save and Delete have to be
    // consecutive numbers for the subtraction below to work.
    const char* refusal[] = {kMsgNoInsertRight, kMsgNoEditRight, kMsgNoDeleteRight};
    int user = 0;
    for (const Case& c : cases) {
        const int which = c.command - kCmdRecNew;  // 0 insert, 1 edit, 2 delete
        const int given = c.allowed ? 1 : 0;
        // The tested right gets given and the two others its opposite. "save without edit" yields
        // insert 1, edit 0, delete 1, so the other rights must not help; "save with edit" yields
        // 0, 1, 0, so edit alone must be enough. A new user name per case keeps the rights of one
        // case out of the next.
        ASSERT_TRUE(
            test.LogOn(QString("U%1").arg(++user), {{kCmdCodeTables, 1, which == 0 ? given : 1 - given,
                                                     which == 1 ? given : 1 - given, which == 2 ? given : 1 - given}}));
        test.shown.clear();
        // Taken afresh for each case, because earlier allowed cases have already added, renamed or
        // deleted groups and written log rows.
        const QStringList before = groups();
        const int logBefore = int(logRows().size());
        CArGroupTestForm form;
        form.show();
        // Save and Delete need a current record, and the code it shows is what a refusal must
        // leave on the screen.
        form.onCommand(kCmdRecNext);
        const QString shownCode = form.code->text();
        if (c.command == kCmdRecNew) {
            form.onCommand(kCmdRecNew);
            // Without the right New is refused and NewRecord stays false, so nothing is saved.
            // With it, the save has to pass on the insert right alone, as the edit right is 0 in
            // that case.
            if (form.NewRecord) {
                form.code->setText(QString("N%1").arg(user));
                form.onCommand(kCmdRecSave);
            }
        } else if (c.command == kCmdRecSave) {
            // The user number makes the name differ from the stored one, so an allowed save is
            // certain to change groups().
            form.name->setText(QString("E%1").arg(user));
            form.onCommand(kCmdRecSave);
        } else {
            test.Answer({true});
            form.onCommand(kCmdRecDelete);
        }
        if (c.allowed) {
            EXPECT_NE(groups(), before) << c.what;
            EXPECT_EQ(logRows().size(), logBefore + 1) << c.what;
        } else {
            EXPECT_EQ(groups(), before) << c.what;
            EXPECT_EQ(logRows().size(), logBefore) << c.what;
            // The refusal must be the only message, which also shows that a refused delete does
            // not ask for confirmation first.
            EXPECT_EQ(test.shown, QStringList{TestText(refusal[which])}) << c.what;
            EXPECT_EQ(form.code->text(), shownCode) << c.what;
        }
    }
}

// Two identical saves, L0 with the switch off and L1 with it on. Both groups must be stored, so
// the switch affects the log alone.
TEST_P(DbFormTest, TheCompanysLogSwitchDecidesWhetherALogRowIsWritten)
{
    ASSERT_TRUE(test.LogOn("SA"));
    for (int logBookUse : {0, 1}) {
        test.app.companyConfig.LogBookUse = logBookUse;
        CArGroupTestForm form;
        form.show();
        form.onCommand(kCmdRecNew);
        form.code->setText(QString("L%1").arg(logBookUse));
        form.onCommand(kCmdRecSave);
        EXPECT_FALSE(form.NewRecord);
    }
    // The three seeded groups plus L0 and L1.
    EXPECT_EQ(groups().size(), 5);
    EXPECT_EQ(logRows(), QStringList{logRow(0, "L1")});
}

// A save is stored together with its log row or not at all.
TEST_P(DbFormTest, ASaveWhoseRowsCannotAllBeWrittenLeavesNothing)
{
    ASSERT_TRUE(test.LogOn("SA"));
    CArGroupTestForm form;
    form.show();
    form.onCommand(kCmdRecNew);
    form.code->setText("G01");  // taken already
    form.onCommand(kCmdRecSave);
    // After a failed save the form stays in the new state, so the user can correct the code and
    // save again, as the next step does.
    EXPECT_TRUE(form.NewRecord);
    EXPECT_EQ(test.shown, QStringList{TestText(kMsgSaveFailed)});

    // G09 is a free code, so now only the log row can fail. Its absence from groups() below shows
    // that the record was undone together with it.
    ASSERT_GE(db().Execute("DROP TABLE KXUserLogBook"), 0);
    form.code->setText("G09");
    form.onCommand(kCmdRecSave);
    EXPECT_TRUE(form.NewRecord);
    EXPECT_EQ(groups(), (QStringList{"G01=general", "G02=member", "G03=staff"}));
    // A failed save must also end its transaction, or later work on this data source would fall
    // into it.
    EXPECT_FALSE(db().inTransaction());
}

// A report's filter is taken by the form once; a form already open requeries on request.
TEST_P(DbFormTest, DrillDownShowsTheRecordTheFilterSelects)
{
    ASSERT_TRUE(test.LogOn("SA"));
    // Handed over before show(), which opens the form on the selected record and empties the
    // filter so that the next form does not take it too.
    test.app.DrillDownFilter = "Code = 'G02'";
    CArGroupTestForm form;
    form.show();
    EXPECT_EQ(form.code->text(), "G02");
    EXPECT_FALSE(form.NewRecord);
    EXPECT_EQ(test.app.DrillDownFilter, "");

    EXPECT_FALSE(form.RequeryByDrillDown());  // nothing handed over: nothing changes
    test.app.DrillDownFilter = "Code = 'G03'";
    EXPECT_TRUE(form.RequeryByDrillDown());
    EXPECT_EQ(form.code->text(), "G03");

    // Refused as a whole: the valid first half is not used either, so G03 stays on screen and all
    // three groups remain.
    test.app.DrillDownFilter = "Code = 'G01'; DELETE FROM KXARGroup";
    EXPECT_FALSE(form.RequeryByDrillDown());
    EXPECT_EQ(form.code->text(), "G03");
    EXPECT_EQ(groups().size(), 3);
    EXPECT_EQ(test.shown, QStringList{TestText(kMsgQuickOneStatement)});
}

// A report's drill-down by a column and a value: the value is bound, so an apostrophe is
// only a letter; a column that is not a plain name is refused.
TEST_P(DbFormTest, DrillDownRecordBindsItsValue)
{
    ASSERT_TRUE(test.LogOn("SA"));
    test.app.DrillDownRecord = CDrillDownRecord{"Code", "G03"};
    CArGroupTestForm form;
    form.show();
    EXPECT_EQ(form.code->text(), "G03");
    // Taken once, like the text filter: the optional is empty after the form has opened.
    EXPECT_FALSE(test.app.DrillDownRecord);
    struct Case {
        const char* column;
        const char* value;
        bool found;
        const char* shows;
    };
    // One form runs the cases in order, so a case that finds nothing must still show the previous
    // record, G02. The second value is searched for as a literal code and matches no group; the
    // third column is not a plain name. The last case shows that the form still works after both.
    const Case cases[] = {
        {"Code", "G02", true, "G02"},
        {"Code", "G01' OR '1' = '1", false, "G02"},
        {"Code = 'G01' OR Code", "G01", false, "G02"},
        {"Code", "G01", true, "G01"},
    };
    for (const Case& c : cases) {
        test.app.DrillDownRecord = CDrillDownRecord{c.column, c.value};
        EXPECT_EQ(form.RequeryByDrillDown(), c.found) << c.column << " " << c.value;
        EXPECT_EQ(form.code->text(), c.shows) << c.column << " " << c.value;
        // The request is used up even when it is refused or finds nothing, so it cannot be applied
        // again later.
        EXPECT_FALSE(test.app.DrillDownRecord);
    }
    EXPECT_EQ(groups().size(), 3);
}

// The steps follow the checks a quick update passes: the user, a single statement, a statement
// that runs, and the user's consent. Until the consent at the end, groups and log must stay as
// they were.
TEST_P(DbFormTest, QuickUpdateIsForTheAdministratorOneStatementAndAsked)
{
    const QStringList original = groups();
    // RunQuickCommand takes its text from DrillDownFilter. Messages are cleared first so that each
    // check sees those of its own command.
    const auto quick = [&](CArGroupTestForm& form, const char* text) {
        test.shown.clear();
        test.app.DrillDownFilter = text;
        return form.RunQuickCommand();
    };
    {
        // CLERK has all the rights on the code tables and is still refused, so those rights do not
        // open the quick update.
        ASSERT_TRUE(test.LogOn("CLERK", {{kCmdCodeTables, 1, 1, 1, 1}}));
        CArGroupTestForm form;
        form.show();
        EXPECT_FALSE(quick(form, "!UPDATE KXARGroup SET Name = 'x'"));
        EXPECT_EQ(test.shown, QStringList{TestText(kMsgQuickUpdateRefused)});
    }
    ASSERT_TRUE(test.LogOn("SA"));
    CArGroupTestForm form;
    form.show();
    // Lower case "update" is recognised as well: the refusal is about the second statement, not
    // about the command word.
    EXPECT_FALSE(quick(form, "!update KXARGroup SET Name = 'x'; DELETE FROM KXARGroup"));
    EXPECT_EQ(test.shown, QStringList{TestText(kMsgQuickOneStatement)});
    EXPECT_FALSE(quick(form, "!UPDATE KXNoSuchTable SET Name = 'x'"));
    EXPECT_EQ(test.shown, QStringList{TestText(kMsgQuickUpdateFailed)});  // rolled back, nothing asked
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(groups(), original);
    EXPECT_TRUE(logRows().isEmpty());

    test.Answer({false});
    EXPECT_FALSE(quick(form, "!UPDATE KXARGroup SET Name = 'Mixed Case' WHERE Code = 'G01'"));
    // The question names the number of rows concerned, 1 here because the condition matches G01
    // alone. Answering No leaves the table unchanged.
    EXPECT_EQ(test.shown, QStringList{kQuickUpdateTestText.arg(1)});
    EXPECT_EQ(groups(), original);
    test.Answer({true});
    EXPECT_TRUE(quick(form, "!UPDATE KXARGroup SET Name = 'Mixed Case' WHERE Code = 'G01'"));
    EXPECT_EQ(groups().first(), "G01=Mixed Case");  // the user's letters are kept
    // One row of work type 1 with an empty document number, since the update belongs to no single
    // record. The refused, failed and declined attempts left no row.
    EXPECT_EQ(logRows(), QStringList{logRow(1, "")});
}

TEST_P(DbFormTest, QuickFindSelectsReadOnlyAndBrowsesByText)
{
    ASSERT_TRUE(test.LogOn("SA"));
    CArGroupTestForm form;
    form.show();
    struct Case {
        const char* text;
        bool done;
        const char* shows;
    };
    // The cases share one form, so a failing one must show what the last good one left: G03 from
    // "#taf" on. "@" takes a condition or a text, and "@g02" finds G02 whatever the case of its
    // letters; "#taf" matches inside the name "staff". The empty text comes first, while the form
    // still shows nothing.
    const Case cases[] = {
        {"", false, ""},
        {"@all", true, "G01"},
        {"@Code = 'G03'", true, "G03"},
        {"@g02", true, "G02"},
        {"#taf", true, "G03"},
        {"@Code = 'G01'; DELETE FROM KXARGroup", false, "G03"},
        {"@Code = = 'G01'", false, "G03"},
        {"@Code = 'G99'", false, "G03"},
        {"?anything", false, "G03"},
    };
    for (const Case& c : cases) {
        test.app.DrillDownFilter = c.text;
        EXPECT_EQ(form.RunQuickCommand(), c.done) << c.text;
        EXPECT_EQ(form.code->text(), c.shows) << c.text;
        // Checked after failures too: a broken condition must not leave the reading transaction
        // open.
        EXPECT_FALSE(db().inTransaction()) << c.text;
    }
    EXPECT_EQ(groups().size(), 3);
}

// The configuration of a transaction key gives the form its records and printed forms; a
// configuration naming a table the schema does not know is not taken.
TEST_P(DbFormTest, TransactionConfigurationGivesTheFormItsRecords)
{
    // ArGroupConfig is the complete example: its filter leaves out G02 and its order puts G03
    // before G01. The Bad entries must be refused, one for a second statement in the table name
    // and one for a subquery in the join, while BarcodeConfig shows that an ordinary join is
    // accepted.
    ASSERT_TRUE(testdb::insertRows(
        db(), "KXSysTRFormat",
        {{{"TransKey", "ArGroupConfig"},
          {"MainTable", "KXARGroup"},
          {"JoinTable", "KXARGroup"},
          {"FilterBy", "Code <> 'G02'"},
          {"SortBy", "Code DESC"},
          {"SlipFomName", "slip.kfm"},
          {"DocFormat", "G##"}},
         {{"TransKey", "BadConfig"}, {"MainTable", "KXARGroup; DROP TABLE KXAr"}},
         {{"TransKey", "BadJoin"},
          {"MainTable", "KXARGroup"},
          {"JoinTable", "KXARGroup INNER JOIN (SELECT * FROM KXAr) a ON a.Code = KXARGroup.Code"}},
         {{"TransKey", "BarcodeConfig"},
          {"MainTable", "KXBarCodeMaster"},
          {"JoinTable", "KXBarCodeMaster INNER JOIN KXItem ON KXBarCodeMaster.ItemCode = KXItem.Code"}}}));
    ASSERT_TRUE(testdb::insertRows(db(), "KXSysTRFom",
                                   {{{"TransKey", "ArGroupConfig"}, {"FormFileName", "a.kfm"}},
                                    {{"TransKey", "ArGroupConfig"}, {"FormFileName", "b.kfm"}}}));
    ASSERT_TRUE(test.LogOn("SA"));
    CArGroupTestForm form;
    EXPECT_EQ(form.LoadTransactionConfig("NoSuchKey"), 0);
    EXPECT_EQ(form.LoadTransactionConfig("BadConfig"), 0);
    EXPECT_EQ(form.LoadTransactionConfig("BadJoin"), 0);
    ASSERT_EQ(form.LoadTransactionConfig("BarcodeConfig"), 1);
    EXPECT_EQ(form.OpenFormRecords(), 0);  // a join of the schema's tables runs
    // The key is found although its case differs from the stored "ArGroupConfig", and this load
    // replaces the barcode configuration taken just before.
    ASSERT_EQ(form.LoadTransactionConfig("argroupconfig"), 1);
    EXPECT_EQ(form.FormFiles, (QStringList{"a.kfm", "b.kfm"}));
    EXPECT_EQ(form.SlipFormFile, "slip.kfm");
    EXPECT_EQ(form.DocFormat, "G##");
    form.show();
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        form.onCommand(kCmdRecNext);
        seen << form.code->text();
    }
    // The configured order gives G03, then G01; the third Next finds no further record, so it
    // stays and beeps.
    EXPECT_EQ(seen, (QStringList{"G03", "G01", "G01"}));
    EXPECT_EQ(test.beeps, 1);
}

// Repeats each test for every engine that testdb::engines() returns, with the engine's name in the
// test name so that a failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Engines, DbFormTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
