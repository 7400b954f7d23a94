/*
 * Turns amounts, descriptions and local field values into text, and rounds cash to quarter bahts.
 * The short forms of the amount functions look up the company or till setting and pass it to the
 * form that takes it as an argument. Rounding goes through text: the amount is written with two
 * decimals, split at the point, its satang mapped by satangStep, and the result read back as a
 * number.
 */
#include "framework/core/amount_helpers.h"

#include <cmath>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/core/xhelpers.h"

namespace {

// Without an application context the default of a fresh settings record applies, so amounts can
// still be formatted; afterDecimalMode falls back the same way.
int deficitStatus() { return HasApp() ? App().companyConfig.DeficitStatus : CCompanyConfig().DeficitStatus; }

int afterDecimalMode() { return HasApp() ? App().posConfig.AfterDecimalMode : CPosConfig().AfterDecimalMode; }

struct SatangStep {
    int satang;  // the new satang value
    int carry;   // 1 when the amount goes up to the next whole baht
};

// Expects satang from 0 to 99. The satang returned is 0, 25, 50 or 75, never 100: a full baht is
// reported as carry with satang 0.
SatangStep satangStep(int satang, int mode)
{
    switch (mode) {
    case 0:  // up to the next quarter
        if (satang == 0)
            return {0, 0};
        // Adding 24 before the integer division lifts anything past a quarter to the next one: 25
        // stays 25, while 26 gives 50 / 25 * 25 = 50. From 76 on the next quarter is the whole
        // baht.
        if (satang <= 75)
            return {(satang + 24) / 25 * 25, 0};
        return {0, 1};
    case 1:  // down to the quarter below
        return {satang / 25 * 25, 0};
    case 3:  // nearest quarter, 12 down and 13 up
        // 88 would come out as 100 below, so it carries instead; 87 gives 99 / 25 * 25 = 75.
        if (satang >= 88)
            return {0, 1};
        return {(satang + 12) / 25 * 25, 0};
    default:
        return {0, 0};
    }
}

// Replaces one occurrence only and leaves the text alone when the placeholder is absent.
void replaceFirst(QString& text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

}  // namespace

QString FormatAmount(double value, int decimals) { return FormatAmount(value, decimals, deficitStatus()); }

QString FormatAmountUnits(qint64 units, int decimals) { return FormatAmountUnits(units, decimals, deficitStatus()); }

AmountUnitsText AmountUnitsView(qint64 units, int decimals) { return {units, decimals, deficitStatus()}; }

void RoundSatang(double* amount) { RoundSatangByMode(amount, afterDecimalMode()); }

void RoundSatangByMode(double* amount, int mode)
{
    if (mode == 2)
        return;
    // The magnitude is rounded and the sign put back: a refund rounds like a sale.
    const bool negative = *amount < 0;
    // Writing two decimals first drops the binary noise of a double; a 10.25 held as slightly more
    // would otherwise risk going up a quarter in mode 0.
    const QString written = CLocaleText("%0.2lf", std::fabs(*amount));
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    const double whole = CLocaleNumber(written.left(point).toLatin1());
    const SatangStep step = satangStep(written.mid(point + 1, 2).toInt(), mode);
    // The satang needs no zero padding because it is 0 or has two digits. In mode 0, -10.80 is
    // split into 10 and 80, carries to "11.0" and returns as -11. The sign is left off a zero
    // result, so -0.10 in mode 1 gives 0 and not -0.
    const double rounded = CLocaleNumber(CLocaleText("%0.0lf.%i", whole + step.carry, step.satang).toLatin1());
    *amount = negative && rounded != 0 ? -rounded : rounded;
}

// Needs an application context, as it has no fallback for the database and the name settings.
QString ExpandDescription(const QString& pattern, const QString& code, const QString& billDesc)
{
    return ExpandDescription(App().MainDataSource, App().companyConfig, pattern, code, billDesc);
}

QString ExpandDescription(CZDataSource& db, const CCompanyConfig& company, const QString& pattern, const QString& code,
                          const QString& billDesc)
{
    static const QString arName = QStringLiteral("&AR_NAME&");
    static const QString apName = QStringLiteral("&AP_NAME&");
    static const QString billDescription = QStringLiteral("&BILLDESC&");
    QString text = pattern + QLatin1Char(' ');
    if (!XIsStringEmpty(code)) {
        // The test spares a database lookup when the pattern doesn't ask for the name.
        if (text.contains(arName))
            replaceFirst(text, arName,
                         GetFieldByKey(db, QStringLiteral("KXAr"), QStringLiteral("Code"),
                                       NameColumn(company.DefaultArName), code));
        if (text.contains(apName))
            replaceFirst(text, apName,
                         GetFieldByKey(db, QStringLiteral("KXAp"), QStringLiteral("Code"),
                                       NameColumn(company.DefaultApName), code));
    }
    if (!XIsStringEmpty(billDesc))
        replaceFirst(text, billDescription, billDesc);
    // A placeholder left unfilled (no code, no bill text, or a second one) prints as nothing.
    for (const QString* placeholder : {&arName, &apName, &billDescription})
        text.remove(*placeholder);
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
    // The last piece has no separator after it, so it is added here: "a,,b" gives "a", "" and "b",
    // and an empty text gives one empty piece.
    parts->append(piece);
}

QString VariantToText(int fieldType, const QVariant& value)
{
    switch (fieldType) {
    case LocalFieldByte:
    case LocalFieldInteger:
        return CLocaleText("%i", value.toInt());
    case LocalFieldDouble:
        // Writes six decimals, so 1.5 becomes "1.500000".
        return CLocaleText("%lf", value.toDouble());
    case LocalFieldDate: {
        const QDate date = value.toDate();
        // A null or unreadable date gives an empty text instead of a date of zeros.
        return date.isValid() ? CLocaleText("%04i/%02i/%02i", date.year(), date.month(), date.day()) : QString();
    }
    case LocalFieldText:
    case LocalFieldMemo:
        return value.toString();
    case LocalFieldFloat:
        return CLocaleText("%lf", double(value.toFloat()));
    default:
        return QString();
    }
}
