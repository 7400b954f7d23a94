// Numbers the user types: what reads, what is no number, what is past the figures kept to
// the satang, and the lines whose amount would not be kept.

#include <gtest/gtest.h>

#include "framework/core/typed_number.h"

namespace {

TEST(ReadTypedNumber, ReadsFiguresOnlyAndBelowTheKeptLimit)
{
    const struct {
        const char* text;
        TypedNumber::Status status;
        double value;
        int decimals = kFreeDecimals;  // the field's
    } cases[] = {
        {"12", TypedNumber::Ok, 12},
        {" -3.5 ", TypedNumber::Ok, -3.5},
        {"+.25", TypedNumber::Ok, 0.25},
        {"7.", TypedNumber::Ok, 7},
        {"1,234,567.891", TypedNumber::Ok, 1234567.891},
        {"9999999999999.99", TypedNumber::Ok, 9999999999999.99},
        {"-9,999,999,999,999.99", TypedNumber::Ok, -9999999999999.99},
        {"", TypedNumber::Empty, 0},
        {"   ", TypedNumber::Empty, 0},
        {"abc", TypedNumber::NotANumber, 0},
        {"nan", TypedNumber::NotANumber, 0},
        {"-inf", TypedNumber::NotANumber, 0},
        {"infinity", TypedNumber::NotANumber, 0},
        {"1e308", TypedNumber::NotANumber, 0},
        {"1E5", TypedNumber::NotANumber, 0},
        {"0x10", TypedNumber::NotANumber, 0},
        {"12abc", TypedNumber::NotANumber, 0},
        {"1.2.3", TypedNumber::NotANumber, 0},
        {"--1", TypedNumber::NotANumber, 0},
        {",5", TypedNumber::NotANumber, 0},
        // A "," stands only between groups of three figures.
        {"1,5", TypedNumber::NotANumber, 0},
        {"1,,0", TypedNumber::NotANumber, 0},
        {"1,00", TypedNumber::NotANumber, 0},
        {"1000,000", TypedNumber::NotANumber, 0},
        {"1,000,00", TypedNumber::NotANumber, 0},
        {"1,000.5,0", TypedNumber::NotANumber, 0},
        {"12,345", TypedNumber::Ok, 12345},
        {"\u0E51\u0E52", TypedNumber::NotANumber, 0},  // Thai figures
        // Ten to the thirteenth and past it: 16 figures, which neither engine keeps.
        {"10000000000000", TypedNumber::TooLarge, 0},
        {"-10,000,000,000,000", TypedNumber::TooLarge, 0},
        {"99,999,999,999,999.99", TypedNumber::TooLarge, 0, 2},
        {"100000000000000", TypedNumber::TooLarge, 0},
        {"99999999999999999999999999999999999999999999999999", TypedNumber::TooLarge, 0},
        // A field of two decimals refuses a third rather than rounding it away.
        {"1.234", TypedNumber::TooManyDecimals, 0, 2},
        {"-0.005", TypedNumber::TooManyDecimals, 0, 2},
        {"1,234.5", TypedNumber::Ok, 1234.5, 2},
        {"1.230", TypedNumber::Ok, 1.23, 2},
        {"2.5", TypedNumber::TooManyDecimals, 0, 0},
        {"2.", TypedNumber::Ok, 2, 0},
        {"1.234", TypedNumber::Ok, 1.234, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " with " << c.decimals << " decimals");
        const TypedNumber number = ReadTypedNumber(QString::fromUtf8(c.text), c.decimals);
        EXPECT_EQ(number.status, c.status);
        EXPECT_DOUBLE_EQ(number.value, c.value);
    }
}

// Money received and a till's float are never below zero; the sign is judged after the
// figures, so a refused text says its own fault first.
TEST(ReadTypedNumber, AFieldOfAmountsNeverBelowZeroRefusesANegativeOne)
{
    const struct {
        const char* text;
        TypedNumber::Status status;
    } cases[] = {
        {"-50", TypedNumber::Negative}, {"-0.01", TypedNumber::Negative}, {"-0", TypedNumber::Ok},
        {"0", TypedNumber::Ok},         {"50", TypedNumber::Ok},          {"-1.005", TypedNumber::TooManyDecimals},
        {"-nan", TypedNumber::NotANumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadTypedNumber(QString::fromUtf8(c.text), 2, TypedSign::NotNegative).status, c.status) << c.text;
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("-50"), 2).status, TypedNumber::Ok);
}

// The largest figure a message names lies a unit of the field's decimals (a satang at the
// finest) below the kept limit, and the reader takes exactly it.
TEST(LargestTypedFigure, IsTheLargestTheReaderTakes)
{
    EXPECT_EQ(LargestTypedFigure(2), QStringLiteral("9,999,999,999,999.99"));
    EXPECT_EQ(LargestTypedFigure(1), QStringLiteral("9,999,999,999,999.9"));
    EXPECT_EQ(LargestTypedFigure(0), QStringLiteral("9,999,999,999,999"));
    EXPECT_EQ(LargestTypedFigure(kFreeDecimals), QStringLiteral("9,999,999,999,999.99"));
    for (const int decimals : {0, 1, 2, 3, 4, kFreeDecimals})
        EXPECT_TRUE(ReadTypedNumber(LargestTypedFigure(decimals), decimals).ok()) << decimals;
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("10,000,000,000,000"), 2).status, TypedNumber::TooLarge);
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("10,000,000,000,000.00"), kFreeDecimals).status, TypedNumber::TooLarge);
}

// Each number of a line may fit while its amount does not: the line is judged as a whole.
TEST(LineAmountFits, JudgesTheProductOfQuantityAndPrice)
{
    const struct {
        double quantity, price;
        bool fits;
    } cases[] = {
        {2, 7, true},
        {9999999999999, 1, true},
        {9999999999999, 7, false},
        {-9999999999999, 7, false},
        {1428571428571, 7, true},
        {1428571428572, 7, false},
        {10000000, 1000000, false},
        {9999999, 999999, true},
        {0, 1e308, true},
        {1e308, 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineAmountFits(c.quantity, c.price), c.fits) << c.quantity << " x " << c.price;
}

}  // namespace
