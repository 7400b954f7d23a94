#pragma once
// The main window: every form, report and tool opens as a maximised child in its
// workspace, at most once per view class.

#include <QMainWindow>

class QMdiArea;
class TextTables;
class QMdiSubWindow;
struct ViewClassInfo;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Activates the open child of the view class, else opens a new one.
    QMdiSubWindow* OpenViewOnce(const ViewClassInfo& info);
    // Closes every child window without asking (a new log-on starts clean).
    void CloseAllChildren();
    QMdiArea* workspace() const { return m_workspace; }
    // Replaces every "id$default" caption of the menu by its text in the loaded language.
    void TranslateMenus(const TextTables& texts);

private:
    void buildMenu();

    QMdiArea* m_workspace;
};
