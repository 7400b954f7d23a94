#pragma once
// The program's context on a fresh company database of each engine: the helpers that
// read App().MainDataSource run against it.

#include <gtest/gtest.h>

#include "framework/core/app_context.h"
#include "support/company_fixture.h"

class CompanyAppTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource); }

    void insert(const QString& table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // The number of rows a table holds.
    int countRows(const QString& table)
    {
        CZRowset rowset(&app.MainDataSource);
        EXPECT_TRUE(rowset.Open("SELECT COUNT(*) AS n FROM " + table));
        return rowset.GetFieldValueInt(QStringLiteral("n"));
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
};

#define INSTANTIATE_ON_ENGINES(suite)                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
