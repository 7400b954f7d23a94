#pragma once
// Turns a command id into what it opens, after its checks. The checks and the openers are
// handed in, so the main window passes the real log-on and rights and a test passes
// recorders.

#include <QString>
#include <functional>

struct CommandRow;
struct ViewClassInfo;

struct CommandHooks {
    std::function<bool()> logOn;           // connected afterwards
    std::function<bool(int id)> right;     // make right; shows the refusal itself
    std::function<bool()> hasConnections;  // the local connection table has rows
    std::function<bool()> promotionsInUse;
    std::function<void(const ViewClassInfo&)> openView;
    std::function<void(const ViewClassInfo&)> runDialog;
    std::function<void(int id)> runAction;
    std::function<void(const QString& textKey)> message;
};

// Text keys of the messages the dispatcher shows.
inline constexpr char kPlatformToolKey[] = "MSG_PLATFORM_TOOL";
inline constexpr char kPromotionOffKey[] = "MESS_SPACIAL_PROMOTION";

// Why a tool of another platform is missing here: the row's own reason, else the
// general one.
QString PlatformToolReasonKey(const CommandRow& row);

// Runs the row's checks in order and then its target. False when the checks stopped it.
bool DispatchCommand(const CommandRow& row, const CommandHooks& hooks);
// False as well for an id that is not in the command table.
bool DispatchCommand(int id, const CommandHooks& hooks);
