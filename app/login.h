#pragma once
// Logging a user on to a company database. The company name picks a stored connection
// of the local configuration database; a server checks the password itself, a company
// file is guarded by the salted hash in the local user table. After a successful log-on
// the user's profile, rights, fonts and both settings records are loaded afresh.
// Everything here works without a window: the dialog and the main window come in
// through the runner and the hooks.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class CAppContext;

// What the user typed into the log-on dialog.
struct LoginRequest {
    QString company;
    QString user;
    QString password;
};

// How one press of Connect ended; the dialog puts the focus by it.
enum class LoginResult {
    Connected,
    CompanyEmpty,       // "Please enter company name"
    UserEmpty,          // "Please enter user ID"
    UnknownCompany,     // no stored connection of that name (or of a provider we lack)
    Refused,            // wrong user or password, the database would not open, or SA
                        // lost its password on a workstation that had an administrator
    PasswordNotChosen,  // the administrator's first password was cancelled or not confirmed
};

// A new password as typed twice.
struct NewPassword {
    QString first;
    QString second;
};
// Asks for the administrator's first password; nothing when the user cancels.
using NewPasswordPrompt = std::function<std::optional<NewPassword>()>;

// What the main window does around a log-on.
struct LoginHooks {
    std::function<void()> reloadMyShortcut;  // the user's shortcut bar folder
    std::function<void()> closeAllChildren;  // every child window, without asking
    std::function<void()> reloadDesktop;     // the user's desktop icons
    std::function<void()> loggedOn;          // after the session is loaded
    std::function<void()> loggingOff;        // before the company is disconnected
    // System Configuration, opened after a log-on to a company whose data was never
    // entered when the user says yes to the offer.
    std::function<void()> openCompanySetup;
};

// The last successful log-on, offered in the dialog.
struct LoginDefault {
    QString company;
    QString user;
};
LoginDefault ReadLoginDefault();

// "VRENK # yyyymmdd-hh" of the build time (each part -1 when the time is invalid).
QString BuildLabelOf(const QDateTime& buildTime);
// "<title> [ Build No yyyymmdd-hh ]".
QString BuildNumberTextOf(const QString& title, const QDateTime& buildTime);
QDateTime ProgramBuildTime();

class CLoginService {
public:
    explicit CLoginService(CAppContext& app, LoginHooks hooks = {});

    CAppContext& app() const { return m_app; }

    // Runs the dialog while the company database is not connected (and the local one
    // is open); true when connected on return. The runner shows the dialog and answers
    // whether it ended with a connection.
    using DialogRunner = std::function<bool(CLoginService&)>;
    bool LoginAndConnect(const DialogRunner& runDialog);

    // One press of Connect: checks the entries and the password, connects, and on
    // success records the user (by the code the user table keeps) and the last log-on.
    // Messages go to the user here. A refused user code is counted in the local
    // database and the refusal answers after the wait of its refusals in a row
    // (framework/core/password_refusals.h); the code's own success clears the count.
    // SA chooses a first password only on a workstation that never had one.
    LoginResult Connect(const LoginRequest& request, const NewPasswordPrompt& askNewPassword);

    // Disconnects the company database; nobody is logged on afterwards. What works on the
    // company beside the user (loggingOff) has ended before the connection closes.
    void LogOff();

    // Another company: every window is closed and the company disconnected, the
    // shortcut bar and the desktop are emptied of the user's entries, then the log-on
    // dialog runs. A cancel leaves the program disconnected with nobody logged on.
    bool ChangeCompany(const DialogRunner& runDialog);

private:
    LoginResult connectOnce(const LoginRequest& request, const NewPasswordPrompt& askNewPassword);
    // Connected when the company file may be opened for the user.
    LoginResult checkLocalPassword(const QString& user, const QString& password,
                                   const NewPasswordPrompt& askNewPassword);
    LoginResult chooseAdministratorPassword(bool hasRow, const NewPasswordPrompt& askNewPassword);
    bool storeAdministratorPassword(bool hasRow, const QString& hash);
    bool administratorWasSet();
    LoginResult refuse(const QString& user, const QString& text);
    QString storedUserCode(const QString& user);
    void stampBuild();
    void forgetUser();
    void loadSession();
    void loadUserProfile();

    CAppContext& m_app;
    LoginHooks m_hooks;
};
