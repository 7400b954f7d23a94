/*
 * Language index 0, or a blank second name, selects the first name.
 */
#include "framework/core/shown_name.h"

#include "framework/core/app_context.h"

QString ShownName(const QString& name, const QString& secondName)
{
    return App().LanguageIndex != 0 && !secondName.trimmed().isEmpty() ? secondName : name;
}
