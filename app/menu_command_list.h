#pragma once
// The main window's menu as one list to pick a command from: each top-level menu as a
// heading, then its commands down to the third level in menu order (separators and the
// submenus themselves left out). The colours alternate by top-level menu so that one
// menu's commands stand apart from the next's.

#include <QColor>
#include <QList>
#include <QString>

#include "framework/core/user_security.h"

struct MenuCommandEntry {
    QString text;
    int command = 0;  // 0 for a heading
    bool heading = false;
    QColor background;
};

// progress, when given, is told before each top-level menu how many were done of all.
QList<MenuCommandEntry> MenuCommandList(const QList<MenuNode>& menus,
                                        const std::function<void(int done, int total)>& progress = {});
