// A report's statement written out for reading: each value in place of its placeholder,
// quoted as a literal, and the placeholders inside quotes left alone.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "platform/report/report_statement.h"

namespace {

TEST(ReportStatementTest, ValuesAreWrittenInForReading)
{
    struct Case {
        const char* sql;
        QVariantList values;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT * FROM KXSale WHERE DocDate BETWEEN ? AND ? AND CashierCode = ?",
         {QDate(2024, 1, 1), QDate(2024, 1, 31), "O'Brien"},
         "SELECT * FROM KXSale WHERE DocDate BETWEEN '2024-01-01' AND '2024-01-31' AND CashierCode = 'O''Brien'"},
        {"SELECT ? + ?, ?", {12, 2.5, QVariant()}, "SELECT 12 + 2.5, NULL"},
        {"SELECT 'why?' || ? FROM \"odd?\" WHERE x = 'it''s ?' AND y = ?",
         {"a", QDateTime({2024, 3, 4}, {5, 6, 7})},
         "SELECT 'why?' || 'a' FROM \"odd?\" WHERE x = 'it''s ?' AND y = '2024-03-04 05:06:07'"},
        // A placeholder without a value stays, so the reader sees what is missing.
        {"SELECT ? , ?", {1}, "SELECT 1 , ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatementForReading({c.sql, c.values}).toStdString(), c.expected) << c.sql;
}

}  // namespace
