/*
 * Loads the users into an editable grid and turns the grid back into entries when saving. Each row
 * carries the code it was loaded with in a shadow column, which ties a typed-over code to its
 * stored user, and m_loadedCodes keeps the same codes so that rows missing from the grid can be
 * found. A refused save leaves the grid as typed, while a successful one reloads it and renews
 * both records. Passwords are set at once through the stored code, apart from Save.
 */
#include "trans_frm_user.h"

#include <QApplication>
#include <QDir>
#include <QTableView>

#include "app/dlg_new_password.h"
#include "framework/core/app_context.h"
#include "framework/core/user_password.h"
#include "framework/core/user_store.h"
#include "platform/core/message_service.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"

namespace {

// The values serve as the grid's column numbers in loading, reading back and picking alike.
enum UserColumn { kUserCodeColumn, kUserNameColumn, kUserCommentColumn, kUserGroupColumn, kUserPictureColumn };
// The width of the pick lists and how far left of the cell's right edge they open.
constexpr int kPickWidth = 200;

// A message whose %1, when it has one, names the user.
QString aboutUser(const QString& key, const QString& userCode)
{
    // QString::arg logs a warning when the text has no place marker, hence the test.
    const QString text = App().GetText(key);
    return text.contains(QLatin1String("%1")) ? text.arg(userCode) : text;
}

// Whether passwords are kept in the local database: a company file, or no company yet.
bool passwordsKeptHere()
{
    const CZDataSource& company = App().MainDataSource;
    // No connection gives true, a connected SQLite file gives true, and any other connected engine
    // gives false.
    return !company.IsConnect() || company.engine() == DbEngine::SQLite;
}

// Offers the entries below the focused control, its right edge 200 pixels right of the
// list's left edge; the chosen entry, or nothing.
std::optional<QString> pickFrom(const QString& caption, const QStringList& entries, QWidget* fallback)
{
    const QWidget* anchor = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    // With the control's lower right corner at (640, 300) on the screen, the list opens at (440,
    // 300).
    const QPoint bottomRight = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
    CKComboPopup popup(caption + QStringLiteral(",X,%1").arg(kPickWidth), fallback);
    popup.SetEntries(entries);
    // A negative result means that nothing was chosen. It becomes an empty optional, which callers
    // can tell from a chosen entry whose text is empty.
    if (popup.Popup(QPoint(bottomRight.x() - kPickWidth, bottomRight.y())) < 0)
        return std::nullopt;
    return popup.ChosenText();
}

}  // namespace

CTransFrmUser::CTransFrmUser(QWidget* parent) : CUserGridFormView(10890, parent)
{
    FormTitle = AppText("13000");
    HelpKey = QStringLiteral("TransFrmUserHlp");
    m_askPassword = [this](const QString& userCode) {
        return AskNewPassword(App(), this, aboutUser(QStringLiteral("USER_PASSWORD_TITLE"), userCode));
    };
    connect(grid(), &CKInputListWnd::notify, this, &CTransFrmUser::onGridNotify);
}

void CTransFrmUser::SetPasswordPrompt(std::function<std::optional<NewPassword>(const QString& userCode)> prompt)
{
    // An empty function is allowed: OnSetPassword then behaves as if the prompt had been
    // cancelled.
    m_askPassword = std::move(prompt);
}

void CTransFrmUser::setUpColumns()
{
    CKInputListWnd* list = grid();
    list->AddColumn(kUserCodeColumn, AppText("USER_COL_USERNAME"), 80, kGridText);
    list->AddColumn(kUserNameColumn, AppText("USER_COL_FULLNAME"), 100, kGridText);
    list->AddColumn(kUserCommentColumn, AppText("USER_COL_COMMENT"), 100, kGridText);
    // The two columns marked kGridPick are the ones onGridNotify has a list for; another pick
    // column needs a branch there too.
    list->AddColumn(kUserGroupColumn, AppText("USER_COL_GROUP"), 100, kGridText | kGridPick);
    list->AddColumn(kUserPictureColumn, AppText("USER_COL_PICTURE"), 100, kGridText | kGridPick);
    list->InsertShadowColumn(0, kOldCodeColumn);
    list->SetUserCanDeleteRows(true);
}

void CTransFrmUser::LoadUsers()
{
    CKInputListWnd* list = grid();
    list->DeleteAllRows();
    const QList<UserEntry> users = LoadUserEntries(App().LocalDatabase);
    // Emptied on each load, as a code left over from an earlier load would look to typedRows like
    // a deleted row and delete that user on the next save.
    m_loadedCodes.clear();
    for (int row = 0; row < users.size(); ++row) {
        const UserEntry& user = users[row];
        list->SetData(user.code, kUserCodeColumn, row);
        list->SetData(user.name, kUserNameColumn, row);
        list->SetData(user.comment, kUserCommentColumn, row);
        list->SetData(user.groupCell, kUserGroupColumn, row);
        list->SetData(user.picture, kUserPictureColumn, row);
        list->SetShadowData(user.oldCode, kOldCodeColumn, row);
        m_loadedCodes << user.oldCode;
    }
}

// Returns the grid's rows followed by one blank entry for each loaded code that no row carries any
// more. With A, B and C loaded and B's row deleted, the result is A, C and an entry holding just
// the old code B. A renamed row still carries its old code, so it is not taken for a deletion.
QList<UserEntry> CTransFrmUser::typedRows() const
{
    const CKInputListWnd* list = grid();
    QList<UserEntry> rows;
    QStringList kept;
    for (int row = 0; row < list->GetRecordCount(); ++row) {
        rows.append({list->GetData(kUserCodeColumn, row), list->GetData(kUserNameColumn, row), list->GetData(kUserCommentColumn, row),
                     list->GetData(kUserGroupColumn, row), list->GetData(kUserPictureColumn, row),
                     list->GetShadowData(kOldCodeColumn, row)});
        kept << rows.last().oldCode;
    }
    // A loaded row the user deleted from the grid (Ctrl+Delete) deletes its user, as a
    // row whose code was cleared does.
    for (const QString& loaded : m_loadedCodes) {
        if (!kept.contains(loaded))
            rows.append({{}, {}, {}, {}, {}, loaded});
    }
    return rows;
}

void CTransFrmUser::OnSave()
{
    // An empty optional means the save went through. On a refusal the return skips the reload,
    // which would throw away what the user typed.
    if (const std::optional<SaveRefusal> refusal = SaveUserEntries(App().LocalDatabase, typedRows())) {
        ShowMessage(App().GetText(refusal->textKey).arg(refusal->detail));
        return;
    }
    ShowSavedStatus();
    // This reads the database, so it has to follow the save to take in users just added. The
    // reload after it gives new rows the stored code that OnSetPassword asks for.
    tellUsersWithoutPassword();
    LoadUsers();
}

void CTransFrmUser::tellUsersWithoutPassword()
{
    // When a server company is connected, the local database is not asked for missing passwords.
    if (!passwordsKeptHere())
        return;
    const QStringList users = UsersWithoutPassword(App().LocalDatabase);
    if (!users.isEmpty())
        ShowMessage(AppText("USER_NEEDS_PASSWORD").arg(users.join(QStringLiteral(", "))));
}

void CTransFrmUser::OnSetPassword()
{
    // Uses the stored code, not the typed one: a row renamed but not yet saved still sets the
    // password under its old code, and a row without a stored code is turned away.
    const QString userCode = grid()->GetShadowData(kOldCodeColumn, grid()->GetSelectedRow());
    if (userCode.isEmpty()) {
        ShowMessage(AppText("USER_SAVE_BEFORE_PASSWORD"));
        return;
    }
    CAppContext& app = App();
    // Checked before the prompt, so nobody types a password that would then be refused.
    if (!MaySetPasswordOf(app.rights, app.UserCode, userCode)) {
        ShowMessage(aboutUser(QStringLiteral("USER_PASSWORD_NOT_ALLOWED"), userCode));
        return;
    }
    const std::optional<NewPassword> typed = m_askPassword ? m_askPassword(userCode) : std::nullopt;
    // A cancelled prompt ends without a message, whereas every outcome of SetUserPassword shows
    // one.
    if (!typed)
        return;
    const PasswordOutcome outcome = SetUserPassword(app.LocalDatabase, app.MainDataSource, app.rights, app.UserCode,
                                                    userCode, typed->first, typed->second);
    ShowMessage(aboutUser(outcome.textKey, userCode));
}

bool CTransFrmUser::onCommand(int id)
{
    if (id == kCmdRecKey) {
        OnSetPassword();
        return true;
    }
    return CUserGridFormView::onCommand(id);
}

bool CTransFrmUser::IsCommandEnabled(int id) const
{
    // The key command stays enabled whatever row is selected; OnSetPassword explains by message
    // why it cannot go on.
    return id == kCmdRecKey || CUserGridFormView::IsCommandEnabled(id);
}

void CTransFrmUser::onGridNotify(int code, int column, int row)
{
    if (code != kGridPickRequested)
        return;
    if (column == kUserPictureColumn)
        pickPicture(row);
    else if (column == kUserGroupColumn)
        pickGroup(row);
}

void CTransFrmUser::pickPicture(int row)
{
    // entryList gives bare file names, so the cell receives a name without its folder. A folder
    // that does not exist gives an empty list.
    const QStringList files = QDir(App().GetPictureFolder()).entryList(QDir::Files, QDir::Name);
    if (const std::optional<QString> chosen = pickFrom(AppText("USER_PICK_PICTURE"), files, grid()->view()))
        grid()->SetData(*chosen, kUserPictureColumn, row);
}

void CTransFrmUser::pickGroup(int row)
{
    // The groups are read anew at each request, so one added since the form was opened is offered
    // too.
    const QStringList groups = GroupCells(App().LocalDatabase);
    if (const std::optional<QString> chosen = pickFrom(AppText("USER_PICK_GROUP"), groups, grid()->view()))
        grid()->SetData(*chosen, kUserGroupColumn, row);
}
