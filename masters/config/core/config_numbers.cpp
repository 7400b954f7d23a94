/*
 * Turns the text of a configuration setting into a number that its rule allows. ParseConfigNumber
 * reads the text, lets AllowsEmpty settle an empty one and Meets test the rest;
 * ConfigNumberRuleMessage gives the message key for a refusal. A new rule needs a case in Meets
 * and in the message function, and a place in AllowsEmpty if empty may mean 0.
 */
#include "masters/config/core/config_numbers.h"

#include <cmath>

#include "platform/core/typed_number.h"

namespace {

bool AllowsEmpty(ConfigNumberRule rule)
{
    return rule == ConfigNumberRule::WholeCount || rule == ConfigNumberRule::NonNegative;
}

bool IsWhole(double value) { return std::floor(value) == value; }

bool Meets(double value, ConfigNumberRule rule)
{
    switch (rule) {
    case ConfigNumberRule::Decimals:
        return IsWhole(value) && value >= 0 && value <= 4;
    case ConfigNumberRule::TaxRate:
        return value >= 0 && value < 100;
    case ConfigNumberRule::BeginQty:
        return value > 0;
    case ConfigNumberRule::WholeCount:
        // The upper bound is the largest 32-bit signed integer, so an accepted count fits an int.
        return IsWhole(value) && value >= 0 && value <= 2147483647.0;
    case ConfigNumberRule::NonNegative:
        return value >= 0;
    }
    return false;
}

}  // namespace

std::optional<double> ParseConfigNumber(const QString& text, ConfigNumberRule rule)
{
    const TypedNumber number = ReadTypedNumber(text);
    // An empty WholeCount gives 0, an empty BeginQty nothing.
    if (number.status == TypedNumber::Empty)
        return AllowsEmpty(rule) ? std::optional<double>(0.0) : std::nullopt;
    if (!number.ok() || !Meets(number.value, rule))
        return std::nullopt;
    return number.value;
}

const char* ConfigNumberRuleMessage(ConfigNumberRule rule)
{
    switch (rule) {
    case ConfigNumberRule::Decimals:
        return "MSG_CONFIG_DECIMALS_RANGE";
    case ConfigNumberRule::TaxRate:
        return "MSG_CONFIG_TAX_RATE_RANGE";
    case ConfigNumberRule::BeginQty:
        return "MSG_CONFIG_BEGIN_QTY_RANGE";
    case ConfigNumberRule::WholeCount:
        return "MSG_CONFIG_WHOLE_COUNT";
    case ConfigNumberRule::NonNegative:
        return "MSG_CONFIG_NOT_NEGATIVE";
    }
    return "";
}
