/*
 * Checks the conversions between Qt dates and two kinds of text. The day-first text shown to users
 * depends on a year type: the Buddhist year is the Common one plus 543, so 2024 is shown as 2567.
 * The ISO text used for storage takes no year type. Text that cannot be read gives an invalid
 * date, and no test needs a database.
 */
#include <gtest/gtest.h>

#include "platform/db/dates.h"

namespace {

using dates::kYearBuddhist;
using dates::kYearCommon;

// The text is both the expected output and the input read back, so it must be in the exact form
// written, with two-digit days and months.
struct DisplayCase {
    QDate date;
    int yearType;
    const char* text;
};

// Leap days and year ends, where an offset applied at the wrong moment shows first.
const DisplayCase kDisplayCases[] = {
    {QDate(2024, 2, 29), kYearBuddhist, "29/02/2567"},  {QDate(2024, 2, 29), kYearCommon, "29/02/2024"},
    {QDate(2023, 12, 31), kYearBuddhist, "31/12/2566"}, {QDate(2024, 1, 1), kYearBuddhist, "01/01/2567"},
    {QDate(2000, 2, 29), kYearBuddhist, "29/02/2543"},  {QDate(1999, 12, 31), kYearCommon, "31/12/1999"},
};

TEST(Dates, DisplayTextRoundTripsInBothYearTypes)
{
    for (const auto& c : kDisplayCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dates::toDisplay(c.date, c.yearType), QString::fromLatin1(c.text));
        EXPECT_EQ(dates::fromDisplay(QString::fromLatin1(c.text), c.yearType), c.date);
    }
}

TEST(Dates, DisplayTextAcceptsShortFieldsOtherSeparatorsAndBlanks)
{
    EXPECT_EQ(dates::fromDisplay("1/2/2567", kYearBuddhist), QDate(2024, 2, 1));
    EXPECT_EQ(dates::fromDisplay(" 5-3-2024 ", kYearCommon), QDate(2024, 3, 5));
    EXPECT_EQ(dates::fromDisplay("5.3.2024", kYearCommon), QDate(2024, 3, 5));
}

TEST(Dates, BadDisplayTextIsInvalid)
{
    const struct {
        const char* text;
        int yearType;
    } bad[] = {
        {"", kYearBuddhist},
        {"29/02/2567", kYearCommon},    // 2567 is no leap year
        {"29/02/2024", kYearBuddhist},  // 1481 is no leap year
        {"31/04/2567", kYearBuddhist},
        {"00/01/2567", kYearBuddhist},
        {"01/13/2567", kYearBuddhist},
        {"01/01/67", kYearBuddhist},
        {"01/01/0543", kYearBuddhist},  // year 0 does not exist
        // Outside the storable years, 1900 to 2999 of the Common era.
        {"01/01/0001", kYearBuddhist},
        {"31/12/9999", kYearBuddhist},
        {"31/12/2442", kYearBuddhist},
        {"01/01/3543", kYearBuddhist},
        {"31/12/1899", kYearCommon},
        {"01/01/3000", kYearCommon},
        {"01/01/9999", kYearCommon},
        {"2567-01-01", kYearBuddhist},
        {"01/01/2567x", kYearBuddhist},
        {"01/01/2567 10:00", kYearBuddhist},  // a time is not a date
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(dates::fromDisplay(QString::fromLatin1(b.text), b.yearType).isValid());
    }
    EXPECT_TRUE(dates::toDisplay(QDate(), kYearBuddhist).isEmpty());
    // The first and last storable days are accepted: 2443 less 543 is 1900, and the day before,
    // 31/12/2442, is refused above.
    EXPECT_EQ(dates::fromDisplay("01/01/2443", kYearBuddhist), QDate(1900, 1, 1));
    EXPECT_EQ(dates::fromDisplay("31/12/2999", kYearCommon), QDate(2999, 12, 31));
}

TEST(Dates, DisplayDateTimeRoundTripsAndDefaultsToMidnight)
{
    // No milliseconds here, because the display text ends at the seconds and the round trip would
    // lose them.
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 5, 9));
    EXPECT_EQ(dates::toDisplay(moment, kYearBuddhist), "29/02/2567 13:05:09");
    EXPECT_EQ(dates::fromDisplayDateTime("29/02/2567 13:05:09", kYearBuddhist), moment);
    EXPECT_EQ(dates::fromDisplayDateTime("29/02/2024 13:05", kYearCommon), QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
    EXPECT_EQ(dates::fromDisplayDateTime("29/02/2567", kYearBuddhist), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    // Hour 24 is neither midnight of the next day nor a missing time that defaults to 00:00; the
    // whole text is refused.
    EXPECT_FALSE(dates::fromDisplayDateTime("29/02/2567 24:00", kYearBuddhist).isValid());
}

TEST(Dates, StorageFormsAreIsoWhateverTheYearType)
{
    // The 345 milliseconds show a difference between the directions: writing drops them, while
    // reading ".345" below keeps them.
    const QDateTime moment(QDate(2024, 2, 29), QTime(7, 8, 9, 345));
    EXPECT_EQ(dates::toIsoDate(moment.date()), "2024-02-29");
    EXPECT_EQ(dates::toIsoDateTime(moment), "2024-02-29 07:08:09");
    EXPECT_TRUE(dates::toIsoDate(QDate()).isEmpty());

    EXPECT_EQ(dates::fromIsoDate("2024-02-29"), moment.date());
    // Reading is looser than writing: slashes, a one-digit month and a time after the date are all
    // accepted.
    EXPECT_EQ(dates::fromIsoDate("2024/2/29"), moment.date());
    EXPECT_EQ(dates::fromIsoDate("2024-02-29T07:08:09"), moment.date());
    EXPECT_EQ(dates::fromIsoDateTime("2024-02-29 07:08:09.345"), moment);
    EXPECT_EQ(dates::fromIsoDateTime("2024-02-29"), QDateTime(moment.date(), QTime(0, 0)));
    // Both readers must refuse each text. In "2024-02-29 7:8" the date part is good, yet the
    // malformed time makes fromIsoDate refuse it too.
    for (const char* bad :
         {"", "2023-02-29", "29/02/2024", "2024-02-29 7:8", "20240229", "2024-13-01", "0000-01-01", "2024-0a-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dates::fromIsoDateTime(QString::fromLatin1(bad)).isValid());
        EXPECT_FALSE(dates::fromIsoDate(QString::fromLatin1(bad)).isValid());
    }
}

}  // namespace
