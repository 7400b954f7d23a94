/*
 * Keeps a single help opener for the whole program in a function-local static and passes it the
 * trimmed key; OpenHelp answers false until one is installed.
 */
#include "form_help.h"

#include "platform/core/ui_services.h"

namespace {
HelpOpener& opener()
{
    static HelpOpener instance;
    return instance;
}
}  // namespace

void SetHelpOpener(HelpOpener helpOpener) { opener() = std::move(helpOpener); }

bool OpenHelp(const QString& helpKey)
{
    QString key = helpKey;
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    if (key.isEmpty() || !opener())
        return false;
    opener()(key, HeldKeys().testFlag(Qt::ControlModifier));
    return true;
}
