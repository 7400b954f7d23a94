#include <gtest/gtest.h>

#include "platform/core/discount_word.h"

namespace {

// The unrounded rule that line amounts (through XDiscount) and the promotion prices rely
// on.
TEST(ApplyDiscountWord, TakesEachStepOffWhatTheEarlierStepsLeft)
{
    const struct {
        double amount;
        const char* word;
        double left;
    } cases[] = {
        {100, "", 100},
        {100, " ", 100},  // a blank word is one step of 0
        {100, "10%", 90},
        {100, "10%,10%", 81},  // the second 10% is of 90
        {200, "10%,5", 175},
        {200, "5,10%", 175.5},  // order matters
        {100, "20,", 80},       // an empty step takes nothing
        {100, " 2.5%", 97.5},   // leading blanks are skipped
        {100, "10 %", 90},      // "%" anywhere in the step makes it a percentage
        {100, "+5", 95},        // a sign belongs to the number: "+" is no charge
        {100, "-5", 105},       // a negative step adds
        {100, "10%+5", 90},     // one step: its number is 10, and it holds "%"
        {100, "5+10%", 95},     // one step: 5 percent
        {100, "abc", 100},      // no number: 0
        {100, "%", 100},
        {100, "1e2", 99},                                 // no exponent: the number stops at "e"
        {100, "0x10", 100},                               // no hexadecimal either
        {100, "7.5.1", 92.5},                             // the second point ends the number
        {33.33, "33.33%", 33.33 - 33.33 * 33.33 * 0.01},  // not rounded
        {50, "60", -10},                                  // more than the amount is taken as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " \"" << c.word << "\"");
        const CDiscountWordResult result = ApplyDiscountWord(c.amount, QString::fromUtf8(c.word));
        EXPECT_DOUBLE_EQ(result.Left, c.left);
        EXPECT_DOUBLE_EQ(result.Taken, c.amount - c.left);
    }
}

// A word the cashier types is read step by step by the strict rule of typed numbers.
TEST(ReadTypedDiscountWord, TakesOnlyStepsThatAreNumbersWithinTheAmount)
{
    const struct {
        const char* word;
        TypedDiscountWord::Status status;
        double taken;  // of 100
    } cases[] = {
        {"", TypedDiscountWord::Ok, 0},
        {"10%", TypedDiscountWord::Ok, 10},
        {" 10% , 5 ", TypedDiscountWord::Ok, 15},
        {"10%,10%", TypedDiscountWord::Ok, 19},
        {"100%", TypedDiscountWord::Ok, 100},
        {"100", TypedDiscountWord::Ok, 100},
        {"50.5", TypedDiscountWord::Ok, 50.5},
        {"1e308", TypedDiscountWord::StepNotANumber, 0},
        {"nan", TypedDiscountWord::StepNotANumber, 0},
        {"0x10", TypedDiscountWord::StepNotANumber, 0},
        {"inf%", TypedDiscountWord::StepNotANumber, 0},
        {"abc", TypedDiscountWord::StepNotANumber, 0},
        {"10 %5", TypedDiscountWord::StepNotANumber, 0},
        {"20,", TypedDiscountWord::StepNotANumber, 0},
        {"1.005", TypedDiscountWord::StepNotANumber, 0},  // more decimals than an amount keeps
        {"-50", TypedDiscountWord::NegativeStep, 0},
        {"10%,-5", TypedDiscountWord::NegativeStep, 0},
        {"-10%", TypedDiscountWord::NegativeStep, 0},
        {"101%", TypedDiscountWord::PercentOver100, 0},
        {"100.5", TypedDiscountWord::AboveAmount, 0},
        {"60,50", TypedDiscountWord::AboveAmount, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const TypedDiscountWord read = ReadTypedDiscountWord(100, QString::fromUtf8(c.word), 2);
        EXPECT_EQ(read.status, c.status);
        if (read.ok())
            EXPECT_DOUBLE_EQ(read.result.Taken, c.taken);
    }
    // A word that reads whole as one number with its thousands is that one amount.
    const TypedDiscountWord grouped = ReadTypedDiscountWord(2000, QStringLiteral("1,000.50"), 2);
    ASSERT_TRUE(grouped.ok());
    EXPECT_DOUBLE_EQ(grouped.result.Taken, 1000.5);
    EXPECT_EQ(ReadTypedDiscountWord(100, QStringLiteral("1,000.50"), 2).status, TypedDiscountWord::AboveAmount);
    // So is one beyond what an amount holds, or with more decimals than it keeps: refused
    // whole, not taken apart at its commas into steps that fit.
    for (const char* word : {"100,000,000,000,000", "1,000.505"}) {
        SCOPED_TRACE(word);
        const TypedDiscountWord huge = ReadTypedDiscountWord(2000, QString::fromUtf8(word), 2);
        EXPECT_EQ(huge.status, TypedDiscountWord::StepNotANumber);
        EXPECT_EQ(huge.step, QString::fromUtf8(word));
    }
    // An empty step is named by the whole word.
    EXPECT_EQ(ReadTypedDiscountWord(100, QStringLiteral("1,,0"), 2).step, QStringLiteral("1,,0"));
}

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
        {100, "10%,10%", 2, 81, 19},  // the second 10% is of 90
        {200, "10%,5", 2, 175, 25},
        {200, "5,10%", 2, 175.5, 24.5},  // order matters
        {100, "20,", 2, 80, 20},         // an empty step takes nothing
        {100, ",,20", 2, 80, 20},
        {100, "abc", 2, 100, 0},       // no number: 0
        {100, " 15 baht", 2, 85, 15},  // the number at the start counts
        {100, "12.5%", 2, 87.5, 12.5},
        {100, "x5%", 2, 100, 0},       // "%" without a leading number is 0%
        {59.97, "3%", 2, 58.17, 1.8},  // 1.7991 taken, rounded
        {10, "1/3", 2, 9, 1},          // the number stops at the first non-figure
        {33.335, "", 2, 33.34, 0},     // rounded even with nothing taken
        {100, "1.23456%", 4, 98.7654, 1.2346},
        {50, "60", 2, -10, 60},  // more than the amount is taken as written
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
