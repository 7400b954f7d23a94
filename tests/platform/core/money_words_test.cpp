/*
 * Checks how amounts are written for people: as grouped figures, as Thai words and as English
 * words. Each test walks a table of amounts with the exact text expected, so a change of wording,
 * spacing or rounding shows at once. Amounts are rounded to the decimals shown before they are
 * split into parts, which lets a fraction carry into the whole number. The word tests end with the
 * variants chosen by a flag.
 */
#include <gtest/gtest.h>

#include "platform/core/money_words.h"

namespace {

TEST(XMoneyFormat, GroupsThousandsAndRoundsToTheDecimals)
{
    // The prefix and suffix surround negative amounts only, and the sign is decided after
    // rounding. Rounding also comes before grouping: 999.995 becomes 1000.00 and so gains a
    // separator.
    const struct {
        double amount;
        const char* prefix;
        const char* suffix;
        int decimals;
        const char* expected;
    } cases[] = {
        {0, "-", "", 2, "0.00"},         {999.995, "-", "", 2, "1,000.00"}, {1234567.891, "-", "", 2, "1,234,567.89"},
        {123456, "-", "", 0, "123,456"}, {-1500, "-", "", 2, "-1,500.00"},  {-1500, "(", ")", 2, "(1,500.00)"},
        {-0.004, "-", "", 2, "0.00"},  // rounds to nothing: no sign
        {2.675, "-", "", 2, "2.68"},     {1234.5, "-", "", 3, "1,234.500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.decimals);
        EXPECT_EQ(XMoneyFormat(c.amount, QString::fromLatin1(c.prefix), QString::fromLatin1(c.suffix), c.decimals)
                      .toStdString(),
                  c.expected);
    }
}

TEST(XMoneyWord, ThaiBahtAndSatang)
{
    // A final one after a higher digit is read เอ็ด, as in 11, 101 and 1000001. Millions are
    // counted by the same rules and followed by ล้าน, so 2000000002000 is two million millions and
    // two thousand. ถ้วน closes an amount without satang, and an amount under one baht leaves the
    // baht part out.
    const struct {
        double amount;
        const char* expected;
    } cases[] = {
        {0, "ศูนย์บาทถ้วน"},
        {1, "หนึ่งบาทถ้วน"},
        {10, "สิบบาทถ้วน"},
        {11, "สิบเอ็ดบาทถ้วน"},
        {20, "ยี่สิบบาทถ้วน"},
        {21, "ยี่สิบเอ็ดบาทถ้วน"},
        {101, "หนึ่งร้อยเอ็ดบาทถ้วน"},
        {110, "หนึ่งร้อยสิบบาทถ้วน"},
        {121.50, "หนึ่งร้อยยี่สิบเอ็ดบาทห้าสิบสตางค์"},
        {0.01, "หนึ่งสตางค์"},
        {0.21, "ยี่สิบเอ็ดสตางค์"},
        {0.5, "ห้าสิบสตางค์"},
        {1000000, "หนึ่งล้านบาทถ้วน"},
        {1000001, "หนึ่งล้านเอ็ดบาทถ้วน"},
        {21000000, "ยี่สิบเอ็ดล้านบาทถ้วน"},
        {1234567.89, "หนึ่งล้านสองแสนสามหมื่นสี่พันห้าร้อยหกสิบเจ็ดบาทแปดสิบเก้าสตางค์"},
        {1000000000000.0, "หนึ่งล้านล้านบาทถ้วน"},
        {2000000002000.0, "สองล้านล้านสองพันบาทถ้วน"},
        {99.999, "หนึ่งร้อยบาทถ้วน"},  // rounded to satang first
        {-5.25, "ลบห้าบาทยี่สิบห้าสตางค์"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount);
        EXPECT_EQ(XMoneyWord(c.amount, kMoneyWordCurrency).toStdString(), c.expected);
    }
    // The number-only form drops the currency and the fraction too: 121.5 reads as 121.
    EXPECT_EQ(XMoneyWord(121.5, kMoneyWordNumberOnly).toStdString(), "หนึ่งร้อยยี่สิบเอ็ด");
    EXPECT_EQ(XMoneyWord(0, kMoneyWordNumberOnly).toStdString(), "ศูนย์");
}

TEST(XMoneyEngWord, ChequeStyle)
{
    // Groups of three digits that are zero are passed over, so 1001000 has no word for its last
    // three. Satang follow "and" only when there are baht before them; 0.05 starts with the
    // satang, while zero still names the baht.
    const struct {
        double amount;
        const char* expected;
    } cases[] = {
        {0, "Zero Baht Only"},
        {1, "One Baht Only"},
        {15, "Fifteen Baht Only"},
        {121.50, "One Hundred Twenty One Baht and Fifty Satang Only"},
        {0.05, "Five Satang Only"},
        {1000, "One Thousand Baht Only"},
        {1001000, "One Million One Thousand Baht Only"},
        {2000000000000.0, "Two Trillion Baht Only"},
        {1234567.89,
         "One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven Baht "
         "and Eighty Nine Satang Only"},
        {-40.1, "Minus Forty Baht and Ten Satang Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount);
        EXPECT_EQ(XMoneyEngWord(c.amount).toStdString(), c.expected);
    }
    EXPECT_EQ(XMoneyEngWord(1.01, kMoneyEngUpperCase).toStdString(), "ONE BAHT AND ONE SATANG ONLY");
}

}  // namespace
