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
    {1.005, 2, 1.01, "1.01"},
    {0.285, 2, 0.29, "0.29"},
    {0.004, 2, 0.0, "0.00"},
    {-0.006, 2, -0.01, "-0.01"},
    {1e-7, 2, 0.0, "0.00"},
    {19.999, 2, 20.0, "20.00"},
    {-3.14159, 4, -3.1416, "-3.1416"},
    {123456789.125, 2, 123456789.13, "123456789.13"},
    {98765432109.994, 2, 98765432109.99, "98765432109.99"},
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

// Every amount of three decimals, positive and negative, rounded to two and written: the
// ties (x.xx5, none of them exact in binary) go away from zero, the rest to the nearest.
TEST(NumberTextTest, RoundsEveryThousandthAsWritten)
{
    for (long long thousandths = -200000; thousandths <= 200000; ++thousandths) {
        const double amount = double(thousandths) / 1000;
        const long long magnitude = thousandths < 0 ? -thousandths : thousandths;
        const long long cents = (magnitude + 5) / 10;
        const double expected = double(thousandths < 0 ? -cents : cents) / 100;
        ASSERT_EQ(zoledb::roundHalfAway(amount, 2), expected) << amount;
        const char* sign = thousandths < 0 && cents != 0 ? "-" : "";
        ASSERT_EQ(zoledb::fixedText(amount, 2), QString::asprintf("%s%lld.%02lld", sign, cents / 100, cents % 100));
    }
}

}  // namespace
