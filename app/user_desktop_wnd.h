#pragma once
// The user's desktop behind the main window's child windows: a painted background with
// a panel of the company, the user, the build and the chosen icon's description, and
// the user's own icons. An icon opens a program command or a file; icons are made,
// edited, deleted, dragged and arranged from the mouse, the right-click menu and the
// keys. It paints on the workspace's viewport and takes the viewport's mouse and keys;
// what the icons are and where they stand is CUserDesktop's.

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <functional>

#include "app/dlg_create_shortcut.h"
#include "framework/core/user_desktop.h"

class QAction;
class QMdiArea;
class QMenu;
class QMouseEvent;
class QPainter;

// Commands of the right-click menu.
enum DesktopMenuCommand {
    kDesktopNewShortcut = 1125,
    kDesktopArrangeIcons = 1126,
    kDesktopOpenShortcut = 1127,
    kDesktopEditShortcut = 1128,
    kDesktopDeleteShortcut = 1129,
};

// A section of the desktop's panel: its heading, and the text under it.
struct DesktopPanelSection {
    QRect heading;
    QRect text;
};
struct DesktopPanelLayout {
    DesktopPanelSection company, user, build, description;
};

// The image of an icon file at 32 by 32; the default icon when the file gives none.
QPixmap ShortcutIconPixmap(const QString& iconFile);

class CUserDesktopWnd : public QObject {
    Q_OBJECT
public:
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPoint)>;

    // sendCommand runs an icon's program command as the main window's menu would.
    CUserDesktopWnd(QMdiArea* workspace, std::function<void(int id)> sendCommand);

    // The create-shortcut dialog (and the command dialog it opens) and the right-click
    // menu run through these; by default modally.
    void SetDialogRunner(ShortcutDialogRunner runner) { m_dialogRunner = std::move(runner); }
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    // The logged-on user's icons, read again; nothing chosen.
    void ReloadDesktop();
    void NewShortcut();
    void ArrangeIcons();
    void OpenShortcut();
    void EditShortcut();
    void DeleteShortcut();

    const CUserDesktop& desktop() const { return m_desktop; }
    int selectedIcon() const { return m_selected; }
    QWidget* viewport() const { return m_viewport; }
    // Where the panel's sections stand on the viewport as it is now, from the top down,
    // none reaching into the next one's heading.
    DesktopPanelLayout PanelLayout() const;
    // The build section's text: the program's build and its folder.
    static QString BuildText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void drawBackground(QPainter& painter);
    void drawIcon(QPainter& painter, const CShortcutItem& item, bool selected);
    void DrawInfoPanel(QPainter& painter);
    void onLeftDown(const QPoint& point);
    void onMouseMove(QMouseEvent* event);
    void onLeftUp(const QPoint& point);
    void onRightUp(const QPoint& point, const QPoint& globalPoint);
    bool onKey(int key);
    void runMenuCommand(int id);
    const QPixmap& iconPixmap(const QString& iconFile);

    QWidget* m_viewport;
    std::function<void(int id)> m_sendCommand;
    ShortcutDialogRunner m_dialogRunner;
    MenuRunner m_menuRunner;
    CUserDesktop m_desktop;
    int m_selected = -1;
    bool m_dragging = false;
    bool m_pressed = false;
    bool m_skipRelease = false;
    QPoint m_pressPoint;
    QPoint m_rightClickPoint;
    QHash<QString, QPixmap> m_pixmaps;
    QPixmap m_tile;
    QPixmap m_head;
    QPixmap m_mark;
};
