#pragma once
// The user's own entries of the shortcut bar: picked from the whole menu, named, ordered
// and renamed here. OK replaces the stored entries whole and has the bar reload them; a
// save that fails changes nothing stored and leaves the dialog open with the reason.

#include <QList>
#include <functional>

#include "framework/core/user_security.h"
#include "framework/forms/my_base_dialog.h"

class CDlgShortName;
class CXpListBox;

class CDlgMyShortcut : public CMyBaseDialog {
    Q_OBJECT
public:
    // menus: the main window's menus to pick from; sendCommand runs a command through
    // the main window (the bar's reload after a save).
    CDlgMyShortcut(QList<MenuNode> menus, std::function<void(int commandId)> sendCommand, QWidget* parent = nullptr);

    // Runs the name dialog and answers its result (exec() unless set).
    using ShortNameRunner = std::function<int(CDlgShortName& dialog)>;
    void SetShortNameRunner(ShortNameRunner runner) { m_runShortName = std::move(runner); }

    bool OnInitDialog() override;

    CXpListBox* menuList() const { return m_menuList; }
    CXpListBox* myList() const { return m_myList; }

private:
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnRename();
    void OnOK();
    // The name typed into the name dialog, which opens with the text; empty when it was
    // cancelled or left empty.
    QString askName(const QString& text);
    void loadMenuList();

    QList<MenuNode> m_menus;
    std::function<void(int commandId)> m_sendCommand;
    ShortNameRunner m_runShortName;
    CXpListBox* m_menuList;
    CXpListBox* m_myList;
};
