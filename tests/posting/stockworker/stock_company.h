#pragma once
// The stock tests' company: periods for the year 2026, item A1 kept in one unit ("EA")
// and C1 kept in cartons of twelve ("CT", stock unit "EA").

#include <gtest/gtest.h>

#include <QDate>

#include "support/company_fixture.h"
#include "support/testdb.h"

inline void AddStockCompany(CZDataSource& db)
{
    QList<QVariantMap> periods;
    for (int month = 1; month <= 12; ++month)
        periods << QVariantMap{{"PeriodNo", month},
                               {"StartDate", QDate(2026, month, 1)},
                               {"StopDate", QDate(2026, month, 1).addMonths(1).addDays(-1)}};
    ASSERT_TRUE(testdb::insertRows(db, "KXPeriod", periods));
    ASSERT_TRUE(testdb::insertRows(
        db, "KXItem",
        {{{"Code", "A1"}, {"DefStkUnitCode", "EA"}, {"UnitType", 0}, {"StockType", 0}, {"CostType", 0}},
         {{"Code", "C1"}, {"DefStkUnitCode", "EA"}, {"UnitType", 1}, {"StockType", 0}, {"CostType", 0}}}));
    ASSERT_TRUE(testdb::insertRows(db, "KXStkPacking",
                                   {{{"ItemCode", "C1"}, {"UnitCode", "EA"}, {"Rate", 1}},
                                    {{"ItemCode", "C1"}, {"UnitCode", "CT"}, {"Rate", 12}}}));
}
