/*
 * Wraps the program's text look-up; App() is reached at each call.
 */
#include "reports/core/report_key_text.h"

#include "framework/core/app_context.h"

ReportKeyText AppKeyText()
{
    return [](const QString& key) { return App().GetText(key); };
}
