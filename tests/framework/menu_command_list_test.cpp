// The flat list of commands picked from the menu: headings, three levels, separators and
// submenus left out, colours alternating by menu.
#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include "framework/core/menu_command_list.h"

namespace {

MenuNode command(int id, const QString& text) { return {id, text, {}}; }
MenuNode separator() { return {}; }
// Carries id 0, so its entry cannot be mistaken for a command, whose ids here are above 100.
MenuNode submenu(const QString& text, QList<MenuNode> items) { return {0, text, std::move(items)}; }

TEST(MenuCommandList, HeadingsThenCommandsToTheThirdLevelInAlternatingColours)
{
    // New is on the first level, Company on the second and PostgreSQL on the third. "Too deep"
    // would put its command on a fourth level, so 104 must be missing from the result.
    const QList<MenuNode> menus = {
        submenu("File", {command(101, "New"), separator(),
                         submenu("Create", {command(102, "Company"),
                                            submenu("Server", {command(103, "PostgreSQL"),
                                                               submenu("Too deep", {command(104, "Never")})})}),
                         command(105, "Exit")}),
        submenu("Edit", {command(201, "Cut"), separator()}),
        submenu("Empty", {}),
    };
    // Colour words keep blue in the high byte: 0xC4D7FF is red FF, green D7, blue C4.
    const QColor firstHeading(0xFF, 0xD7, 0xC4), firstCommand(0xFF, 0xF7, 0xF2);
    const QColor secondHeading(0xBF, 0xDF, 0xFF), secondCommand(0xF4, 0xFA, 0xFF);
    // The colours follow the position of the top-level menu, so the third menu is back to the
    // first pair. It has no commands but still gets its heading.
    const QList<MenuListEntry> expected = {
        {"File", 0, true, firstHeading},       {"New", 101, false, firstCommand},
        {"Company", 102, false, firstCommand}, {"PostgreSQL", 103, false, firstCommand},
        {"Exit", 105, false, firstCommand},    {"Edit", 0, true, secondHeading},
        {"Cut", 201, false, secondCommand},    {"Empty", 0, true, firstHeading},
    };

    // Progress is reported once before the first menu and once after each, counting top-level
    // menus only: four calls for three menus.
    QList<QPair<int, int>> progress;
    const QList<MenuListEntry> list =
        BuildMenuList(menus, [&](int done, int total) { progress << qMakePair(done, total); });
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(list.size(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.at(row).text, expected.at(row).text);
        EXPECT_EQ(list.at(row).commandId, expected.at(row).commandId);
        EXPECT_EQ(list.at(row).heading, expected.at(row).heading);
        EXPECT_EQ(list.at(row).background, expected.at(row).background);
    }
    EXPECT_EQ(progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(BuildMenuList({}).isEmpty());
}

}  // namespace
