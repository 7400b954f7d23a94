/*
 * Carries out the tool commands by their id and tells the caller whether the id was one of them.
 * Font ids are tried first, then the switch; dialogs go through one helper, so a hook can replace
 * their modal run.
 */
#include "tool_commands.h"

#include "app/dlg_create_company.h"
#include "app/font_commands.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"

namespace {

int runModal(const ToolCommandHooks& hooks, QDialog& dialog)
{
    return hooks.runDialog ? hooks.runDialog(dialog) : dialog.exec();
}

void createCompany(DbEngine engine, const ToolCommandHooks& hooks)
{
    CDlgCreateCompany dialog(App().LocalDatabase, engine);
    runModal(hooks, dialog);
}

}  // namespace

bool RunToolCommand(int id, const ToolCommandHooks& hooks)
{
    if (const std::optional<FontSlot> slot = FontSlotOfCommand(id)) {
        ChooseUserFont(App(), *slot, [&hooks](QDialog& dialog) { return runModal(hooks, dialog); });
        return true;
    }
    switch (id) {
    case kCmdCreateAccessDatabase:
        createCompany(DbEngine::SQLite, hooks);
        return true;
    case kCmdCreatePostgresDatabase:
        createCompany(DbEngine::PostgreSQL, hooks);
        return true;
    case kCmdChangeCompany:
        // Without a hook nothing happens, but the command still counts as handled; the hook's own
        // answer is not used.
        if (hooks.changeCompany)
            hooks.changeCompany();
        return true;
    default:
        return false;
    }
}
