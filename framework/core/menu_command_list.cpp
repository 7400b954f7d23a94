#include "framework/core/menu_command_list.h"

namespace {

// Colour words as the menu list has always stored them: blue in the high byte.
QColor fromColourWord(unsigned word) { return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int(word >> 16)); }

struct MenuColours {
    unsigned heading;
    unsigned command;
};
constexpr MenuColours kColours[] = {{0xC4D7FF, 0xF2F7FF}, {0xFFDFBF, 0xFFFAF4}};

bool isCommand(const MenuNode& node) { return node.id != 0 && node.items.isEmpty(); }

// The commands of the node's items, and of their submenus while depth allows.
void addCommands(const MenuNode& node, int depth, const QColor& colour, QList<MenuListEntry>& list)
{
    for (const MenuNode& item : node.items) {
        if (isCommand(item))
            list << MenuListEntry{item.text, item.id, false, colour};
        else if (depth > 1)
            addCommands(item, depth - 1, colour, list);
    }
}

}  // namespace

QList<MenuListEntry> BuildMenuList(const QList<MenuNode>& menus,
                                   const std::function<void(int done, int total)>& progress)
{
    QList<MenuListEntry> list;
    const int total = int(menus.size());
    for (int done = 0; done < total; ++done) {
        if (progress)
            progress(done, total);
        const MenuColours& colours = kColours[done % 2];
        const MenuNode& menu = menus.at(done);
        list << MenuListEntry{menu.text, 0, true, fromColourWord(colours.heading)};
        addCommands(menu, 3, fromColourWord(colours.command), list);
    }
    if (progress)
        progress(total, total);
    return list;
}
