#pragma once
// Every command of the main window as one table, in menu order: its persistent id, where
// it sits in the menu, its caption, what it opens and the checks that run first. The menu
// bar, the dispatcher and the rights screens all read this one table.

#include <vector>

enum class CommandTarget {
    View,          // a form or report, opened at most once
    Dialog,        // a modal dialog of the view catalog
    Action,        // handled by the main window itself
    Later,         // kept as a row; its screen is not part of this build yet
    PlatformOnly,  // a tool of another platform: shown disabled, never runs
    Separator,     // a menu separator (id 0)
};

enum class CommandChecks {
    None,
    Right,                 // the user's make right on the command id
    LogOnRight,            // log-on first, then the right
    RightWhenConnections,  // the right only once the local connection table has rows
    PromotionLogOnRight,   // promotions must be in use, then log-on and right
    InAction,              // the action checks log-on and right itself, among its own steps
};

struct CommandRow {
    int id;
    const char* menuPath;  // text ids of the menus that hold the item, "10000/18000"
    const char* caption;   // "textid$default"; nullptr for separators and unlisted commands
    CommandTarget target;
    // The view class or dialog, when the command opens one; for a tool of another
    // platform the text key of why it is missing.
    const char* targetName;
    CommandChecks checks;
};

// The whole table: menu items and separators in display order, then the commands that
// have no menu item.
const std::vector<CommandRow>& CommandTable();
const CommandRow* FindCommand(int id);
// "textid$default" caption of a menu or popup by its text id; nullptr when unknown.
const char* MenuCaption(int textId);
