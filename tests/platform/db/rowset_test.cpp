// The rowset on both engines: buffered results standing on their first row, names in any
// letter case, and values read as text the way the data source's settings ask.
#include "db_test_fixture.h"

namespace {

// Adds an item table to what the base fixture sets up. The types of code and price come from
// fixture helpers, so the same test bodies can run on either engine.
class RowsetTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        // A skip or failure in the base set-up returns only from that function, so it has to be
        // asked about here; otherwise the CREATE TABLE would run without a usable connection and
        // add a misleading failure.
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_GE(db.Execute("CREATE TABLE item (code " + codeType() + ", name TEXT, qty INTEGER, price " +
                             amountType() + ", sold DATE, stamp TIMESTAMP)"),
                  0)
            << db.lastError().toStdString();
    }

    // Leaves name, sold and stamp NULL. The ASSERT returns from this helper alone, so a test goes
    // on after a failed insert and its later checks fail too.
    void addItem(const QString& code, const QVariant& qty, const QVariant& price)
    {
        ASSERT_EQ(db.Execute("INSERT INTO item (code, qty, price) VALUES (?, ?, ?)", QVariantList{code, qty, price}), 1)
            << db.lastError().toStdString();
    }
};

TEST_P(RowsetTest, StandsOnFirstRowAndKnowsItsCount)
{
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT code FROM item"));
    EXPECT_TRUE(rs.IsOpen());
    // A result without rows still counts as open: it stands at its end at once, and reading a
    // field gives empty text.
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_FALSE(rs.FetchRow());
    EXPECT_EQ(rs.GetFieldValue("code"), "");

    addItem("A", 1, 1.0);
    addItem("B", 2, 2.0);
    addItem("C", 3, 3.0);
    // Open already stands on the first row, so A is read before any FetchRow. A loop that fetched
    // first would lose that row.
    ASSERT_TRUE(rs.Open("SELECT code, qty FROM item ORDER BY code"));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_EQ(rs.GetFieldValue("code"), "A");
    EXPECT_TRUE(rs.FetchRow());
    EXPECT_EQ(rs.GetFieldValue("code"), "B");
    EXPECT_TRUE(rs.FetchRow());
    EXPECT_EQ(rs.GetFieldValue(1), "C");
    // The third fetch steps past C instead of staying on it, which is why the field reads empty
    // afterwards.
    EXPECT_FALSE(rs.FetchRow());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue("code"), "");

    // Opening again replaces the result; the rowset holds no statement open meanwhile,
    // so the table can be written while the rowset is read.
    ASSERT_TRUE(rs.Open("SELECT code FROM item WHERE qty > ?", QVariantList{2}));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("code"), "C");
    EXPECT_EQ(db.Execute("DELETE FROM item"), 3);
    EXPECT_EQ(rs.GetFieldValue("code"), "C");

    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(rs.GetRecordCount(), 0);
}

TEST_P(RowsetTest, KeepsEveryRowOfALargeResult)
{
    // Makes rows from 1 to count without touching the table. Each column follows from x, so row 3
    // must read 3, 6 and r3, and a value from another row shows up.
    const auto numbers = [](int count) {
        return QStringLiteral(
                   "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                   "SELECT x, x * 2 AS twice, 'r' || CAST(x AS TEXT) AS label FROM n ORDER BY x")
            .arg(count);
    };
    const auto expectRows = [](CZRowset& rs, int count) {
        ASSERT_EQ(rs.GetRecordCount(), count);
        int row = 0;
        // MoveFirst rewinds, so the walk covers the whole result wherever the rowset stood. The
        // count after the loop catches a walk that ends early.
        for (bool more = rs.MoveFirst(); more; more = rs.FetchRow()) {
            ++row;
            ASSERT_EQ(rs.GetFieldValueInt("x"), row);
            ASSERT_EQ(rs.GetFieldValueInt("twice"), 2 * row);
            ASSERT_EQ(rs.GetFieldValue("label"), QStringLiteral("r%1").arg(row));
        }
        EXPECT_EQ(row, count);
    };
    {
        // The inner scope destroys this rowset before the next one opens, so that its memory can
        // be given back first.
        CZRowset rs(&db);
        ASSERT_TRUE(rs.Open(numbers(5000)));
        expectRows(rs, 5000);
        // MoveTo counts rows from 0 while x starts at 1, so position 4321 holds r4322.
        ASSERT_TRUE(rs.MoveTo(4321));
        EXPECT_EQ(rs.GetFieldValue("label"), "r4322");
        ASSERT_TRUE(rs.Open(numbers(700)));
        expectRows(rs, 700);
    }
    // A new result in memory that earlier results gave back shows none of their values.
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open(numbers(3000)));
    expectRows(rs, 3000);
}

TEST_P(RowsetTest, FailedOpenCountsAsNoRows)
{
    addItem("A", 1, 1.0);
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT code FROM item"));
    // The rowset still holds row A here. A failed Open must drop it, or a caller who missed the
    // false would read the old result.
    EXPECT_FALSE(rs.Open("SELECT code FROM no_such_table"));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_EQ(rs.GetFieldValue("code"), "");
    EXPECT_FALSE(db.lastError().isEmpty());
}

TEST_P(RowsetTest, FindsColumnsInAnyLetterCase)
{
    addItem("A", 4, 2.5);
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT code AS DocNO, SUM(qty) AS sumqty FROM item GROUP BY code"));
    ASSERT_EQ(rs.GetColumnCount(), 2);
    // PostgreSQL folds an unquoted alias to lower case and SQLite keeps it as written, so names
    // are compared in lower case.
    EXPECT_EQ(rs.GetFieldName(1).toLower(), "docno");
    EXPECT_EQ(rs.GetFieldName(2).toLower(), "sumqty");
    EXPECT_EQ(rs.GetFieldName(3), "");
    for (const char* name : {"docno", "DOCNO", "DocNo"})
        EXPECT_EQ(rs.GetFieldValue(name), "A") << name;
    for (const char* name : {"SumQty", "SUMQTY", "sumqty"})
        EXPECT_EQ(rs.GetFieldValueInt(name), 4) << name;
    // columnIndex counts from 0, unlike GetFieldName and GetFieldValue, which count from 1: sumqty
    // is index 1 but field 2.
    EXPECT_EQ(rs.columnIndex("SUMQTY"), 1);
    EXPECT_EQ(rs.columnIndex("missing"), -1);
    EXPECT_EQ(rs.GetFieldValue("missing"), "");
    EXPECT_FALSE(rs.value("missing").isValid());
}

TEST_P(RowsetTest, NullReadsAsTheNullText)
{
    ASSERT_EQ(db.Execute("INSERT INTO item (code) VALUES ('A')"), 1);
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT name, qty, price, sold FROM item"));
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(rs.GetFieldValue(column), "") << column;
    EXPECT_TRUE(rs.isNull("name"));
    // NULL reads as 0 through the number getters, so only isNull tells it from a stored zero.
    EXPECT_EQ(rs.GetFieldValueInt("qty"), 0);
    EXPECT_EQ(rs.GetFieldValueDouble("price", 2), 0.0);
    EXPECT_FALSE(rs.dateValue("sold").isValid());

    // A sum over no rows is NULL too.
    ASSERT_TRUE(rs.Open("SELECT SUM(price) AS total FROM item WHERE code = 'none'"));
    // An aggregate without GROUP BY gives one row even when nothing matches, so a count of 1 does
    // not mean that an item was found.
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue("total"), "");

    SetNullValue(db, "-");
    ASSERT_TRUE(rs.Open("SELECT name FROM item"));
    EXPECT_EQ(rs.GetFieldValue("name"), "-");
    EXPECT_EQ(rs.GetFieldText(1).view(), u"-");
}

TEST_P(RowsetTest, NumbersAsTextUseTheDecimals)
{
    // 2.675 has no exact binary form and -2.5 is a tie at 0 decimals, so these two show the
    // rounding. The whole 5 must still get its decimals in an amount column.
    addItem("A", 7, 2.675);
    addItem("B", 0, -2.5);
    addItem("C", 0, 0.0);
    addItem("D", 0, 5);
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT code, qty, price FROM item ORDER BY code"));

    struct Case {
        int decimals;
        const char* a;  // 2.675
        const char* b;  // -2.5
        const char* c;  // 0
        const char* d;  // 5 kept in an amount column
    };
    for (const Case& c : {Case{2, "2.68", "-2.50", "0.00", "5.00"}, Case{0, "3", "-3", "0", "5"},
                          Case{4, "2.6750", "-2.5000", "0.0000", "5.0000"}}) {
        // The decimals change while the result is open and apply at the next read, without another
        // Open.
        ZOleDb_SetDecimal(db, c.decimals);
        for (const char* expected : {c.a, c.b, c.c, c.d}) {
            EXPECT_EQ(rs.GetFieldValue("price"), expected) << "decimals " << c.decimals;
            EXPECT_EQ(rs.GetFieldText(3).view(), QLatin1String(expected)) << "decimals " << c.decimals;
            rs.FetchRow();
        }
        // The loop has fetched past D. Going back lets the next case start at A, and leaves the
        // rowset on A for the qty check below.
        rs.MoveFirst();
    }

    // Integers stay integers; zero amounts read as empty text with TurnOffZero.
    EXPECT_EQ(rs.GetFieldValue("qty"), "7");
    ZOleDb_SetDecimal(db, 2);
    ZOleDb_TurnOffZero(db);
    // Position 2 is row C, whose price is 0. TurnOffZero blanks it in GetFieldValue and
    // GetFieldText, while GetFieldValueDoubleSTR still writes the zero.
    ASSERT_TRUE(rs.MoveTo(2));
    EXPECT_EQ(rs.GetFieldValue("price"), "");
    EXPECT_TRUE(rs.GetFieldText(3).view().isEmpty());
    EXPECT_EQ(rs.GetFieldValueDoubleSTR("price", 2), "0.00");

    ASSERT_TRUE(rs.MoveFirst());
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("price", 2), 2.68);
    EXPECT_EQ(rs.GetFieldValueDoubleSTR("price", 1), "2.7");
    // GetFieldValueInt cuts the fraction off instead of rounding: 2.675 gives 2, and -2.5 gives -2
    // where GetFieldValueDouble at 0 decimals gives -3.
    EXPECT_EQ(rs.GetFieldValueInt("price"), 2);
    ASSERT_TRUE(rs.FetchRow());
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("price", 0), -3.0);
    EXPECT_EQ(rs.GetFieldValueInt("price"), -2);

    // A number kept as text is read as a number too.
    ASSERT_TRUE(rs.Open("SELECT '12.5' AS amount"));
    EXPECT_DOUBLE_EQ(rs.GetFieldValueDouble("amount", 2), 12.5);
    EXPECT_EQ(rs.GetFieldValueInt("amount"), 12);
}

TEST_P(RowsetTest, DatesReadInTheYearType)
{
    const QDate sold(2024, 1, 15);
    // The 345 milliseconds are there to be dropped: the stored text and the value read back both
    // end at 23:30:12.
    const QDateTime stamp(QDate(2024, 1, 15), QTime(23, 30, 12, 345));
    ASSERT_EQ(db.Execute("INSERT INTO item (code, sold, stamp) VALUES (:code, :sold, :stamp)",
                         QVariantMap{{"code", "A"}, {"sold", sold}, {"stamp", stamp}}),
              1)
        << db.lastError().toStdString();

    CZRowset rs(&db);
    // The row is found only if bound dates compare properly with stored ones. The casts to text
    // show the stored form, apart from the rowset's own date formatting.
    ASSERT_TRUE(
        rs.Open("SELECT sold, stamp, CAST(sold AS TEXT) AS soldtext, CAST(stamp AS TEXT) AS stamptext "
                "FROM item WHERE sold = ? AND stamp > ?",
                QVariantList{sold, QDateTime(sold, QTime(23, 0))}));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    // Stored as ISO text without 'T' or milliseconds, the shop's wall-clock time.
    EXPECT_EQ(rs.GetFieldValue("soldtext"), "2024-01-15");
    EXPECT_EQ(rs.GetFieldValue("stamptext"), "2024-01-15 23:30:12");
    EXPECT_EQ(rs.dateValue("sold"), sold);
    EXPECT_EQ(rs.dateTimeValue("stamp"), QDateTime(sold, QTime(23, 30, 12)));

    EXPECT_EQ(rs.GetFieldValue("sold"), "15/01/2024");
    EXPECT_EQ(rs.GetFieldValue("stamp"), "15/01/2024 23:30:12");
    // The Buddhist year is 543 ahead, so 2024 reads as 2567. The open rowset follows the setting
    // at once, and day, month and time stay as they were.
    ZOleDb_SetYearType(db, YearBuddhist);
    EXPECT_EQ(rs.GetFieldValue("sold"), "15/01/2567");
    EXPECT_EQ(rs.GetFieldValue("stamp"), "15/01/2567 23:30:12");
}

INSTANTIATE_ON_ENGINES(RowsetTest);

}  // namespace
