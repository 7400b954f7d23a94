#pragma once
// The user groups: one grid row per group of the local configuration database, code
// and description. A group's option flags and rights are set on the rights form.

#include "app/user_grid_form.h"

class CTransFrmUserGroup : public CUserGridFormView {
    Q_OBJECT
public:
    explicit CTransFrmUserGroup(QWidget* parent = nullptr);

    void LoadGroups();
    void OnSave() override;

protected:
    void setUpColumns() override;
    void load() override { LoadGroups(); }
};
