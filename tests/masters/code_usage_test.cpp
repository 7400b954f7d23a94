// The code-in-use check: every column it names is the schema's, and a code held by any of
// them, in another letter case, is found there; others are not.

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include "masters/core/code_usage.h"
#include "platform/db/schema_description.h"
#include "platform/db/schema_names.h"
#include "support/company_fixture.h"

namespace {

// The first test needs no database: it holds the list of code owners, and the columns their codes
// are used in, against the schema. The others make a scratch company on each engine and ask
// FindCodeUse about codes planted there. It can answer Used, Unused or Failed, and the tests keep
// Failed apart from Unused, so that a check that could not be made is not taken as leave to drop a
// code.
TEST(CodeUsageNames, EveryTableAndColumnIsTheSchemasAndNamedOnce)
{
    ASSERT_FALSE(CodeOwners().isEmpty());
    for (const CCodeOwner& owner : CodeOwners()) {
        SCOPED_TRACE(owner.Table.toStdString());
        EXPECT_TRUE(IsSchemaColumn(owner.Table, owner.CodeColumn));
        EXPECT_EQ(FindCodeOwner(owner.Table.toLower()), &owner);
        QSet<QString> seen;
        for (const CCodeColumn& column : owner.UsedIn) {
            const QString name = (column.Table + '.' + column.Column).toLower();
            EXPECT_TRUE(IsSchemaColumn(column.Table, column.Column)) << name.toStdString();
            EXPECT_FALSE(seen.contains(name)) << name.toStdString();
            seen.insert(name);
        }
    }
    EXPECT_EQ(FindCodeOwner("KXItem"), nullptr);
}

class CodeUsageTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // Makes the company in scratch and opens db on it, or skips the test where that engine cannot
    // be had.
    void SetUp() override { MAKE_COMPANY_OR_SKIP(scratch, db); }

    // One row of the table holding the code in the column; the columns that must be given
    // get plain values.
    void insertHolding(const CCodeColumn& column, const QString& code)
    {
        const SchemaTable* table = CompanySchema().table(column.Table);
        ASSERT_NE(table, nullptr);
        QVariantMap row;
        for (const SchemaColumn& c : table->columns) {
            // Columns that may be null, number themselves or have a default are left to the
            // database.
            if (!c.notNull || c.kind == SchemaColumnKind::Auto || !c.defaultValue.isEmpty())
                continue;
            if (c.kind == SchemaColumnKind::Date || c.kind == SchemaColumnKind::Timestamp)
                row[c.name] = QDate(2024, 1, 2);
            else if (c.kind == SchemaColumnKind::Text)
                row[c.name] = QStringLiteral("T");
            else
                row[c.name] = 0;
        }
        // Set after the loop, so the code replaces the plain value where the column is itself one
        // that must be given.
        row[column.Column] = code;
        // With the table emptied first, the plain values cannot clash with the key of a row
        // already there.
        ASSERT_GE(db.Execute("DELETE FROM " + table->name), 0) << db.lastError().toStdString();
        QString why;
        ASSERT_TRUE(testdb::insertRows(db, table->name, {row}, &why)) << why.toStdString();
    }

    // Declared before db, so it is destroyed after it and the connection goes first.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(CodeUsageTest, ACodeInAnyNamedColumnIsFoundThereLetterCaseAside)
{
    for (const CCodeOwner& owner : CodeOwners()) {
        // Asked before anything is planted for this owner, so it also shows that the rows of the
        // owners before it are gone.
        EXPECT_EQ(FindCodeUse(db, owner.Table, "X9"), CodeUse::Unused) << owner.Table.toStdString();
        for (const CCodeColumn& column : owner.UsedIn) {
            SCOPED_TRACE((owner.Table + " in " + column.Table + '.' + column.Column).toStdString());
            insertHolding(column, "x9");
            CCodeColumn where;
            QString error;
            EXPECT_EQ(FindCodeUse(db, owner.Table, "X9", &where, &error), CodeUse::Used) << error.toStdString();
            EXPECT_EQ(where.Table + '.' + where.Column, column.Table + '.' + column.Column);
            // The whole code has to match: a stored x9 is not a use of X91.
            EXPECT_EQ(FindCodeUse(db, owner.Table, "X91"), CodeUse::Unused);
            EXPECT_EQ(FindCodeUse(db, owner.Table, " "), CodeUse::Unused);
            // Leaves the next column as the only holder of the code, or the place reported could
            // be this one again.
            ASSERT_GE(db.Execute("DELETE FROM " + column.Table), 0);
        }
    }
}

TEST_P(CodeUsageTest, AnUncheckedTableOrAFailingQueryKeepsTheCode)
{
    QString error;
    // KXItem is not among the owners, so there are no columns to look in, and the answer is Failed
    // with a reason, not Unused.
    EXPECT_EQ(FindCodeUse(db, "KXItem", "A", nullptr, &error), CodeUse::Failed);
    EXPECT_FALSE(error.isEmpty());
    // Takes away a table that the coupon check has to query, so the query itself fails.
    ASSERT_GE(db.Execute("DROP TABLE KXCOUPONRECEIVE"), 0);
    error.clear();
    EXPECT_EQ(FindCodeUse(db, "KXCoupon", "C1", nullptr, &error), CodeUse::Failed);
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CodeUsageTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
