/*
 * Writes amounts in figures, in Thai words and in English words. Both word functions take their
 * whole baht and satang from Split, so that no fraction of a double reaches the wording. Thai is
 * then read in groups of six digits by recursion, English in groups of three by a loop. The sign
 * travels apart from the figures and is written by the public functions.
 */
#include "platform/core/money_words.h"

#include <cmath>
#include <cstdio>

#include "platform/core/xhelpers.h"

namespace {

// The amount rounded to satang, split into whole baht and satang (0..99).
struct BahtSatang {
    bool negative = false;
    long long baht = 0;
    int satang = 0;
};

// Reads the parts from printed figures instead of multiplying: 1.15 * 100 is 114.99999999999999 in
// a double, and cutting that to a whole number would lose a satang.
BahtSatang Split(double amount)
{
    BahtSatang parts;
    const double rounded = XRound(amount, 2);
    // Taken after rounding, so -0.001 becomes nothing and gets no minus word.
    parts.negative = rounded < 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(rounded));
    // "%.2f" of a value already rounded to satang writes its exact figures.
    const QString figures = QString::fromLatin1(text);
    const int point = figures.indexOf(u'.');
    parts.baht = figures.left(point).toLongLong();
    parts.satang = figures.mid(point + 1).toInt();
    return parts;
}

// ---- Thai ----

const char16_t* const kThaiDigits[] = {u"ศูนย์", u"หนึ่ง", u"สอง", u"สาม", u"สี่", u"ห้า", u"หก", u"เจ็ด", u"แปด", u"เก้า"};
// Indexed by how many digits stand to the right; six entries, so ThaiBelowMillion must get at most
// six digits.
const char16_t* const kThaiPlaces[] = {u"", u"สิบ", u"ร้อย", u"พัน", u"หมื่น", u"แสน"};

// Words of 1..999999; precededByDigits tells whether a higher digit of the whole number
// came before, which turns a units 1 into "เอ็ด".
QString ThaiBelowMillion(long long value, bool precededByDigits)
{
    QString words;
    const QString digits = QString::number(value);
    for (int i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].digitValue();
        const int place = int(digits.size()) - 1 - i;
        // A zero is not spoken, so a value of 0 gives no words at all and XMoneyWord writes the
        // zero itself.
        if (digit == 0)
            continue;
        // In 21 the value is above 1, so a higher digit came before within this group. In
        // 1,000,001 the last group is just 1, and only precededByDigits tells it from a lone 1.
        if (place == 0 && digit == 1 && (precededByDigits || value > 1))
            words += u"เอ็ด";
        else if (place == 1 && digit == 1)
            words += u"สิบ";
        else if (place == 1 && digit == 2)
            words += QStringLiteral("ยี่สิบ");
        else
            words += QString::fromUtf16(kThaiDigits[digit]) + QString::fromUtf16(kThaiPlaces[place]);
    }
    return words;
}

QString ThaiNumber(long long value, bool precededByDigits = false)
{
    constexpr long long kMillion = 1000000;
    if (value >= kMillion) {
        const long long rest = value % kMillion;
        // What stands above the last six digits is read as a number of its own: 1,000,000,000,000
        // calls this with 1,000,000, which calls it with 1, and each return adds one "ล้าน".
        QString words = ThaiNumber(value / kMillion, precededByDigits) + QStringLiteral("ล้าน");
        if (rest > 0)
            words += ThaiBelowMillion(rest, true);
        return words;
    }
    return ThaiBelowMillion(value, precededByDigits);
}

// ---- English ----

const char* const kEnglishOnes[] = {"Zero",     "One",     "Two",     "Three",     "Four",     "Five",    "Six",
                                    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
                                    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// The first two entries are blank because numbers below 20 are taken whole from kEnglishOnes.
const char* const kEnglishTens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                    "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
// One entry for each group of three digits, from the right; the five reach up to
// 999,999,999,999,999.
const char* const kEnglishScales[] = {"", "Thousand", "Million", "Billion", "Trillion"};

// Words of 1..999.
QStringList EnglishBelowThousand(int value)
{
    QStringList words;
    if (value >= 100) {
        words << QString::fromLatin1(kEnglishOnes[value / 100]) << QStringLiteral("Hundred");
        value %= 100;
    }
    // 121 has left 21 here: "Twenty" is added and 1 remains for the last step. 15 skips this and
    // is one word.
    if (value >= 20) {
        words << QString::fromLatin1(kEnglishTens[value / 10]);
        value %= 10;
    }
    if (value > 0)
        words << QString::fromLatin1(kEnglishOnes[value]);
    return words;
}

// Words of a whole number; "Zero" for 0.
QStringList EnglishNumber(long long value)
{
    // The loop below writes nothing for 0.
    if (value == 0)
        return {QString::fromLatin1(kEnglishOnes[0])};
    QStringList words;
    int scale = 0;
    while (value > 0) {
        const int group = int(value % 1000);
        value /= 1000;
        // An empty group gets neither words nor scale, yet still counts as a scale: 1,000,001 is
        // "One Million One".
        if (group > 0) {
            QStringList groupWords = EnglishBelowThousand(group);
            if (scale > 0)
                groupWords << QString::fromLatin1(kEnglishScales[scale]);
            // Groups come lowest first, so each goes before the words already there.
            words = groupWords + words;
        }
        ++scale;
    }
    return words;
}

}  // namespace

QString XMoneyFormat(double amount, const QString& negativePrefix, const QString& negativeSuffix, int decimals)
{
    const double rounded = XRound(amount, decimals);
    // printf takes a negative precision as none given and would write six decimals.
    const int places = decimals > 0 ? decimals : 0;
    char text[80];
    std::snprintf(text, sizeof text, "%.*f", places, std::fabs(rounded));
    QString figures = QString::fromLatin1(text);
    const int point = figures.indexOf(u'.');
    // Goes from right to left so that an inserted comma does not shift the places still to come:
    // 1234567.50 gets one at 4, then at 1, giving 1,234,567.50. Stopping at 0 keeps 123456 from
    // beginning with a comma.
    for (int i = (point < 0 ? int(figures.size()) : point) - 3; i > 0; i -= 3)
        figures.insert(i, u',');
    if (rounded < 0)
        return negativePrefix + figures + negativeSuffix;
    return figures;
}

QString XMoneyWord(double amount, int mode)
{
    const BahtSatang parts = Split(amount);
    QString words = parts.negative ? QStringLiteral("ลบ") : QString();
    // Any mode but kMoneyWordCurrency lands here; the satang are left out, not rounded into the
    // baht, so 1.99 reads as one.
    if (mode != kMoneyWordCurrency)
        return words + (parts.baht == 0 ? QString::fromUtf16(kThaiDigits[0]) : ThaiNumber(parts.baht));
    // The baht are passed over only for satang alone; an amount of zero still names them.
    if (parts.baht > 0 || parts.satang == 0)
        words +=
            (parts.baht == 0 ? QString::fromUtf16(kThaiDigits[0]) : ThaiNumber(parts.baht)) + QStringLiteral("บาท");
    if (parts.satang == 0)
        return words + QStringLiteral("ถ้วน");
    // Satang start a number of their own, so 21.01 ends in "หนึ่งสตางค์", not "เอ็ด".
    return words + ThaiNumber(parts.satang) + QStringLiteral("สตางค์");
}

QString XMoneyEngWord(double amount, int letterCase)
{
    const BahtSatang parts = Split(amount);
    QStringList words;
    if (parts.negative)
        words << QStringLiteral("Minus");
    if (parts.baht > 0 || parts.satang == 0)
        words << EnglishNumber(parts.baht) << QStringLiteral("Baht");
    if (parts.satang > 0) {
        // Joins two parts, so satang alone begin without it.
        if (parts.baht > 0)
            words << QStringLiteral("and");
        words << EnglishNumber(parts.satang) << QStringLiteral("Satang");
    }
    words << QStringLiteral("Only");
    const QString text = words.join(u' ');
    return letterCase == kMoneyEngUpperCase ? text.toUpper() : text;
}
