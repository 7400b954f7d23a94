#include "app/command_text.h"

#include "app/command_table.h"
#include "framework/core/app_context.h"
#include "framework/forms/menu_translation.h"

QString CommandText(int commandId)
{
    const CommandRow* row = FindCommand(commandId);
    return row && row->caption ? MenuCaptionTitle(App().texts, QString::fromUtf8(row->caption)) : QString();
}
