#pragma once
// The numbers the configuration pages accept: a number typed as everywhere
// (platform/core/typed_number.h: "1,000.50" is 1000.5, "1,5" and "1e5" no number) that
// meets the rule of its setting.

#include <QString>
#include <optional>

enum class ConfigNumberRule {
    Decimals,     // decimals of amounts, prices and quantities: a whole number 0 to 4
    TaxRate,      // a percentage: 0 or more and below 100
    BeginQty,     // the quantity of a new line: above 0
    WholeCount,   // a count of bills or days: a whole number 0 or more; empty is 0
    NonNegative,  // a value per point: 0 or more; empty is 0
};

// The value of the text under the rule; nothing when the text breaks it.
std::optional<double> ParseConfigNumber(const QString& text, ConfigNumberRule rule);

// The text key of the message that says what the rule asks for.
const char* ConfigNumberRuleMessage(ConfigNumberRule rule);
