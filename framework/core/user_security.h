#pragma once
// What a user or a user group may do, as the administrator edits it: the fourteen option
// flags shown (KXOption1 to KXOption14 of KXUSER or KXUserGroup) and the View, Edit, Add
// and Delete rights per menu command (UserAuthorization, GroupAuthorization), all in the
// local configuration database. A rights row is keyed by (code, group, menu id) and
// exists only while View is granted. Saving a group hands its flags and rights on to
// every member; the whole save is one transaction.

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class CZDataSource;

// The selector of the rights form: position 0 edits one user, position 1 a user group.
enum class SecurityMode { User = 0, Group = 1 };

inline constexpr int kShownOptionCount = 14;
inline constexpr int kOptionCount = 20;
using OptionFlags = std::array<bool, kShownOptionCount>;

// The text keys of the fourteen option flags, flag 1 first.
const std::array<const char*, kShownOptionCount>& OptionLabelKeys();

// The flags the rights page offers, by number from 1: those the program honours
// (kOptionPrintReports for the reports' print, preview print and export; printing,
// confirming and cancelling documents). The others change nothing and are not offered;
// a save keeps them as stored.
const std::array<int, 4>& OfferedOptions();

// The flags of the user or group; nothing when it has no row.
std::optional<OptionFlags> LoadOptions(CZDataSource& local, SecurityMode mode, const QString& code);

struct RightMarks {
    bool make = false;  // View: without it the command has no rights row
    bool edit = false;
    bool insert = false;
    bool remove = false;
    bool operator==(const RightMarks&) const = default;
};

// The stored rights of the user or group by menu id (the first row of an id wins).
QHash<int, RightMarks> LoadRights(CZDataSource& local, SecurityMode mode, const QString& code);

// One entry of a menu of the main window: a command (id > 0), a separator (id 0, no
// items) or a submenu (its items).
struct MenuNode {
    int id = 0;
    QString text;
    QList<MenuNode> items;
};

inline constexpr int kHeadingMenuId = -1;

// One row of the rights list: a submenu heading (menu id -1, never written) or a command
// with its marks; no marks when the command has no rights row.
struct RightsRow {
    int menuId = kHeadingMenuId;
    QString text;  // three blanks per level before the item's text
    int level = 1;
    std::optional<RightMarks> marks;
    bool IsHeading() const { return menuId == kHeadingMenuId; }
};

// The rows of one top-level menu, three levels deep: a submenu gives a heading and its
// items one level further; separators give nothing. progress(done, total) is told
// before each item of the menu.
QList<RightsRow> WalkMenu(const MenuNode& menu, const QHash<int, RightMarks>& stored,
                          const std::function<void(int done, int total)>& progress = {});

// The View rule: without View nothing else is granted.
RightMarks WithViewRule(RightMarks marks);

// What one press of Save writes for the picked user or group.
struct SecuritySave {
    SecurityMode mode = SecurityMode::User;
    QString code;
    std::optional<OptionFlags> options;  // nothing: the flags stay as stored
    QList<RightsRow> rights;             // the commands of the menu shown; others stay
};

// Writes the flags and the rights of the commands listed and, for a group, hands the
// group's flags and rights on to its members; all or nothing. progress(done, total) is
// told before each row of rights. False with the database's reason when refused.
bool SaveSecurity(CZDataSource& local, const SecuritySave& save, QString* error,
                  const std::function<void(int done, int total)>& progress = {});
