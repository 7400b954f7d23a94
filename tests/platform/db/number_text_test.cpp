#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/number_text.h"

namespace {

struct RoundCase {
    double amount;
    int decimals;
    double rounded;
    const char* text;
};

// Whole amounts beside fractional ones: a whole amount comes back as it is at any
// decimals, a negative zero reads as a plain zero, and halves still round away from zero.
const RoundCase kRoundCases[] = {
    {100.0, 2, 100.0, "100.00"},
    {-5.0, 2, -5.0, "-5.00"},
    {-0.0, 2, 0.0, "0.00"},
    {0.0, 0, 0.0, "0"},
    {999999999999999.0, 2, 999999999999999.0, "999999999999999.00"},
    {125.0, -1, 130.0, "125"},
    {2.675, 2, 2.68, "2.68"},
    {-2.5, 0, -3.0, "-3"},
    {0.125, 2, 0.13, "0.13"},
};

TEST(NumberTextTest, RoundsHalfAwayFromZeroAndKeepsWholeAmounts)
{
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " at " << c.decimals);
        const double rounded = zoledb::roundHalfAway(c.amount, c.decimals);
        EXPECT_EQ(rounded, c.rounded);
        EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0);
        EXPECT_EQ(zoledb::fixedText(c.amount, c.decimals).toStdString(), c.text);
    }
}

}  // namespace
