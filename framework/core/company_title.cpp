#include "framework/core/company_title.h"

#include "framework/core/app_context.h"
#include "framework/core/menu_mnemonics.h"

QString CompanyTitle(const CAppContext& app)
{
    return app.companyConfig.HasCompanyData() ? app.companyConfig.CompanyName
                                              : app.GetText(QStringLiteral("COMPANY_DATA_MISSING"));
}

QString FormWindowTitle(const CAppContext& app, const QString& formTitle)
{
    const QString separator = QStringLiteral(" : ");
    return PlainTitle(formTitle) + separator + CompanyTitle(app) + separator + app.UserCode;
}
