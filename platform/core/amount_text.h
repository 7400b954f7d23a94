#pragma once
// Amounts as the program writes and reads them: thousands commas, decimals cut from the
// six that "%lf" writes, and the C locale's '.' whatever the user's locale is.

#include <locale.h>
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <clocale>
#include <cstdio>

// Switches this thread to the C locale while it lives: QCoreApplication takes the process
// locale from the user, and amounts are always written and read with '.'.
class CNumberLocale {
public:
    CNumberLocale();
    ~CNumberLocale();
    CNumberLocale(const CNumberLocale&) = delete;
    CNumberLocale& operator=(const CNumberLocale&) = delete;

private:
    locale_t m_previous;
};

// printf-style text written with the C locale.
template <typename... Args>
QString CLocaleText(const char* format, Args... args)
{
    CNumberLocale c;
    char text[400];
    std::snprintf(text, sizeof text, format, args...);
    return QString::fromLatin1(text);
}
// The number a text starts with (strtod with the C locale); 0 without figures.
double CLocaleNumber(const QByteArray& text);

// Display text of an amount: thousands commas, decimals digits cut (not rounded) from the
// six that "%lf" writes (fewer for an amount of more than nine figures before the point,
// whose double holds fewer: 15 figures in all); a negative amount in parentheses ("(1.00)") when deficitStatus is
// not 0, else with a minus sign ("-1.00"); 0 gives an empty text.
QString FormatAmount(double value, int decimals, int deficitStatus);
// The same text for an amount kept in whole units of its decimals (12345 with 2 decimals is
// 123.45), written without going through a double: for reports that sum exactly and show
// every row's amounts.
QString FormatAmountUnits(qint64 units, int decimals, int deficitStatus);
// The same text in a buffer of its own, for the many amounts a report writes: nothing is
// allocated.
class AmountUnitsText {
public:
    AmountUnitsText(qint64 units, int decimals, int deficitStatus);
    QStringView view() const { return QStringView(m_text + m_begin, kRoom - m_begin); }
    operator QStringView() const { return view(); }

private:
    // Room for the longest whole number with its commas, the most decimals and the signs.
    static constexpr int kRoom = 64;
    char16_t m_text[kRoom];
    int m_begin = kRoom;
};
// Reads a typed amount: commas dropped, the leading number taken (no digits gives 0),
// rounded to decimals places when round is true.
double AmountFromText(const QString& text, int decimals, bool round);
// True when both amounts show the same text at decimals places.
bool AmountsEqual(double a, double b, int decimals);
