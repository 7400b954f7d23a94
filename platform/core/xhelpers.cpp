/*
 * Passes settings, rounding and dates on to the registry, number and date helpers; a date given as
 * display text is parsed first and then takes the same path as a QDate.
 */
#include "platform/core/xhelpers.h"

#include "platform/db/dates.h"
#include "platform/db/number_text.h"
#include "platform/tool/registry.h"

QString XGetRegistryKey(const QString& valueName, const QString& keyPath)
{
    // A missing value and one stored as an empty text look the same to the caller.
    return FindRegValue(keyPath, valueName).value_or(QString());
}

bool XSetRegistryKey(const QString& valueName, const QString& keyPath, const QString& value)
{
    return SetRegValue(keyPath, valueName, value);
}

bool XIsStringEmpty(const QString& text) { return text.trimmed().isEmpty(); }

double XRound(double amount, int decimals) { return zoledb::roundHalfAway(amount, decimals); }

QString XPrepareDate(const QDate& date, int mode)
{
    const QString iso = dates::toIsoDate(date);
    // An empty text leaves before the quotes are added, so a caller can still test the result for
    // emptiness in literal mode.
    if (iso.isEmpty() || mode != kPrepareDateLiteral)
        return iso;
    return QLatin1Char('\'') + iso + QLatin1Char('\'');
}

QString XPrepareDate(const QString& displayText, int mode, int yearType)
{
    return XPrepareDate(dates::fromDisplay(displayText, yearType), mode);
}
