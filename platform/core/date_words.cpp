/*
 * Writes a date out in Thai or English, taking the month's name from a table indexed by month - 1.
 */
#include "platform/core/date_words.h"

namespace {

const char16_t* const kThaiMonths[] = {u"มกราคม",  u"กุมภาพันธ์", u"มีนาคม",  u"เมษายน", u"พฤษภาคม",  u"มิถุนายน",
                                       u"กรกฎาคม", u"สิงหาคม",  u"กันยายน", u"ตุลาคม",  u"พฤศจิกายน", u"ธันวาคม"};
const char* const kEnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

}  // namespace

QString XGetDateWord(int year, int month, int day, int thai)
{
    // Keeps the index inside the twelve names. The day is not checked against the month's length,
    // so 31 February is written out like any other date.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return QString();
    const QString monthName =
        thai ? QString::fromUtf16(kThaiMonths[month - 1]) : QString::fromLatin1(kEnglishMonths[month - 1]);
    return QStringLiteral("%1 %2 %3").arg(day).arg(monthName).arg(year);
}
