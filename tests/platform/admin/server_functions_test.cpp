// The server functions statements share across engines: created by the schema on
// PostgreSQL, registered by the database layer on SQLite. One statement text, one answer.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTime>

#include "support/company_fixture.h"

namespace {

class ServerFunctionsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // Gives the first column of the first row, with values bound to the question marks in order. A
    // statement that fails to open is recorded without ending the test, so the caller's own
    // comparison still runs and may fail as well.
    QVariant answer(CZDataSource& db, const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db);
        EXPECT_TRUE(rows.Open(sql, values)) << sql.toStdString() << ": " << db.lastError().toStdString();
        return rows.value(0);
    }
};

TEST_P(ServerFunctionsTest, MonthOfDatesAndTimestamps)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    // The date and the timestamp lie in different months, 3 and 11, so an answer taken from the
    // wrong column would show.
    ASSERT_TRUE(testdb::insertRows(db, "KXArInvoice",
                                   {{{"DocNo", "T1"},
                                     {"DocDate", QDate(2024, 3, 5)},
                                     {"CreateDateTime", QDateTime(QDate(2024, 11, 2), QTime(23, 59, 59))}}}));
    EXPECT_EQ(answer(db, "SELECT month(DocDate) FROM KXArInvoice").toInt(), 3);
    EXPECT_EQ(answer(db, "SELECT month(CreateDateTime) FROM KXArInvoice").toInt(), 11);
    EXPECT_EQ(answer(db, "SELECT COUNT(*) FROM KXArInvoice WHERE month(DocDate) = ?", {3}).toInt(), 1);
    // No column gives the argument its type here: the function has to accept a bound date as it
    // stands.
    EXPECT_EQ(answer(db, "SELECT month(?)", {QDate(2023, 12, 31)}).toInt(), 12);
}

TEST_P(ServerFunctionsTest, TruncintCutsTowardZero)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    // A plain cast rounds 3.7 up on PostgreSQL; the statements count whole points.
    const std::pair<double, int> cases[] = {{3.7, 3}, {-3.7, -3}, {0.99, 0}, {12.0, 12}};
    // The negative case tells cutting from rounding down: -3.7 gives -3, where a floor would give
    // -4.
    for (const auto& [value, expected] : cases) {
        ASSERT_TRUE(testdb::insertRows(db, "KXMMBREWARDSUB", {{{"DocNo", "R1"}, {"MARKUSE", value}}}));
        ASSERT_TRUE(testdb::insertRows(db, "KXArInvoice",
                                       {{{"DocNo", "T1"}, {"DocDate", QDate(2024, 1, 1)}, {"NetDebtAmount", value}}}));
        EXPECT_EQ(answer(db, "SELECT truncint(MARKUSE) FROM KXMMBREWARDSUB").toInt(), expected) << value;
        EXPECT_EQ(answer(db, "SELECT truncint(NetDebtAmount) FROM KXArInvoice").toInt(), expected) << value;
        // The result has to be an integer to the server as well, so that dividing it stays whole:
        // 3.7 is cut to 3, and 3 / 2 gives 1, not 1.5.
        EXPECT_EQ(answer(db, "SELECT truncint(NetDebtAmount) / ? FROM KXArInvoice", {2}).toInt(), expected / 2)
            << value;
        // The queries above have no WHERE and answer() reads one row, so each round has to start
        // with both tables empty.
        ASSERT_GE(db.Execute("DELETE FROM KXMMBREWARDSUB"), 0);
        ASSERT_GE(db.Execute("DELETE FROM KXArInvoice"), 0);
    }
}

TEST_P(ServerFunctionsTest, ServertimeIsTheClockAsText)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const QString text = answer(db, "SELECT servertime()").toString();
    // The shape is asserted before the text is parsed, because the difference below means nothing
    // for an invalid time.
    ASSERT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(text).hasMatch()) << text.toStdString();
    const int apart = std::abs(QTime::fromString(text, "HH:mm:ss").secsTo(QTime::currentTime()));
    // The shorter way round the clock is taken, so midnight between the two readings does no harm:
    // 23:59:50 and 00:00:10 are 86380 seconds apart one way and 20 the other. Two minutes are
    // allowed between the server's clock and this one.
    EXPECT_LT(std::min(apart, 86400 - apart), 120) << text.toStdString();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ServerFunctionsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
