#include <gtest/gtest.h>

#include "platform/core/discount_word.h"

namespace {

TEST(XDiscount, StepsComeOffWhatTheEarlierStepsLeft)
{
    const struct {
        double amount;
        const char* word;
        int decimals;
        double left;
        double taken;
    } cases[] = {
        {100, "", 2, 100, 0},
        {100, "  ", 2, 100, 0},
        {100, "10%", 2, 90, 10},
        {100, "10%,10%", 2, 81, 19},        // the second 10% is of 90
        {200, "10%,5", 2, 175, 25},
        {200, "5,10%", 2, 175.5, 24.5},     // order matters
        {100, "20,", 2, 80, 20},            // an empty step takes nothing
        {100, ",,20", 2, 80, 20},
        {100, "abc", 2, 100, 0},            // no number: 0
        {100, " 15 baht", 2, 85, 15},       // the number at the start counts
        {100, "12.5%", 2, 87.5, 12.5},
        {100, "x5%", 2, 100, 0},            // "%" without a leading number is 0%
        {59.97, "3%", 2, 58.17, 1.8},       // 1.7991 taken, rounded
        {10, "1/3", 2, 9, 1},               // the number stops at the first non-figure
        {33.335, "", 2, 33.34, 0},          // rounded even with nothing taken
        {100, "1.23456%", 4, 98.7654, 1.2346},
        {50, "60", 2, -10, 60},             // more than the amount is taken as written
        {100, "-10", 2, 110, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " \"" << c.word << "\" at " << c.decimals);
        double amount = c.amount;
        double discount = -1;
        XDiscount(&amount, &discount, QString::fromUtf8(c.word), c.decimals);
        EXPECT_DOUBLE_EQ(amount, c.left);
        EXPECT_DOUBLE_EQ(discount, c.taken);
    }
}

}  // namespace
