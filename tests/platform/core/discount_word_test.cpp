#include <gtest/gtest.h>

#include "platform/core/discount_word.h"

namespace {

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
        {"60, 50", TypedDiscountWord::AboveAmount, 0},
        {"10%,5", TypedDiscountWord::Ok, 15},
        // A "," between figures groups thousands: these are no numbers, not steps.
        {"60,50", TypedDiscountWord::StepNotANumber, 0},
        {"1,5%", TypedDiscountWord::StepNotANumber, 0},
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

// A stored word (a promotion's, the member discount) is read by the same strict rule at
// the till: one that no longer reads takes nothing, never making a line negative or taking
// more than it.
TEST(XDiscount, TakesAStoredWordOnlyWhenTheStrictRuleReadsIt)
{
    const struct {
        double amount;
        const char* word;
        int decimals;
        bool read;
        double left;
        double taken;
    } cases[] = {
        {100, "", 2, true, 100, 0},
        {100, "10%,10%", 2, true, 81, 19},  // the second 10% is of 90
        {200, "10%,5", 2, true, 175, 25},
        {200, "5, 10%", 2, true, 175.5, 24.5},  // order matters
        {59.97, "3%", 2, true, 58.17, 1.8},     // 1.7991 taken, rounded
        {33.335, "", 2, true, 33.34, 0},        // rounded even with nothing taken
        {100, "1.23456%", 4, true, 98.7654, 1.2346},
        {14, "14", 2, true, 0, 14},
        // A line of 2 x 7.00: none of these may make it negative, take more than it, or be
        // read in part.
        {14, "200", 2, false, 14, 0},
        {14, "150%", 2, false, 14, 0},
        {14, "-50", 2, false, 14, 0},
        {14, "1,5%", 2, false, 14, 0},
        {14, "1e308", 2, false, 14, 0},
        {14, "20,", 2, false, 14, 0},
        {14, " 15 baht", 2, false, 14, 0},
        {14, "1/3", 2, false, 14, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " \"" << c.word << "\" at " << c.decimals);
        double amount = c.amount;
        double discount = -1;
        EXPECT_EQ(XDiscount(&amount, &discount, QString::fromUtf8(c.word), c.decimals), c.read);
        EXPECT_DOUBLE_EQ(amount, c.left);
        EXPECT_DOUBLE_EQ(discount, c.taken);
    }
}

// A charge word is read by the same steps with no ceiling; a master checks a word's shape
// whatever amount it will meet.
TEST(ReadTypedChargeWord, ReadsTheStepsStrictlyWithoutACeiling)
{
    const TypedDiscountWord flat = ReadTypedChargeWord(10, QStringLiteral("50"), 2);
    ASSERT_TRUE(flat.ok());
    EXPECT_DOUBLE_EQ(flat.result.Taken, 50);
    const TypedDiscountWord percent = ReadTypedChargeWord(1000, QStringLiteral("3%"), 2);
    ASSERT_TRUE(percent.ok());
    EXPECT_DOUBLE_EQ(percent.result.Taken, 30);
    for (const char* word : {"1,5%", "0x10%", "1e308", "-50%", "150%", "abc"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(ReadTypedChargeWord(1000, QString::fromUtf8(word), 2).ok());
        EXPECT_FALSE(ReadDiscountWordShape(QString::fromUtf8(word), 2).ok());
    }
    EXPECT_TRUE(ReadDiscountWordShape(QStringLiteral("200"), 2).ok());
    EXPECT_TRUE(ReadDiscountWordShape(QStringLiteral("10%,5"), 2).ok());
}

}  // namespace
