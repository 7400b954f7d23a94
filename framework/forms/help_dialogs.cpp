/*
 * Hooks the help dialogs into the help command by handing SetHelpOpener a callback.
 */
#include "help_dialogs.h"

#include "framework/core/form_help.h"
#include "framework/forms/dlg_help_edit.h"
#include "framework/forms/dlg_help_view.h"

void InstallHelpDialogs(HelpDialogRunner runner)
{
    if (!runner)
        runner = [](QDialog& dialog) { return dialog.exec(); };
    // Captures runner by value, since the callback is used after this function has returned.
    SetHelpOpener([runner](const QString& helpKey, bool editor) {
        if (editor) {
            CDlgHelpEdit dialog;
            dialog.HelpKey = helpKey;
            runner(dialog);
            return;
        }
        CDlgHelpView dialog;
        dialog.HelpKey = helpKey;
        runner(dialog);
    });
}
