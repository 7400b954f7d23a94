// The large amount display: its text is what the till's commands read back, so it must be
// exactly the cut, comma-grouped text of the amount.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "framework/forms/number_static.h"

namespace {

TEST(NumberStaticTest, DisplayText)
{
    const std::pair<double, const char*> cases[] = {
        {1234567.891, "1,234,567.89"},
        {1234.5, "1,234.50"},
        {999, "999.00"},
        {1000, "1,000.00"},
        {0, "0.00"},
        {0.001, "0.00"},       // cut, not rounded
        {0.9999999, "1.00"},   // "%lf" has rounded it to 1.000000 already
        {-1500, "-1,500.00"},  // a minus whatever the company's negative style
        {0.7 + 0.1, "0.80"},
        {-0.5, "-0.50"},
        {123456789012.0, "123,456,789,012.00"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberDisplayText(value, 2).toStdString(), text) << value;
    EXPECT_EQ(NumberDisplayText(12.3456789, 0).toStdString(), "12");
    EXPECT_EQ(NumberDisplayText(12.3456789, 8).toStdString(), "12.345679");
    EXPECT_EQ(NumberDisplayText(0, 0).toStdString(), "0.00");

    CNumberStatic display;
    display.SetValue(-1234.5);
    EXPECT_EQ(display.GetValueText().toStdString(), "-1,234.50");
    EXPECT_DOUBLE_EQ(display.Value(), -1234.5);
}

// A large amount shrinks the digits to the box instead of losing its first digits; a
// small one keeps the size it was given.
TEST(NumberStaticTest, AmountAlwaysFitsTheBox)
{
    CNumberStatic display;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(70);
    font.setBold(true);
    display.setFont(font);
    display.resize(300, 70);
    const QRect box = display.rect().marginsRemoved({10, 10, 10, 10});
    for (const double amount : {5.0, 1234567.89, 123456789012.0}) {
        SCOPED_TRACE(amount);
        display.SetValue(amount);
        const QFont fitted = display.FittedFont();
        EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(display.GetValueText()), box.width());
        if (amount < 10)
            EXPECT_EQ(fitted.pixelSize(), 70);
        else
            EXPECT_LT(fitted.pixelSize(), 70);
    }
}

}  // namespace
