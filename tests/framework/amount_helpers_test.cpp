// Amounts as shown and typed, satang rounding, splitting and local field values.
#include <gtest/gtest.h>

#include <QDateTime>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"

namespace {

// Each row is formatted twice, once for each way of marking negatives. The value is first written
// with six decimals, then cut to the wanted count, so 12.349 gives 12.34 while 0.7 + 0.1, a little
// under 0.8 as a double, still gives 0.80. Only an exact 0 gives an empty text; 0.001 shows as
// 0.00. The sign comes from the value and not from the digits left, so -0.5 without decimals is
// "(0)" or "-0".
TEST(FormatAmount, WritesCommasCutsDecimalsAndMarksNegatives)
{
    const struct {
        double value;
        int decimals;
        const char* parentheses;  // DeficitStatus 1
        const char* minus;        // DeficitStatus 0
    } cases[] = {
        {1234567.891, 2, "1,234,567.89", "1,234,567.89"},
        {1234.5, 0, "1,234", "1,234"},
        {999, 2, "999.00", "999.00"},
        {1000, 2, "1,000.00", "1,000.00"},
        {12.349, 2, "12.34", "12.34"},   // cut, not rounded
        {0.9999999, 2, "1.00", "1.00"},  // six decimals round first
        {0.7 + 0.1, 2, "0.80", "0.80"},
        {0.001, 2, "0.00", "0.00"},
        {1.5, 8, "1.500000", "1.500000"},  // at most the six written decimals
        {0, 2, "", ""},
        {-1500, 2, "(1,500.00)", "-1,500.00"},
        {-0.5, 0, "(0)", "-0"},
        {-1234567.5, 1, "(1,234,567.5)", "-1,234,567.5"},
        // Past nine figures before the point only the decimals a double holds are written,
        // so its error (370308899859.799988) cuts no satang.
        {370308899859.8, 2, "370,308,899,859.80", "370,308,899,859.80"},
        {-9999999999999.01, 2, "(9,999,999,999,999.01)", "-9,999,999,999,999.01"},
        {9999999999999.99, 4, "9,999,999,999,999.9900", "9,999,999,999,999.9900"},
        {123456789012.349, 2, "123,456,789,012.34", "123,456,789,012.34"},
    };
    // FormatAmount takes no argument for the negative style. It reads DeficitStatus from the
    // application context, so one must exist before the first call.
    CAppContext app;
    for (const auto& c : cases) {
        app.companyConfig.DeficitStatus = 1;
        EXPECT_EQ(FormatAmount(c.value, c.decimals).toStdString(), c.parentheses) << c.value << " at " << c.decimals;
        app.companyConfig.DeficitStatus = 0;
        EXPECT_EQ(FormatAmount(c.value, c.decimals).toStdString(), c.minus) << c.value << " at " << c.decimals;
    }
}

// Reading stops at the first character that cannot belong to the number, so "12abc" gives 12 and a
// text that opens with a letter or a parenthesis gives 0. The decimals matter only when rounding
// is asked for: 1,234.567 stays whole without it. Halves go away from zero, as -1,500.5 becomes
// -1501, and 2.675 gives 2.68 although its double lies just below the half.
TEST(AmountFromText, DropsCommasReadsTheLeadingNumberAndRoundsOnRequest)
{
    const struct {
        const char* text;
        int decimals;
        bool round;
        double amount;
    } cases[] = {
        {"1,234.567", 2, false, 1234.567},
        {"1,234.567", 2, true, 1234.57},
        {"2.675", 2, true, 2.68},
        {"-1,500.5", 0, true, -1501},
        {"  12abc", 2, false, 12},
        {"(1,500.00)", 2, false, 0},
        {"abc", 2, false, 0},
        {"", 2, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AmountFromText(c.text, c.decimals, c.round), c.amount) << c.text;
}

// Two amounts are equal when they would look the same on the screen. 1.239 and 1.231 both show
// 1.23, while 1.241 shows 1.24, although it is nearer to 1.239 than 1.231 is.
TEST(AmountsEqual, ComparesTheShownDigitsAndSign)
{
    CAppContext app;
    EXPECT_TRUE(AmountsEqual(1.239, 1.231, 2));
    EXPECT_TRUE(AmountsEqual(1000, 1000.004, 2));
    EXPECT_FALSE(AmountsEqual(1.239, 1.241, 2));
    EXPECT_FALSE(AmountsEqual(0.001, 0, 2));  // 0 shows as an empty text
    EXPECT_FALSE(AmountsEqual(-1, 1, 2));
    // The sign must also count in the minus style, where the texts are "-1.00" and "1.00".
    app.companyConfig.DeficitStatus = 0;
    EXPECT_FALSE(AmountsEqual(-1, 1, 2));
}

TEST(RoundSatang, RoundsToQuartersByModeKeepingTheSign)
{
    const struct {
        int mode;
        double amount;
        double rounded;
    } cases[] = {
        {0, 12.00, 12},
        {0, 12.01, 12.25},
        {0, 12.25, 12.25},
        {0, 12.26, 12.5},
        {0, 12.51, 12.75},
        {0, 12.75, 12.75},
        {0, 12.76, 13},
        {0, 12.99, 13},
        {0, 0.004, 0},
        {1, 12.24, 12},
        {1, 12.25, 12.25},
        {1, 12.74, 12.5},
        {1, 12.99, 12.75},
        {3, 12.12, 12},
        {3, 12.13, 12.25},
        {3, 12.37, 12.25},
        {3, 12.38, 12.5},
        {3, 12.62, 12.5},
        {3, 12.63, 12.75},
        {3, 12.87, 12.75},
        {3, 12.88, 13},
        {2, 12.3456, 12.3456},
        {2, -12.3456, -12.3456},
        {4, 12.60, 12},
        {4, -12.60, -12},
        // A refund rounds like a sale of the same size.
        {0, -12.76, -13},
        {0, -0.80, -1},
        {0, -12.01, -12.25},
        {1, -12.99, -12.75},
        {3, -12.13, -12.25},
        {3, -0.10, 0},
    };
    for (const auto& c : cases) {
        // The function rounds in place, so it works on a copy and the row keeps its input for the
        // failure text.
        double amount = c.amount;
        RoundSatangByMode(&amount, c.mode);
        EXPECT_DOUBLE_EQ(amount, c.rounded) << "mode " << c.mode << ", " << c.amount;
        // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check; -0.10 in
        // mode 3 is a row that could leave one.
        EXPECT_FALSE(std::signbit(amount) && amount == 0) << "negative zero from " << c.amount;
    }
}

TEST(RoundSatang, TakesTheModeFromTheTillSettings)
{
    CAppContext app;
    // The first element names std::pair so that the type of the list can be deduced; the bare
    // braces after it convert to that type.
    for (const auto& [mode, rounded] : {std::pair{0, 13.0}, {1, 12.75}, {2, 12.76}, {3, 12.75}}) {
        app.posConfig.AfterDecimalMode = mode;
        double amount = 12.76;
        RoundSatang(&amount);
        EXPECT_DOUBLE_EQ(amount, rounded) << "mode " << mode;
    }
}

// The count of pieces is the count of separators plus one, so an empty text still adds one empty
// piece.
TEST(SplitString, AppendsEveryPieceIncludingEmptyOnes)
{
    const struct {
        const char* text;
        QStringList pieces;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,b,", {"a", "", "b", ""}}, {",", {"", ""}}, {"", {""}}, {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        // An entry already in the list must survive, since the pieces are appended to it.
        QStringList parts{"kept"};
        SplitString(c.text, ',', &parts);
        EXPECT_EQ(parts, QStringList{"kept"} + c.pieces) << c.text;
    }
}

// The field type, not the type held by the QVariant, chooses the format. Floating values get six
// decimals, a date with a time loses the time, and an invalid or null date gives an empty text. So
// does a type that has no format here, such as LocalFieldLong or the unknown 99.
TEST(VariantToText, WritesEachLocalFieldTypeOrNothing)
{
    const struct {
        int type;
        QVariant value;
        const char* text;
    } cases[] = {
        {LocalFieldByte, 7, "7"},
        {LocalFieldInteger, -42, "-42"},
        {LocalFieldDouble, 1234.5, "1234.500000"},
        {LocalFieldFloat, 0.5f, "0.500000"},
        {LocalFieldDate, QDate(2016, 10, 6), "2016/10/06"},
        {LocalFieldDate, QDateTime(QDate(2016, 1, 2), QTime(13, 5)), "2016/01/02"},
        {LocalFieldDate, QDate(), ""},
        {LocalFieldDate, QVariant(), ""},
        {LocalFieldText, QString("ข้าว 5 กก."), "ข้าว 5 กก."},
        {LocalFieldMemo, QString("line 1\nline 2"), "line 1\nline 2"},
        {LocalFieldLong, 123456, ""},
        {99, QString("x"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariantToText(c.type, c.value).toStdString(), c.text) << "type " << c.type;
}

}  // namespace
