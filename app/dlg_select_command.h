#pragma once
// Picking a program command for a desktop icon from the main window's menu: a double
// click on an entry takes its command (a heading gives 0) and closes the dialog; OK
// closes it without taking one.

#include <QList>

#include "framework/core/user_security.h"
#include "platform/ui/base_dialog.h"

class QListWidget;
class QListWidgetItem;

constexpr int kSelectCommandTemplate = 10770;
constexpr int kSelectCommandList = 10536;

class CDlgSelectCommand : public CBaseDialog {
    Q_OBJECT
public:
    // The menus listed; by default those of the program's main window.
    explicit CDlgSelectCommand(QWidget* parent = nullptr);
    CDlgSelectCommand(const QList<MenuNode>& menus, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnDblclkList(QListWidgetItem* item);
    QListWidget* list() const { return m_list; }

    int m_CommandId = -1;  // -1 when nothing was chosen

private:
    QList<MenuNode> m_menus;
    QListWidget* m_list;
};
