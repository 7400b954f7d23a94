/*
 * Finds the command's row and turns its caption into a title; an unknown id gives an empty string.
 */
#include "app/command_text.h"

#include "app/command_table.h"
#include "framework/forms/menu_translation.h"

QString CommandText(const TextTables& texts, int commandId)
{
    const CommandRow* row = FindCommand(commandId);
    return row && row->caption ? MenuCaptionTitle(texts, QString::fromUtf8(row->caption)) : QString();
}
