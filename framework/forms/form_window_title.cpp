/*
 * Cleans up a caption and builds window titles from it.
 */
#include "framework/forms/form_window_title.h"

#include "framework/core/app_context.h"
#include "framework/core/menu_mnemonics.h"

QString PlainTitle(const QString& text)
{
    QString title = WithoutMnemonics(text).trimmed();
    // Several colons may follow: "Orders ::" becomes "Orders " here, and the last trim drops the
    // space.
    while (title.endsWith(u':'))
        title.chop(1);
    return title.trimmed();
}

QString FormWindowTitle(const QString& formTitle)
{
    const CAppContext& app = App();
    return PlainTitle(formTitle) + QStringLiteral(" : ") + app.companyConfig.CompanyName + QStringLiteral(" : ") +
           app.UserCode;
}
