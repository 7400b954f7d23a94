/*
 * Pins how a total adds amounts: each value is rounded to whole units at the total's decimals
 * before it is summed, so the results can be compared exactly. One total feeds another through its
 * units, with no second rounding. A sum or value the units cannot hold marks the total as
 * overflowed until Reset.
 */
#include <gtest/gtest.h>

#include "reports/core/exact_total.h"

#include <cmath>
#include <limits>

TEST(ExactTotal, ManyLinesKeepEverySatang)
{
    ExactTotal total(2);
    double drifting = 0;
    for (int i = 0; i < 1000000; ++i) {
        total.Add(0.1);
        drifting += 0.1;
    }
    EXPECT_EQ(total.Units(), 10000000);
    EXPECT_EQ(total.Value(), 100000.0);
    EXPECT_NE(drifting, 100000.0);  // what a double sum would have shown
}

TEST(ExactTotal, RoundsEachValueAndAddsTotals)
{
    // 1.005 as a double lies just below the half and must still give 101; 2.5 gives 3, so a half
    // does not go to the even neighbour.
    struct Case {
        int decimals;
        double value;
        qint64 units;
    } const cases[] = {
        {2, 1.005, 101}, {2, 19.99, 1999}, {2, -0.35, -35}, {0, 2.5, 3}, {3, 1.2345, 1235},
    };
    for (const Case& c : cases) {
        ExactTotal total(c.decimals);
        total.Add(c.value);
        EXPECT_EQ(total.Units(), c.units) << c.value << " at " << c.decimals;
    }
    ExactTotal group(2), grand(2);
    group.Add(12.34);
    group.Add(0.66);
    grand.AddUnits(group.Units());
    grand.AddUnits(group.Units());
    EXPECT_EQ(grand.Value(), 26.0);
    group.Reset();
    EXPECT_EQ(group.Units(), 0);
}

// Past what the units hold the total is not wrapped round to a figure that looks right.
TEST(ExactTotal, ASumPastTheUnitsOverflowsInsteadOfWrapping)
{
    ExactTotal total(2);
    // 5e16 at two decimals is 5e18 units, still under the qint64 limit of about 9.22e18.
    total.Add(5e16);
    EXPECT_FALSE(total.Overflowed());
    total.Add(5e16);  // 1e19 satang: more than a qint64 holds
    EXPECT_TRUE(total.Overflowed());
    total.Add(-5e16);
    EXPECT_TRUE(total.Overflowed()) << "an overflowed total stays so";
    total.Reset();
    EXPECT_FALSE(total.Overflowed());
    for (const double value : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        ExactTotal one(2);
        one.Add(value);
        EXPECT_TRUE(one.Overflowed()) << value;
        EXPECT_EQ(ExactTotal::UnitsOf(value, 2), ExactTotal::kNoUnits) << value;
    }
}
