/*
 * Looks up a text by key, fills in its arguments and passes it to the message service.
 */
#include "message_keys.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"

namespace {

QString textOf(const QString& key, const QStringList& arguments)
{
    // Each arg() fills the lowest-numbered marker left, so arguments must come in marker order.
    QString text = App().GetText(key);
    for (const QString& argument : arguments)
        text = text.arg(argument);
    return text;
}

}  // namespace

void ShowMessageByKey(const QString& key, const QStringList& arguments) { ShowMessage(textOf(key, arguments)); }

bool AskByKey(const QString& key, const QStringList& arguments) { return AskYesNo(textOf(key, arguments)); }
