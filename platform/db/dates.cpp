/*
 * Converts dates between screen text, ISO text and Qt values. Parsing runs a pattern whose
 * captures go through timeOf and combine, so one impossible part makes the whole result invalid.
 * The two patterns share the time part and must keep it at captures 4 to 7. Only the display path
 * shifts the year and applies the storable range. Plain ten-character dates skip the patterns in
 * both directions, because reports convert many of them.
 */
#include "platform/db/dates.h"

#include <QRegularExpression>

namespace dates {

namespace {

int displayYearOffset(int yearType) { return yearType == kYearBuddhist ? kBuddhistOffset : 0; }

// An optional time part shared by both text forms: H:MM, H:MM:SS or H:MM:SS.fff.
const QString kTimePattern = QStringLiteral(R"((?:[T ]\s*(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,6}))?)?)?)");

const QRegularExpression& displayPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{4})\s*)") +
                                       kTimePattern + QStringLiteral(R"(\s*$)"));
    return re;
}

const QRegularExpression& isoPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{4})[\-/](\d{1,2})[\-/](\d{1,2}))") + kTimePattern +
                                       QStringLiteral(R"(\s*$)"));
    return re;
}

// Captures 4 to 7 of either pattern. Absent: midnight. Present but impossible: invalid.
QTime timeOf(const QRegularExpressionMatch& m)
{
    if (!m.hasCaptured(4))
        return QTime(0, 0);
    // The fraction becomes exactly three digits of milliseconds: "5" is padded to "500" and
    // "123456" is cut to "123". An absent fraction gives "000".
    const QString fraction = m.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    // Seconds left out are captured as empty text, which toInt() reads as 0. An hour such as 25
    // gives an invalid QTime, which combine turns into an invalid result.
    return QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), fraction.toInt());
}

QDateTime combine(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QDateTime parseDisplay(const QString& text, int yearType, bool timeAllowed)
{
    const auto m = displayPattern().match(text);
    if (!m.hasMatch() || (m.hasCaptured(4) && !timeAllowed))
        return {};
    // With Buddhist years, 2567 becomes 2024. A Common-era 2024 typed there becomes 1481, which
    // isStorable refuses below.
    const int year = m.captured(3).toInt() - displayYearOffset(yearType);
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    return isStorable(date) ? combine(date, timeOf(m)) : QDateTime();
}

QDateTime parseIso(const QString& text)
{
    const auto m = isoPattern().match(text);
    if (!m.hasMatch())
        return {};
    // No storable range is applied here, so an ISO date from the year 1800 is still read.
    return combine(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()), timeOf(m));
}

}  // namespace

bool isStorable(const QDate& date) { return date.isValid() && date.year() >= kFirstYear && date.year() <= kLastYear; }

QString toDisplay(const QDate& date, int yearType)
{
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    year += displayYearOffset(yearType);
    // The fast path has room for exactly four year digits. Year 9999 shown in the Buddhist era is
    // 10542, so it is formatted the slower way.
    if (year < 0 || year > 9999)
        return QString::asprintf("%02d/%02d/%04d", day, month, year);
    // Reports write a date on every line: the digits are put in place, not formatted.
    QString text(10, Qt::Uninitialized);
    QChar* out = text.data();
    const auto put = [&out](int value, int digits) {
        // Digits are filled from the right, since value % 10 yields the last one first; leading
        // places get zeros, so 7 in two digits is "07".
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QLatin1Char(char('0' + value % 10));
        out += digits;
    };
    put(day, 2);
    *out++ = u'/';
    put(month, 2);
    *out++ = u'/';
    put(year, 4);
    return text;
}

QString toDisplay(const QDateTime& dateTime, int yearType)
{
    if (!dateTime.isValid())
        return {};
    return toDisplay(dateTime.date(), yearType) + QLatin1Char(' ') +
           dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

// Text with a time after the date is refused, not cut down to its date.
QDate fromDisplay(const QString& text, int yearType) { return parseDisplay(text, yearType, false).date(); }

QDateTime fromDisplayDateTime(const QString& text, int yearType) { return parseDisplay(text, yearType, true); }

QString toIsoDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString toIsoDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    return toIsoDate(dateTime.date()) + QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

QDate fromIsoDate(const QString& text)
{
    // The form the program stores, "YYYY-MM-DD", read without the pattern: a report reads
    // one per line.
    const auto digit = [&text](int at) { return text[at].isDigit() && text[at].unicode() < 0x80; };
    const auto number = [&text](int from, int digits) {
        int value = 0;
        for (int i = from; i < from + digits; ++i)
            value = value * 10 + (text[i].unicode() - '0');
        return value;
    };
    // The size is tested first, so the indexing that follows stays inside the text, and number()
    // runs only on ASCII digits.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-' && digit(0) && digit(1) && digit(2) && digit(3) &&
        digit(5) && digit(6) && digit(8) && digit(9))
        return QDate(number(0, 4), number(5, 2), number(8, 2));
    // Slashes, one-digit months or a time part come here; an impossible time makes the date
    // invalid too.
    return parseIso(text).date();
}

QDateTime fromIsoDateTime(const QString& text) { return parseIso(text); }

}  // namespace dates
