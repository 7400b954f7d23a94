/*
 * Turns a command row into a call of the matching hook. Separators and tools of another platform
 * leave first, then the row's checks run, and only after they pass is the target opened. The
 * overload that takes an id looks the row up and passes it on. Nothing here keeps state: messages,
 * checks and openers are all reached through the hooks.
 */
#include "command_dispatch.h"

#include "app/command_table.h"
#include "app/view_catalog.h"

namespace {

// The order counts: after a failed log-on the right is not asked for, so its refusal is not shown
// as well.
bool logOnAndRight(int id, const CommandHooks& hooks) { return hooks.logOn() && hooks.right(id); }

bool passChecks(const CommandRow& row, const CommandHooks& hooks)
{
    switch (row.checks) {
    case CommandChecks::None:
    case CommandChecks::InAction:
        return true;
    case CommandChecks::Right:
        return hooks.right(row.id);
    case CommandChecks::LogOnRight:
        return logOnAndRight(row.id, hooks);
    case CommandChecks::RightWhenConnections:
        // With no connection rows the right is not asked for and the command passes.
        return !hooks.hasConnections() || hooks.right(row.id);
    case CommandChecks::PromotionLogOnRight:
        if (!hooks.promotionsInUse()) {
            hooks.message(QString::fromLatin1(kPromotionOffKey));
            return false;
        }
        return logOnAndRight(row.id, hooks);
    }
    // Reached only by a value outside the enum, which is refused rather than run.
    return false;
}

}  // namespace

QString PlatformToolReasonKey(const CommandRow& row)
{
    return QString::fromLatin1(row.targetName ? row.targetName : kPlatformToolKey);
}

bool DispatchCommand(const CommandRow& row, const CommandHooks& hooks)
{
    if (row.target == CommandTarget::Separator)
        return false;
    if (row.target == CommandTarget::PlatformOnly) {
        hooks.message(PlatformToolReasonKey(row));
        return false;
    }
    if (!passChecks(row, hooks))
        return false;
    // With a null info, a View or Dialog row falls through to the last else and returns false, as
    // a Later row does.
    const ViewClassInfo* info = row.targetName ? FindViewClass(QString::fromLatin1(row.targetName)) : nullptr;
    if (row.target == CommandTarget::View && info)
        hooks.openView(*info);
    else if (row.target == CommandTarget::Dialog && info)
        hooks.runDialog(*info);
    else if (row.target == CommandTarget::Action)
        hooks.runAction(row.id);
    else
        return false;
    return true;
}

bool DispatchCommand(int id, const CommandHooks& hooks)
{
    const CommandRow* row = FindCommand(id);
    return row && DispatchCommand(*row, hooks);
}
