#pragma once
// The main window's menu as one flat list of commands to pick from: each top-level menu
// as a heading, then every command below it down to the third level, in menu order.
// The menus alternate in two colour pairs so that the eye finds where one ends.

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "framework/core/user_security.h"

struct MenuListEntry {
    QString text;
    int commandId = 0;  // 0 for a heading
    bool heading = false;
    QColor background;
    bool operator==(const MenuListEntry&) const = default;
};

// Separators and the submenus themselves are left out; commands nested deeper than a
// submenu inside a submenu are not reached. progress(done, total) runs before each
// top-level menu and once more at the end, done counting the menus walked.
QList<MenuListEntry> BuildMenuList(const QList<MenuNode>& menus,
                                   const std::function<void(int done, int total)>& progress = {});
