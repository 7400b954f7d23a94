/*
 * Copies the live menu actions into plain nodes, following submenus to whatever depth they have,
 * so that callers need not touch the widgets.
 */
#include "app/menu_tree.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "app/main_frame.h"
#include "platform/core/menu_mnemonics.h"

namespace {

// The item's text without its accelerator marks and key.
QString plainText(const QAction& action) { return WithoutMnemonics(action.text().section(QLatin1Char('\t'), 0, 0)); }

MenuNode nodeOf(const QAction& action)
{
    MenuNode node;
    node.text = plainText(action);
    if (const QMenu* menu = action.menu()) {
        for (const QAction* item : menu->actions())
            node.items << nodeOf(*item);
    } else if (!action.isSeparator()) {
        // An action without the property reads as 0, the id that MenuCommandList leaves out.
        node.id = action.property(kCommandProperty).toInt();
    }
    return node;
}

}  // namespace

QList<MenuNode> MenuTreeOf(const QMenuBar& bar)
{
    QList<MenuNode> menus;
    // Bar entries that open no menu are left out, even when they carry a command.
    for (const QAction* action : bar.actions())
        if (action->menu())
            menus << nodeOf(*action);
    return menus;
}

// Finds the window by its type; the first match wins, shown or hidden.
QList<MenuNode> MainWindowMenus()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<CMainFrame*>(widget))
            return MenuTreeOf(*frame->menuBar());
    return {};
}
