/*
 * Turns typed or stored date text into a QDate, trying the on-screen form before the stored one.
 */
#include "framework/core/document_date.h"

#include "framework/core/app_context.h"
#include "platform/db/dates.h"

QDate DocumentDateFromText(const QString& text)
{
    // Without an application object the year type is that of a default CCompanyConfig, which is 0.
    const int yearType = HasApp() ? App().companyConfig.YearType : CCompanyConfig().YearType;
    const QDate shown = dates::fromDisplay(text, yearType);
    return shown.isValid() ? shown : dates::fromIsoDate(text.trimmed());
}
