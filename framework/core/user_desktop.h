#pragma once
// The logged-on user's desktop icons, kept in table UserDesktop of the local
// configuration database (one row per user and icon name): loading them, placing,
// moving and arranging them, and writing each change to its row. Every change is written
// before it shows: a row that cannot be written leaves the icons as they were and the
// database's reason is shown. The window (CUserDesktopWnd) only paints what this holds.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class CZDataSource;

// The left panel: no icon is dropped on it.
inline constexpr int kDesktopPanelWidth = 250;
// The band at the top that holds no icon.
inline constexpr int kDesktopTopBand = 100;
inline constexpr int kShortcutWidth = 100;
inline constexpr int kShortcutHeight = 65;
// Arranged icons: rows 75 apart, columns 102 apart, five in the first column and six in
// every further one.
inline constexpr int kArrangeRowStep = 75;
inline constexpr int kArrangeColumnStep = 102;
inline constexpr int kArrangeFirstColumn = 5;
// An icon that runs a file or program instead of a command.
inline constexpr int kNoShortcutCommand = -1;

// One icon of the desktop.
struct CShortcutItem {
    QString shellCommand;  // a file or command line; blank when the icon runs a command
    QString description;   // shown in the panel when the icon is chosen
    int command = kNoShortcutCommand;
    QString caption;   // the text under the icon
    QRect rect;        // client area of the icon, 100 by 65
    QString name;      // the icon's key among the user's icons
    QString iconFile;  // an image file; empty for the default icon

    bool RunsShellCommand() const { return !shellCommand.trimmed().isEmpty(); }
};

// What the create-shortcut dialog gives for a new or edited icon.
struct ShortcutFields {
    QString caption;
    QString description;
    QString shellCommand;
    QString iconFile;
    int command = kNoShortcutCommand;
};

// ObRect's text of a rectangle: "left,top,right,bottom".
QString ObRectText(const QRect& rect);
// The rectangle of an ObRect text; missing or unreadable numbers count as 0.
QRect RectOfObRect(const QString& text);
// Whether an icon may be dropped at the point of the client area: not over the top band
// nor over the panel.
bool IsDropAccepted(const QPoint& drop, const QRect& client);
// The places of count icons arranged on the client area, in order.
QList<QRect> ArrangedRects(int count, const QRect& client);
// The name of a new icon: "Icon" and the first number from the count of icons that no
// name in use holds.
QString NextShortcutName(const QStringList& namesInUse, int iconCount);

class CUserDesktop {
public:
    // Replaces the icons by the user's rows of the local database, on which every later
    // change is written. An icon file that does not exist reads as none. Nothing is
    // loaded while the database is closed; a read that fails shows its reason. False on
    // a failure.
    bool LoadShortcuts(CZDataSource& local, const QString& userCode);

    const QList<CShortcutItem>& icons() const { return m_icons; }
    const QString& userCode() const { return m_userCode; }
    // The first icon whose area holds the point; -1 for none.
    int HitTest(const QPoint& point) const;

    // A new icon with the fields, its top-left corner at the point, under a name no
    // other icon of the user holds. Its index, or -1 when its row could not be written
    // (or no user's icons were loaded).
    int NewShortcut(const ShortcutFields& fields, const QPoint& at);
    // The icon takes the fields; false (and unchanged) when its row could not be written.
    bool EditShortcut(int index, const ShortcutFields& fields);
    // Removes the icon and its row; false (and the icon stays) when the row could not
    // be deleted.
    bool DeleteShortcut(int index);
    // Moves the icon by the distance from the press to the drop point. A drop on the
    // panel or the top band, or a row that could not be written, leaves it where it was.
    bool MoveShortcut(int index, const QPoint& press, const QPoint& drop, const QRect& client);
    // Puts every icon in columns from the panel's right, writing all rows together; on a
    // failure no icon moves.
    bool ArrangeIcons(const QRect& client);

private:
    bool updateRow(const CShortcutItem& item);
    void reportFailure();

    CZDataSource* m_local = nullptr;
    QString m_userCode;
    QList<CShortcutItem> m_icons;
};
