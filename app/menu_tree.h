#pragma once
// The main window's menus as plain data: what the rights form walks and writes rights for.

#include <QList>

#include "framework/core/user_security.h"

class QMenuBar;

// The property of a menu action that holds its command id.
inline constexpr char kCommandProperty[] = "commandId";

// The top-level menus of the bar, in order, with their items as the user reads them.
QList<MenuNode> MenuTreeOf(const QMenuBar& bar);
// The menus of the program's main window (CMainFrame); none while it is not open.
QList<MenuNode> MainWindowMenus();
