#pragma once
// The menu page of the rights form: the commands of one top-level menu of the main
// window, each with its View, Edit, Add and Delete marks for the user or group picked.
// Nothing is written here; the form saves what the page shows. The marks above the list
// are those of the row chosen in it, and empty and closed while none is.

#include "framework/core/user_security.h"
#include "framework/forms/my_base_dialog.h"

class QCheckBox;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgMenuRights : public CMyBaseDialog {
    Q_OBJECT
public:
    // menus: the main window's top-level menus, one selector entry each.
    explicit CDlgMenuRights(QList<MenuNode> menus, QWidget* parent = nullptr);

    // The user or group whose rights the page shows; empties the list.
    void SetPick(SecurityMode mode, const QString& code);
    // Lists the commands of the menu of the selector entry with their stored rights.
    void OnMenuChosen(int entry);
    // Empties the list and clears the selector.
    void Clear();
    // The rows listed, with their marks as shown.
    const QList<RightsRow>& Rows() const { return m_rows; }

    QComboBox* menuSelector() const { return m_menuSelector; }
    QTreeWidget* list() const { return m_list; }
    QCheckBox* viewBox() const { return m_view; }
    QCheckBox* addBox() const { return m_add; }
    QCheckBox* deleteBox() const { return m_delete; }
    QCheckBox* editBox() const { return m_edit; }

private:
    // The marks of the chosen row (the current one, selected); none chosen, every mark
    // empty and none to tick.
    void showChosenMarks();
    void onViewClicked(bool checked);
    // Sets one mark of every selected command row.
    void markSelected(bool RightMarks::*mark, bool checked);
    void enableMarks();
    void showMarks(int row);

    QList<MenuNode> m_menus;
    QList<RightsRow> m_rows;
    SecurityMode m_mode = SecurityMode::User;
    QString m_code;
    QComboBox* m_menuSelector;
    QTreeWidget* m_list;
    QCheckBox* m_view;
    QCheckBox* m_add;
    QCheckBox* m_delete;
    QCheckBox* m_edit;
};
