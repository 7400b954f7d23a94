/*
 * Checks the small helpers for settings, blank text, rounding and dates. The settings tests write
 * through one of two interfaces and read through the other, over one store kept in a temporary
 * file. The remaining tests need no fixture and compare results with fixed values.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/tool/registry.h"

namespace {

class RegistryKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Points the store at a file of this test's own, so no value carries over from another
        // test.
        SetRegistryStoreFile(m_dir.filePath("settings.ini"));
    }
    // Runs before m_dir is destroyed, so the store no longer names a file in a directory about to
    // be removed.
    void TearDown() override { SetRegistryStoreFile(QString()); }

    QTemporaryDir m_dir;
};

TEST_F(RegistryKeys, MissingValueIsEmptyHereButErrForTheToolLibrary)
{
    EXPECT_EQ(XGetRegistryKey("PrnPort", kRegSettingsKey), "");
    // The two interfaces take their arguments in opposite order: value name first above, key first
    // here.
    EXPECT_EQ(GetRegValue(kRegSettingsKey, "PrnPort"), "#ERR");
}

TEST_F(RegistryKeys, WrittenValueIsSharedWithTheToolLibrary)
{
    ASSERT_TRUE(XSetRegistryKey("PrnPort", kRegSettingsKey, "LPT1"));
    EXPECT_EQ(XGetRegistryKey("PrnPort", kRegSettingsKey), "LPT1");
    EXPECT_EQ(GetRegValue(kRegSettingsKey, "PrnPort"), "LPT1");
    // Now the other direction: written by the tool library, read by the helper.
    ASSERT_TRUE(SetRegValue(kRegSettingsKey, "PrnPort", ""));
    EXPECT_EQ(XGetRegistryKey("PrnPort", kRegSettingsKey), "");
    EXPECT_EQ(GetRegValue(kRegSettingsKey, "PrnPort"), "");  // stored empty is not missing
}

TEST(XIsStringEmpty, OnlyBlanksCountAsEmpty)
{
    for (const char* empty : {"", " ", "\t \r\n"})
        EXPECT_TRUE(XIsStringEmpty(QString::fromLatin1(empty))) << '"' << empty << '"';
    for (const char* full : {"0", " a ", "."})
        EXPECT_FALSE(XIsStringEmpty(QString::fromLatin1(full))) << '"' << full << '"';
}

TEST(XRound, HalfAwayFromZeroAsTheAmountIsWritten)
{
    const struct {
        double amount;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},  // stored as 2.67499999...
        {-2.675, 2, -2.68},  {1.005, 2, 1.01},     {0.125, 2, 0.13},
        {2.5, 0, 3.0},       {-2.5, 0, -3.0},      {2.4999, 0, 2.0},
        {1.15 * 3, 1, 3.5},  // computed as 3.4499999...
        {0.7 + 0.1, 2, 0.8}, {99.995, 2, 100.0},   {123456789.125, 2, 123456789.13},
        {0.004, 2, 0.0},     {0.005, 2, 0.01},     {-0.004, 2, 0.0},
        {0.0000001, 2, 0.0}, {1255.0, -1, 1260.0}, {12.3456, 6, 12.3456},
        {1e20, 2, 1e20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.decimals);
        // Compared exactly, not nearly: the result has to be the same double as the literal.
        // Negative decimals round left of the point, so 1255 at -1 gives 1260. A negative zero
        // would pass as 0.0, since the two compare equal.
        EXPECT_EQ(XRound(c.amount, c.decimals), c.expected);
    }
}

TEST(XPrepareDate, PlainTextOrCompleteLiteral)
{
    const QDate leapDay(2024, 2, 29);
    EXPECT_EQ(XPrepareDate(leapDay, kPrepareDatePlain), "2024-02-29");
    EXPECT_EQ(XPrepareDate(leapDay, kPrepareDateLiteral), "'2024-02-29'");
    // An invalid date gives empty text in both forms, without quotes, so a caller has to handle
    // the empty result before putting it into a statement.
    EXPECT_EQ(XPrepareDate(QDate(), kPrepareDatePlain), "");
    EXPECT_EQ(XPrepareDate(QDate(), kPrepareDateLiteral), "");
}

TEST(XPrepareDate, FromDisplayTextInEitherYearType)
{
    // The year is converted before the day is checked: 2567 - 543 = 2024 is a leap year, while
    // 2567 taken as a common year is not and would lose 29 February.
    EXPECT_EQ(XPrepareDate("29/02/2567", kPrepareDateLiteral, dates::kYearBuddhist), "'2024-02-29'");
    EXPECT_EQ(XPrepareDate("29/02/2024", kPrepareDatePlain, dates::kYearCommon), "2024-02-29");
    EXPECT_EQ(XPrepareDate("", kPrepareDateLiteral, dates::kYearBuddhist), "");
    EXPECT_EQ(XPrepareDate("31/02/2567", kPrepareDateLiteral, dates::kYearBuddhist), "");
}

}  // namespace
