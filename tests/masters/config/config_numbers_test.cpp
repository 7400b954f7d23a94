// The numbers the configuration pages accept, rule by rule.

#include <gtest/gtest.h>

#include "masters/config/core/config_numbers.h"

namespace {

// Runs one table through ParseConfigNumber. The limits are tried from both sides where they
// matter: 4 decimals pass and 5 do not, a tax rate of 99.99 passes and 100 does not, a quantity of
// 0.5 passes and 0 does not.
TEST(ConfigNumbersTest, EachRuleTakesOnlyItsValues)
{
    struct Case {
        const char* text;
        ConfigNumberRule rule;
        // Empty when the rule refuses the text.
        std::optional<double> value;
    };
    using R = ConfigNumberRule;
    // Blank text depends on the rule: WholeCount and NonNegative read it as 0, while Decimals and
    // TaxRate refuse it.
    const Case cases[] = {
        {"0", R::Decimals, 0.0},
        {"4", R::Decimals, 4.0},
        {"5", R::Decimals, std::nullopt},
        {"-1", R::Decimals, std::nullopt},
        {"2.5", R::Decimals, std::nullopt},
        {"", R::Decimals, std::nullopt},
        {"7", R::TaxRate, 7.0},
        {"0", R::TaxRate, 0.0},
        {"99.99", R::TaxRate, 99.99},
        {"100", R::TaxRate, std::nullopt},
        {"", R::TaxRate, std::nullopt},
        {"abc", R::TaxRate, std::nullopt},
        {"7%", R::TaxRate, std::nullopt},
        {"1,000.00", R::BeginQty, 1000.0},
        {"0", R::BeginQty, std::nullopt},
        {"0.5", R::BeginQty, 0.5},
        {"", R::WholeCount, 0.0},
        {"30", R::WholeCount, 30.0},
        {"1.5", R::WholeCount, std::nullopt},
        {"-3", R::WholeCount, std::nullopt},
        {" 12 ", R::WholeCount, 12.0},
        {"", R::NonNegative, 0.0},
        {"1,000.50", R::NonNegative, 1000.5},
        {"-0.01", R::NonNegative, std::nullopt},
        // Read as every typed number is: no "," outside a thousands group, no exponent, no
        // figure beyond what the columns hold.
        {"1,5", R::TaxRate, std::nullopt},
        {"1,,0", R::BeginQty, std::nullopt},
        {"1E5", R::WholeCount, std::nullopt},
        {"1e308", R::NonNegative, std::nullopt},
        {"100,000,000,000,000", R::NonNegative, std::nullopt},
    };
    // An empty optional is not equal to 0.0, so a refusal cannot pass for an accepted zero. The
    // text and the rule's number are added because the compared values alone do not tell which
    // case failed.
    for (const Case& c : cases)
        EXPECT_EQ(ParseConfigNumber(QString::fromLatin1(c.text), c.rule), c.value)
            << '"' << c.text << "\" under rule " << int(c.rule);
}

}  // namespace
