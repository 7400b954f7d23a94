// The customer display's bytes for a centred line and for a label with a value.

#include <gtest/gtest.h>

#include "pos/core/display_text.h"

namespace {

QByteArray upperLine(const char* text) { return QByteArray("\x0b") + text; }

TEST(DisplayTextTest, ACentredLineIsPaddedOrCutToTwentyColumns)
{
    const struct {
        int line;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {0, "0123456789", upperLine("     0123456789  ")},
        {1, "Tarvelo Soft Ltd.", QByteArray("\x1f\x42") + " Tarvelo Soft Ltd. "},
        {5, "x", QByteArray("\x1f\x42") + "         x     "},
        {0, "01234567890123456789", upperLine("01234567890123456789")},
        {0, "0123456789012345678901", upperLine("01234567890123456789")},
        {0, "", upperLine("               ")},
        {0, QStringLiteral("ขอบคุณ"), upperLine("       \xa2\xcd\xba\xa4\xd8\xb3   ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayLineBytes(c.line, c.text), c.bytes) << c.text.toStdString();
}

TEST(DisplayTextTest, LabelAndValueShareOneLine)
{
    // In mode 1 the value is right-aligned: "Total" and "1,234.50" leave 20 - 5 - 8 = 7 spaces. In
    // mode 0, "99.00" starts at column 20 - 5 + 1 = 16, the 0x10 in the prefix; an empty or too
    // long value starts at column 1.
    const struct {
        int line;
        QString label;
        QString value;
        int mode;
        QByteArray bytes;
    } cases[] = {
        {1, "Total", "1,234.50", 1, QByteArray("\x0a") + "Total       1,234.50"},
        {0, "Cash  ", "  100.00", 1, upperLine("Cash          100.00")},
        {0, "Change", "", 1, upperLine("Change              ")},
        // Too long together: ten of each, the value's last ten.
        {1, "Fifteen letters", "123456789012", 1, QByteArray("\x0a") + "Fifteen le3456789012"},
        {0, "", "1234567890123456789012", 1, upperLine("34567890123456789012")},
        {0, "A label far too long for it", "", 1, upperLine("A label far too long")},
        // Mode 0 puts the cursor where the value ends on column 20.
        {0, "Total", "99.00", 0, QByteArray("\x1f\x24\x10\x01", 4) + "Total99.00"},
        {1, "Total", "", 0, QByteArray("\x1f\x24\x01\x02", 4) + "Total"},
        {1, "", "1234567890123456789012", 0, QByteArray("\x1f\x24\x01\x02", 4) + "1234567890123456789012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayLabelValueBytes(c.line, c.label, c.value, c.mode), c.bytes)
            << c.label.toStdString() << " | " << c.value.toStdString() << " mode " << c.mode;
}

}  // namespace
