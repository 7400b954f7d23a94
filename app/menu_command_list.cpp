/*
 * Flattens the menu tree depth first, so a submenu's commands stand in the list where the submenu
 * stood in its menu.
 */
#include "app/menu_command_list.h"

namespace {

// Heading and command colours of the odd and the even top-level menus.
const QColor kHeadingColours[] = {QColor(0xFF, 0xD7, 0xC4), QColor(0xBF, 0xDF, 0xFF)};
const QColor kCommandColours[] = {QColor(0xFF, 0xF7, 0xF2), QColor(0xF4, 0xFA, 0xFF)};

// Commands at most three levels below a top-level menu.
constexpr int kCommandLevels = 3;

// level is that of the menu's own items, 1 for those directly in a top-level menu. A submenu met
// at level 3 is dropped with everything in it.
void addCommands(const MenuNode& menu, int level, const QColor& colour, QList<MenuCommandEntry>& list)
{
    for (const MenuNode& item : menu.items) {
        if (!item.items.isEmpty()) {
            if (level < kCommandLevels)
                addCommands(item, level + 1, colour, list);
        } else if (item.id != 0) {
            list << MenuCommandEntry{item.text, item.id, false, colour};
        }
    }
}

}  // namespace

QList<MenuCommandEntry> MenuCommandList(const QList<MenuNode>& menus,
                                        const std::function<void(int done, int total)>& progress)
{
    QList<MenuCommandEntry> list;
    for (int i = 0; i < menus.size(); ++i) {
        if (progress)
            progress(i, int(menus.size()));
        // Index 0, the first menu, takes the first colour of each pair: three menus get colours 0,
        // 1 and 0.
        list << MenuCommandEntry{menus.at(i).text, 0, true, kHeadingColours[i % 2]};
        addCommands(menus.at(i), 1, kCommandColours[i % 2], list);
    }
    return list;
}
