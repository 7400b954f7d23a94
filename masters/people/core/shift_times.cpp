/*
 * Checks shift times as text and does not convert them: a valid time comes back unchanged and one
 * shared error text marks the rest, so the shift check finds a bad time by comparing with that
 * text.
 */
#include "masters/people/core/shift_times.h"

namespace {

const QString kTimeError = QStringLiteral("Error");

// The two-digit number at the position; -1 when either is not a digit.
int twoDigits(const QString& text, int at)
{
    const QChar tens = text[at];
    const QChar ones = text[at + 1];
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return -1;
    return (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
}

}  // namespace

QString NormalizeTime(const QString& text)
{
    // The size test comes first because twoDigits reads up to position 4 without a bounds check of
    // its own.
    if (text.size() != 5 || text[2] != u':')
        return kTimeError;
    const int hour = twoDigits(text, 0);
    const int minute = twoDigits(text, 3);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return kTimeError;
    return text;
}

bool IsShiftTimesValid(const QString& start, const QString& stop)
{
    if (start.isEmpty() && stop.isEmpty())
        return true;
    return !start.isEmpty() && !stop.isEmpty() && NormalizeTime(start) != kTimeError &&
           NormalizeTime(stop) != kTimeError;
}
