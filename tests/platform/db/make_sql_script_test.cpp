/*
 * Checks how field values become INSERT and UPDATE statements, and what those store in a company
 * database on each engine. AddFieldForSave gathers the fields; InsertDB and UpdateDB then build
 * and run a statement, while GetScriptSQL only builds one and needs no data source. The gathered
 * fields outlast a run, so a script used for another row has to be cleared first. Most tests read
 * the tables back afterwards, since a refused statement must leave them as they were.
 */
#include <gtest/gtest.h>

#include "platform/db/make_sql_script.h"
#include "support/company_fixture.h"

namespace {

class MakeSqlScriptTest : public ::testing::TestWithParam<DbEngine> {};

// Every kind of field goes in bound, and an empty value is stored by its kind's rule.
TEST_P(MakeSqlScriptTest, InsertBindsEveryKindAndStoresEmptyValuesByKind)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    // The year type belongs to the data source, not to the script, and must be set before the
    // insert: it makes "14/12/2569" mean 2026, which is 2569 less 543.
    db.SetYearType(YearBuddhist);

    CMakeSQLScript script;
    script.AddFieldForSave("DocNo", "O'Brien-1", kFieldText);  // a quote is data, not SQL
    script.AddFieldForSave("BookCode", "B1", kFieldText);
    script.AddFieldForSave("DocDate", "14/12/2569", kFieldDate);  // shown in the Buddhist era
    script.AddFieldForSave("Amount", "1,234.50", kFieldNumber);
    script.AddFieldForSave("FExchangeRate", 2.345, 2);
    script.AddFieldForSave("Source", 7);
    script.AddFieldForSave("MyDescription", "", kFieldText);
    ASSERT_TRUE(script.InsertDB(db, "KXTrans")) << script.lastError().toStdString();

    // Without this the next row would name DocNo a second time, and a script that names a column
    // twice is refused.
    script.ClearFieldDataTemp();
    script.AddFieldForSave("DocNo", "EMPTY", kFieldText);
    script.AddFieldForSave("BookCode", "B1", kFieldText);
    script.AddFieldForSave("DocDate", " ", kFieldDate);
    script.AddFieldForSave("Amount", "", kFieldNumber);
    // The table name is found whatever its letter case.
    ASSERT_TRUE(script.InsertDB(db, "kxtrans")) << script.lastError().toStdString();

    CZRowset rows(&db);
    // The second row sets no Source. For the row with 7 to come first, that column must hold
    // something lower there and not NULL, which PostgreSQL puts first in a descending order.
    ASSERT_TRUE(
        rows.Open("SELECT DocNo, DocDate, Amount, FExchangeRate, Source, MyDescription FROM KXTrans"
                  " ORDER BY Source DESC"));
    ASSERT_EQ(rows.GetRecordCount(), 2);
    EXPECT_EQ(rows.GetFieldValue("DocNo"), "O'Brien-1");
    EXPECT_EQ(rows.dateValue("DocDate"), QDate(2026, 12, 14));
    EXPECT_DOUBLE_EQ(rows.GetFieldValueDouble("Amount", 4), 1234.5);
    // The field was added with 2 places, so 2.345 is stored as 2.35. Reading four places would
    // show a value that had not been rounded.
    EXPECT_DOUBLE_EQ(rows.GetFieldValueDouble("FExchangeRate", 4), 2.35);
    EXPECT_EQ(rows.GetFieldValueInt("Source"), 7);
    EXPECT_TRUE(rows.isNull("MyDescription"));
    rows.FetchRow();
    EXPECT_TRUE(rows.isNull("DocDate"));
    // An empty number is stored as 0, whereas an empty text and a blank date become NULL.
    EXPECT_FALSE(rows.isNull("Amount"));
    EXPECT_DOUBLE_EQ(rows.GetFieldValueDouble("Amount", 4), 0.0);
}

// The user log's time text ("...:SS:00") and an ISO date-time both read as the moment.
TEST_P(MakeSqlScriptTest, DateTimeTextsOfTheProgramAreRead)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    for (const char* text : {"2026/12/14 08:30:05:00", "2026-12-14 08:30:05"}) {
        // A new script for each text, so that the fields of the first row are not still there for
        // the second.
        CMakeSQLScript script;
        script.AddFieldForSave("WorkDate", text, kFieldDateTime);
        script.AddFieldForSave("ShortWord", text, kFieldText);
        ASSERT_TRUE(script.InsertDB(db, "KXUserLogBook")) << text << script.lastError().toStdString();
    }
    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open("SELECT WorkDate FROM KXUserLogBook"));
    ASSERT_EQ(rows.GetRecordCount(), 2);
    for (; !rows.IsEOF(); rows.FetchRow())
        EXPECT_EQ(rows.dateTimeValue("WorkDate"), QDateTime(QDate(2026, 12, 14), QTime(8, 30, 5)));
}

TEST_P(MakeSqlScriptTest, UpdateChangesOnlyTheRowsOfItsBoundCondition)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    ASSERT_TRUE(
        testdb::insertRows(db, "KXARGroup", {{{"Code", "G01"}, {"Name", "one"}}, {{"Code", "G02"}, {"Name", "two"}}}));

    CMakeSQLScript script;
    script.AddFieldForSave("Name", "it's new", kFieldText);
    // Pasted into the condition, this value would make it true for every row and change both
    // groups. Bound, it is merely a code that no row has, so the answer is 0 and not an error.
    EXPECT_EQ(script.UpdateDB(db, "KXARGroup", "Code = ?", {"G02' OR '1'='1"}), 0);
    // The same script runs again without its field being added anew.
    EXPECT_EQ(script.UpdateDB(db, "KXARGroup", "Code = ?", {"g02"}), 1);  // codes ignore letter case
    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open("SELECT Name FROM KXARGroup ORDER BY Code"));
    EXPECT_EQ(rows.GetFieldValue("Name"), "one");
    rows.FetchRow();
    EXPECT_EQ(rows.GetFieldValue("Name"), "it's new");
}

// A statement that cannot be built as asked is refused before anything runs.
TEST_P(MakeSqlScriptTest, RefusesNamesOutsideTheSchemaAndValuesThatDoNotRead)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    ASSERT_TRUE(testdb::insertRows(db, "KXARGroup", {{{"Code", "G01"}, {"Name", "one"}}}));

    // Each case spoils one part of an update, whether table, column, value, kind or condition, and
    // leaves the others valid, so the refusal can be traced to that part.
    struct Case {
        const char* what;
        const char* table;
        const char* column;
        const char* value;
        int kind;
        const char* condition;
    };
    const Case cases[] = {
        {"unknown table", "KXARGroup; DROP TABLE KXAr", "Name", "x", kFieldText, "Code = ?"},
        {"unknown column", "KXARGroup", "Name = 'x', Code", "x", kFieldText, "Code = ?"},
        {"number that is not one", "KXTrans", "Amount", "12abc", kFieldNumber, "DocNo = ?"},
        {"date that is not one", "KXTrans", "DocDate", "31/02/2026", kFieldDate, "DocNo = ?"},
        {"unknown kind", "KXARGroup", "Name", "x", 9, "Code = ?"},
        {"two statements", "KXARGroup", "Name", "x", kFieldText, "Code = ?; DELETE FROM KXARGroup"},
    };
    for (const Case& c : cases) {
        CMakeSQLScript script;
        script.AddFieldForSave(c.column, c.value, c.kind);
        // Built without the data source, so the refusal is seen before anything could reach the
        // database. UpdateDB then answers -1, which a caller can tell from 0 rows changed.
        const SqlScript statement = script.GetScriptSQL(c.table, kScriptUpdate, c.condition, {"G01"});
        EXPECT_FALSE(statement.isValid()) << c.what;
        EXPECT_FALSE(statement.error.isEmpty()) << c.what;
        EXPECT_EQ(script.UpdateDB(db, c.table, c.condition, {"G01"}), -1) << c.what;
        EXPECT_FALSE(script.InsertDB(db, c.table)) << c.what;
    }
    CMakeSQLScript twice;
    twice.AddFieldForSave("Name", "a", kFieldText);
    // Column names are compared without regard to case, so this is the same column again. The
    // script is refused; neither value wins over the other.
    twice.AddFieldForSave("NAME", "b", kFieldText);
    EXPECT_FALSE(twice.GetScriptSQL("KXARGroup", kScriptInsert).isValid());
    // A script without fields has nothing to insert and is refused as well.
    EXPECT_FALSE(CMakeSQLScript().GetScriptSQL("KXARGroup", kScriptInsert).isValid());

    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open("SELECT Name FROM KXARGroup"));
    // The row is still there with its old name, so neither the DROP nor the DELETE carried in the
    // cases took effect.
    EXPECT_EQ(rows.GetRecordCount(), 1);
    EXPECT_EQ(rows.GetFieldValue("Name"), "one");
}

// A statement built again from a row of the same columns is the same, and the columns'
// check keeps to the table and the kind it was made for: the columns of one table stay
// refused on a table that lacks one of them, however often either was built before.
TEST(MakeSqlScriptShapes, TheSameColumnsBuildByTableAndKind)
{
    struct Case {
        const char* table;
        int kind;
        const char* sql;  // empty: refused
    };
    // Both tables get the same two fields, and KXCurrency lacks one of them. A check remembered by
    // column names alone would let KXCurrency through after KXARGroup had passed.
    const Case cases[] = {
        {"KXARGroup", kScriptInsert, "INSERT INTO KXARGroup (Code,Name) VALUES (?,?)"},
        {"KXCurrency", kScriptInsert, ""},
        {"KXARGroup", kScriptUpdate, "UPDATE KXARGroup SET Code = ?, Name = ? WHERE Code = ?"},
        {"KXCurrency", kScriptUpdate, ""},
    };
    // The second pass meets shapes that were built before. The code changes from G00 to G01, so a
    // value left over from the first pass would show.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.kind) + " pass " + std::to_string(pass));
            CMakeSQLScript script;
            script.AddFieldForSave("Code", "G0" + QString::number(pass), kFieldText);
            script.AddFieldForSave("Name", "n", kFieldText);
            // The condition is passed for both kinds, but the INSERT text has no place for it. In
            // an UPDATE the fields are bound ahead of the condition, so the first value is the new
            // Code.
            const SqlScript statement = script.GetScriptSQL(c.table, c.kind, "Code = ?", {"G01"});
            EXPECT_EQ(statement.sql.toStdString(), c.sql);
            // A statement is either valid or carries an error, never both or neither; a refused
            // one also has empty SQL.
            EXPECT_EQ(statement.error.isEmpty(), statement.isValid());
            if (statement.isValid())
                EXPECT_EQ(statement.values.first().toString(), "G0" + QString::number(pass));
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, MakeSqlScriptTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
