#pragma once
// The main window: the menu built from the command table, the record and report
// toolbars, the quick-command box, the status bar and the left dock of the shortcut bar. Every form, report
// and tool opens as a maximised child in its workspace, at most once per view class.

#include <QMainWindow>
#include <functional>

#include "app/command_dispatch.h"

class QCloseEvent;
class QDialog;
class CExpressBar;
class QDockWidget;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class CUserDesktopWnd;
class CViewRegistry;
class TextTables;
struct ViewClassInfo;
struct ViewHost;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Views open through the registry's factories; it must outlive the window.
    explicit CMainFrame(const CViewRegistry& views, QWidget* parent = nullptr);

    // A command from the menu, a toolbar or another form: a command of the table runs
    // through its checks; any other goes to the active child window. A report's
    // drill-down record waiting for the form the command opens is dropped afterwards
    // when no form took it.
    void OnCommand(int id);
    // Activates the open child of the view class (or of a class that counts as it),
    // which then takes a waiting drill-down and requeries; else opens a new one.
    QMdiSubWindow* OpenViewOnce(const ViewClassInfo& info);
    // A report's drill-down into a saved bill: the sale screen that only reads bills
    // (opened for the first such drill-down) shows it. No shift is opened and none of
    // the till's checks for selling runs: nothing is sold there. (The sale command still
    // asks for its log-on and right first.)
    QMdiSubWindow* OpenSavedBillScreen();
    // Sends a command to the active child's view through its onCommand(int) slot; false
    // when no child is active or its view takes no commands.
    bool RouteToActiveChild(int id);
    // Closes every child window in turn (a new log-on starts clean). A form with work the
    // user could lose asks first (CBaseFormView::MayClose); false when one stayed open,
    // and the windows after it were not asked.
    bool CloseAllChildren();
    // Shows or hides the shortcut bar at once (the sale screen hides it while it runs).
    void ShowMenuBar(bool show);
    QMdiArea* workspace() const { return m_workspace; }
    QToolBar* recordToolBar() const { return m_recordBar; }
    QToolBar* reportToolBar() const { return m_reportBar; }
    // Enter in it hands the typed text to the active form as its quick command (10008).
    QLineEdit* quickCommandBox() const { return m_quickCommand; }
    // The user's desktop painted behind the child windows.
    CUserDesktopWnd* desktop() const { return m_desktop; }
    // Replaces every "id$default" caption of the menu and toolbars, and the shortcut bar's
    // title, folders and items, by its text in the loaded language.
    void TranslateMenus(const TextTables& texts);
    // Runs the modal dialogs of the tool commands (fonts, new company); tests script them.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { m_dialogRunner = std::move(runner); }

protected:
    // The program closes only when every open form may close (CBaseFormView::MayClose):
    // each is closed in turn, and the first that stays open keeps the program open.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void installDesktop();
    // Toolbar pictures and bands, the lock indicators of the status bar.
    void finishBars();
    void installShortcutBar();
    QToolBar* buildToolBar(const QString& name, const int* ids, int count);
    CommandHooks commandHooks();
    ViewHost viewHost();
    void runAction(int id);
    QMdiSubWindow* openChild(QWidget* view);
    void sendQuickCommand();

    const CViewRegistry& m_views;
    QMdiArea* m_workspace;
    QToolBar* m_recordBar;
    QToolBar* m_reportBar;
    QLineEdit* m_quickCommand;
    QDockWidget* m_shortcutDock;
    CUserDesktopWnd* m_desktop = nullptr;
    std::function<int(QDialog&)> m_dialogRunner;
    CExpressBar* m_expressBar = nullptr;
};
