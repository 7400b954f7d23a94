/*
 * Builds the texts that name the current company, from the connection state, the loaded settings
 * and the user code. CompanyTitle decides between no text, the company's name and the missing-data
 * message; the other two functions call it, so window titles and the desktop agree.
 */
#include "framework/core/company_title.h"

#include "framework/core/app_context.h"
#include "platform/core/menu_mnemonics.h"

#include <QStringList>

QString CompanyTitle(const CAppContext& app)
{
    if (!app.MainDataSource.IsConnect())
        return {};
    return app.companyConfig.HasCompanyData() ? app.companyConfig.CompanyName
                                              : app.GetText(QStringLiteral("COMPANY_DATA_MISSING"));
}

QString FormWindowTitle(const CAppContext& app, const QString& formTitle)
{
    const QString separator = QStringLiteral(" : ");
    // Both separators are written even when CompanyTitle is empty, so the user code is always the
    // third part.
    return PlainTitle(formTitle) + separator + CompanyTitle(app) + separator + app.UserCode;
}

QString CompanyProfileText(const CAppContext& app)
{
    if (!app.MainDataSource.IsConnect())
        return {};
    // Drops blank parts before joining, but keeps the others untrimmed.
    const auto withText = [](const QStringList& parts) {
        QStringList kept;
        for (const QString& part : parts)
            if (!part.trimmed().isEmpty())
                kept << part;
        return kept;
    };
    // If the server and database are both blank this becomes an empty string, which the outer
    // withText then drops as a line.
    const QString where = withText({app.ServerDsn, app.DatabaseName}).join(QStringLiteral(";  "));
    return withText({where, CompanyTitle(app), app.companyConfig.Address, app.companyConfig.Telephone})
        .join(QLatin1Char('\n'));
}
