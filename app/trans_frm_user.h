#pragma once
// The program's users: one grid row per user of the local configuration database, with
// code, full name, comment, group (picked from the groups) and picture (picked from the
// picture folder). A new user saved with a group gets the group's option flags and
// rights; a row deleted from the grid, or whose code was cleared, deletes the user with
// the password and every row the user owns. SA's row can be neither deleted nor renamed.
// Key (519) sets the password of the picked user, typed twice: the company's
// administrator (SA, or the role that owns a server company) may set anybody's, every
// other user only their own.

#include <functional>
#include <optional>

#include <QStringList>

#include "app/login.h"
#include "app/user_grid_form.h"

struct UserEntry;

class CTransFrmUser : public CUserGridFormView {
    Q_OBJECT
public:
    explicit CTransFrmUser(QWidget* parent = nullptr);

    void LoadUsers();
    void OnSave() override;
    // Sets the password of the user on the selected row.
    void OnSetPassword();

    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // Where a new password comes from; tests answer in place of the dialog.
    void SetPasswordPrompt(std::function<std::optional<NewPassword>(const QString& userCode)> prompt);

protected:
    void setUpColumns() override;
    void load() override { LoadUsers(); }

private:
    void onGridNotify(int code, int column, int row);
    void pickPicture(int row);
    void pickGroup(int row);
    QList<UserEntry> typedRows() const;
    void tellUsersWithoutPassword();

    std::function<std::optional<NewPassword>(const QString& userCode)> m_askPassword;
    QStringList m_loadedCodes;  // the code of every row as loaded
};
