#pragma once
// A connected data source on a fresh database of the engine under test, and the column
// types that differ between the engines.

#include <gtest/gtest.h>

#include "support/testdb.h"

class DbEngineTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { CONNECT_OR_SKIP(scratch, db); }

    bool onSqlite() const { return GetParam() == DbEngine::SQLite; }
    // A code compared without regard to case, and an amount.
    QString codeType() const { return onSqlite() ? "TEXT COLLATE NOCASE" : "citext"; }
    QString amountType() const { return onSqlite() ? "REAL" : "NUMERIC(18,4)"; }

    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

// With a table of document lines, "line (doc, qty NOT NULL)": a line without a quantity
// is refused.
class LineTableTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_GE(db.Execute("CREATE TABLE line (doc TEXT, qty INTEGER NOT NULL)"), 0) << db.lastError().toStdString();
    }
};

#define INSTANTIATE_ON_ENGINES(suite)                           \
    INSTANTIATE_TEST_SUITE_P(                                   \
        Engines, suite, ::testing::ValuesIn(testdb::engines()), \
        [](const ::testing::TestParamInfo<DbEngine>& run) { return testdb::engineName(run.param); })
