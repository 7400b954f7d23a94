// Stored setting texts read as the C library reads them.
#include <gtest/gtest.h>

#include <climits>

#include "framework/core/settings_values.h"

namespace {

TEST(SettingsValues, TextsReadAsTheCLibraryReadsThem)
{
    const struct {
        const char* text;
        int asInt;          // atoi
        double asDouble;    // atof
        int asWholeNumber;  // commas removed, then atoi
        double asNumber;    // commas removed, then atof
    } cases[] = {
        {"", 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0},
        {"12abc", 12, 12, 12, 12},
        {"  -7", -7, -7, -7, -7},
        {"+5", 5, 5, 5, 5},
        {"3.99", 3, 3.99, 3, 3.99},
        {".5", 0, 0.5, 0, 0.5},
        {"1,000", 1, 1, 1000, 1000},
        {"1,234.5", 1, 1, 1234, 1234.5},
        {"2.5e2", 2, 250, 2, 250},
        {"- 4", 0, 0, 0, 0},
        {"99999999999", INT_MAX, 99999999999.0, INT_MAX, 99999999999.0},
        {"-99999999999999999999999", INT_MIN, -99999999999999999999999.0, INT_MIN, -99999999999999999999999.0},
        {"\xE0\xB9\x91\xE0\xB9\x92", 0, 0, 0, 0},  // Thai digits are not digits here
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SettingInt(text), c.asInt);
        EXPECT_DOUBLE_EQ(SettingDouble(text), c.asDouble);
        EXPECT_EQ(SettingWholeNumber(text), c.asWholeNumber);
        EXPECT_DOUBLE_EQ(SettingNumber(text), c.asNumber);
    }
}

}  // namespace
