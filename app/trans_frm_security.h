#pragma once
// The rights form: for the user or user group picked, its option flags (first page) and
// its rights on the commands of one menu (second page). Save writes both in one
// transaction; a group hands them on to its members. The rights take effect at the
// user's next log-on.

#include "framework/core/user_security.h"
#include "framework/forms/my_base_form_view.h"

class CDlgGroupOptions;
class CDlgMenuRights;
class CMFCXToolBar;
class CViewRegistry;
class QComboBox;
class QTabWidget;
class QTreeWidget;

class CTransFrmSecurity : public CMyBaseFormView {
    Q_OBJECT
public:
    // menus: the main window's top-level menus, offered on the rights page.
    explicit CTransFrmSecurity(QList<MenuNode> menus, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // The selector changed: the pages forget the pick and the list shows users or groups.
    void OnModeChange();
    // A row of the list picked (-1: none); both pages show what it holds.
    void OnListClick(int row);
    void OnSave();

    QComboBox* modeSelector() const { return m_modeSelector; }
    QTreeWidget* list() const { return m_list; }
    CDlgGroupOptions* optionsPage() const { return m_options; }
    CDlgMenuRights* rightsPage() const { return m_rights; }
    CMFCXToolBar* toolBar() const { return m_toolBar; }

protected:
    // Esc inside a page would close the page, not the form: it is swallowed there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SecurityMode mode() const;
    void loadList();
    void forgetPick();
    void updateToolBar();

    QString m_code;
    QComboBox* m_modeSelector;
    QTreeWidget* m_list;
    QTabWidget* m_tabs;
    CDlgGroupOptions* m_options;
    CDlgMenuRights* m_rights;
    CMFCXToolBar* m_toolBar;
};

// Registers the rights form with the views the main window opens.
void RegisterUserSecurityScreens(CViewRegistry& views);
