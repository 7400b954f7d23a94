#include "platform/core/amount_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/xhelpers.h"

namespace {

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// The figures a double holds exactly in decimal.
constexpr int kSignificantFigures = 15;

QString withThousands(const QString& digits)
{
    QString grouped = digits;
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return grouped;
}

}  // namespace

CNumberLocale::CNumberLocale() : m_previous(uselocale(cLocale())) {}

CNumberLocale::~CNumberLocale() { uselocale(m_previous); }

double CLocaleNumber(const QByteArray& text)
{
    CNumberLocale c;
    return std::strtod(text.constData(), nullptr);
}

QString FormatAmount(double value, int decimals, int deficitStatus)
{
    if (value == 0)
        return QString();
    const bool negative = value < 0;
    // "%lf" rounds to six decimals first; the shown decimals are then cut from those six.
    // A large amount is written with only the decimals its double holds, the first 15
    // figures: past them lies the double's error, which would cut 370,308,899,859.80
    // (370308899859.799988) to .79.
    const double magnitude = std::fabs(value);
    // Counted on the figures themselves: log10 of 9,999,999,999,999.99 comes out as 13.
    const int wholeFigures = int(CLocaleText("%.0f", std::floor(magnitude)).size());
    const int writtenDecimals = std::clamp(kSignificantFigures - wholeFigures, 0, 6);
    const QString written = CLocaleText("%.*f", writtenDecimals, magnitude);
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    QString text = withThousands(point < 0 ? written : written.left(point));
    if (decimals > 0) {
        const QString shown = point < 0 ? QString() : written.mid(point + 1, qMin(decimals, 6));
        text += QLatin1Char('.') + shown.leftJustified(qMin(decimals, 6), QLatin1Char('0'));
    }
    if (!negative)
        return text;
    return deficitStatus != 0 ? QLatin1Char('(') + text + QLatin1Char(')') : QLatin1Char('-') + text;
}

AmountUnitsText::AmountUnitsText(qint64 units, int decimals, int deficitStatus)
{
    if (units == 0)
        return;
    // Past the digits a qint64 holds, decimals are all zeros: at most 40 of them leave room.
    decimals = std::clamp(decimals, 0, 40);
    const bool negative = units < 0;
    quint64 magnitude = negative ? 0 - quint64(units) : quint64(units);
    if (negative && deficitStatus != 0)
        m_text[--m_begin] = u')';
    for (int i = 0; i < decimals; ++i, magnitude /= 10)
        m_text[--m_begin] = char16_t(u'0' + magnitude % 10);
    if (decimals > 0)
        m_text[--m_begin] = u'.';
    for (int digits = 0; digits == 0 || magnitude != 0; ++digits, magnitude /= 10) {
        if (digits > 0 && digits % 3 == 0)
            m_text[--m_begin] = u',';
        m_text[--m_begin] = char16_t(u'0' + magnitude % 10);
    }
    if (negative)
        m_text[--m_begin] = deficitStatus != 0 ? u'(' : u'-';
}

QString FormatAmountUnits(qint64 units, int decimals, int deficitStatus)
{
    return AmountUnitsText(units, decimals, deficitStatus).view().toString();
}

double AmountFromText(const QString& text, int decimals, bool round)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    const double amount = CLocaleNumber(plain.toUtf8());
    return round ? XRound(amount, decimals) : amount;
}

bool AmountsEqual(double a, double b, int decimals)
{
    // The sign's style is the same on both sides, so either style compares alike.
    return FormatAmount(a, decimals, 0).remove(QLatin1Char(',')) ==
           FormatAmount(b, decimals, 0).remove(QLatin1Char(','));
}
