#include "framework/core/amount_helpers.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/xhelpers.h"

namespace {

// QCoreApplication takes the process locale from the user; amounts are always written
// and read with the C locale's '.', so the conversions switch this thread to it.
class CNumberLocale {
public:
    CNumberLocale() : m_previous(uselocale(cLocale())) {}
    ~CNumberLocale() { uselocale(m_previous); }
    CNumberLocale(const CNumberLocale&) = delete;
    CNumberLocale& operator=(const CNumberLocale&) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t m_previous;
};

template <typename... Args>
QString cText(const char* format, Args... args)
{
    CNumberLocale c;
    char text[400];
    std::snprintf(text, sizeof text, format, args...);
    return QString::fromLatin1(text);
}

double cNumber(const QByteArray& text)
{
    CNumberLocale c;
    return std::strtod(text.constData(), nullptr);
}

int deficitStatus() { return HasApp() ? App().companyConfig.DeficitStatus : CCompanyConfig().DeficitStatus; }

int afterDecimalMode() { return HasApp() ? App().posConfig.AfterDecimalMode : CPosConfig().AfterDecimalMode; }

QString withThousands(const QString& digits)
{
    QString grouped = digits;
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return grouped;
}

struct SatangStep {
    int satang;  // the new satang value
    int carry;   // 1 when the amount goes up to the next whole baht
};

SatangStep satangStep(int satang, int mode)
{
    switch (mode) {
    case 0:  // up to the next quarter
        if (satang == 0)
            return {0, 0};
        if (satang <= 75)
            return {(satang + 24) / 25 * 25, 0};
        return {0, 1};
    case 1:  // down to the quarter below
        return {satang / 25 * 25, 0};
    case 3:  // nearest quarter, 12 down and 13 up
        if (satang >= 88)
            return {0, 1};
        return {(satang + 12) / 25 * 25, 0};
    default:
        return {0, 0};
    }
}

void replaceFirst(QString& text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

}  // namespace

QString FormatAmount(double value, int decimals)
{
    if (value == 0)
        return QString();
    const bool negative = value < 0;
    // "%lf" rounds to six decimals first; the shown decimals are then cut from those six.
    const QString written = cText("%lf", std::fabs(value));
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    QString text = withThousands(point < 0 ? written : written.left(point));
    if (decimals > 0 && point >= 0)
        text += written.mid(point, 1 + qMin(decimals, 6));
    if (!negative)
        return text;
    return deficitStatus() != 0 ? QLatin1Char('(') + text + QLatin1Char(')') : QLatin1Char('-') + text;
}

double AmountFromText(const QString& text, int decimals, bool round)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    const double amount = cNumber(plain.toUtf8());
    return round ? XRound(amount, decimals) : amount;
}

bool AmountsEqual(double a, double b, int decimals)
{
    return FormatAmount(a, decimals).remove(QLatin1Char(',')) == FormatAmount(b, decimals).remove(QLatin1Char(','));
}

void RoundSatang(double* amount) { RoundSatangByMode(amount, afterDecimalMode()); }

void RoundSatangByMode(double* amount, int mode)
{
    if (mode == 2)
        return;
    // The magnitude is rounded and the sign put back: a refund rounds like a sale.
    const bool negative = *amount < 0;
    const QString written = cText("%0.2lf", std::fabs(*amount));
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    const double whole = cNumber(written.left(point).toLatin1());
    const SatangStep step = satangStep(written.mid(point + 1, 2).toInt(), mode);
    const double rounded = cNumber(cText("%0.0lf.%i", whole + step.carry, step.satang).toLatin1());
    *amount = negative && rounded != 0 ? -rounded : rounded;
}

QString ExpandDescription(const QString& pattern, const QString& code, const QString& billDesc)
{
    static const QString arName = QStringLiteral("&AR_NAME&");
    static const QString apName = QStringLiteral("&AP_NAME&");
    static const QString billDescription = QStringLiteral("&BILLDESC&");
    QString text = pattern + QLatin1Char(' ');
    if (!XIsStringEmpty(code)) {
        if (text.contains(arName))
            replaceFirst(text, arName, GetArName(code));
        if (text.contains(apName))
            replaceFirst(text, apName, GetApName(code));
    }
    if (!XIsStringEmpty(billDesc))
        replaceFirst(text, billDescription, billDesc);
    return text;
}

void SplitString(const QString& text, QChar separator, QStringList* parts)
{
    QString piece;
    for (const QChar c : text) {
        if (c == separator) {
            parts->append(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    parts->append(piece);
}

QString VariantToText(int fieldType, const QVariant& value)
{
    switch (fieldType) {
    case LocalFieldByte:
    case LocalFieldInteger:
        return cText("%i", value.toInt());
    case LocalFieldDouble:
        return cText("%lf", value.toDouble());
    case LocalFieldDate: {
        const QDate date = value.toDate();
        return date.isValid() ? cText("%04i/%02i/%02i", date.year(), date.month(), date.day()) : QString();
    }
    case LocalFieldText:
    case LocalFieldMemo:
        return value.toString();
    case LocalFieldFloat:
        return cText("%lf", double(value.toFloat()));
    default:
        return QString();
    }
}
