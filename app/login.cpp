#include "login.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include "app/connection_spec.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/font_records.h"
#include "framework/core/password_refusals.h"
#include "framework/core/user_password.h"
#include "framework/core/user_rights.h"
#include "platform/admin/company_owner.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/password_hash.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"

namespace {

const QString kLoginDefault = QStringLiteral("LOGIN_DEFAULT");
constexpr int kUserOptionCount = int(std::tuple_size_v<decltype(CAppContext::UserOptionFlags)>);

void notify(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// "yyyymmdd-hh" of the build time; every part -1 when the time is invalid.
QString buildStamp(const QDateTime& buildTime)
{
    const bool valid = buildTime.isValid();
    return QString::asprintf("%04i%02i%02i-%02i", valid ? buildTime.date().year() : -1,
                             valid ? buildTime.date().month() : -1, valid ? buildTime.date().day() : -1,
                             valid ? buildTime.time().hour() : -1);
}

}  // namespace

LoginDefault ReadLoginDefault()
{
    const QString stored = GetRegValue(QString::fromLatin1(kRegCompanyKey), kLoginDefault);
    if (stored.compare(QLatin1String("#ERR"), Qt::CaseInsensitive) == 0)
        return {};
    const QStringList parts = stored.split(QLatin1Char('^'));
    return {parts.value(0), parts.value(1)};
}

QDateTime ProgramBuildTime()
{
    // The compiler's stamps: "Mmm dd yyyy" (a one-digit day padded with a blank) and
    // "hh:mm:ss"; month names are read in English whatever the machine's language.
    const QString stamp = QString::fromLatin1(__DATE__ " " __TIME__).simplified();
    return QDateTime::fromString(stamp, QStringLiteral("MMM d yyyy hh:mm:ss"));
}

QString BuildLabelOf(const QDateTime& buildTime) { return QStringLiteral("VRENK # ") + buildStamp(buildTime); }

QString BuildNumberTextOf(const QString& title, const QDateTime& buildTime)
{
    return title + QStringLiteral(" [ Build No ") + buildStamp(buildTime) + QStringLiteral(" ]");
}

CLoginService::CLoginService(CAppContext& app, LoginHooks hooks) : m_app(app), m_hooks(std::move(hooks)) {}

bool CLoginService::LoginAndConnect(const DialogRunner& runDialog)
{
    if (m_app.MainDataSource.IsConnect() || !m_app.LocalDatabase.IsConnect())
        return m_app.MainDataSource.IsConnect();
    // Without a connection nobody is logged on: a cancelled dialog must not leave the
    // last user's code and rights behind, however the connection was lost.
    forgetUser();
    stampBuild();
    if (!runDialog(*this) || !m_app.MainDataSource.IsConnect())
        return false;
    loadSession();
    return true;
}

LoginResult CLoginService::Connect(const LoginRequest& request, const NewPasswordPrompt& askNewPassword)
{
    const LoginResult result = connectOnce(request, askNewPassword);
    if (result == LoginResult::Connected)
        ClearRefusals(m_app.LocalDatabase, PasswordKind::LogOn, request.user);
    return result;
}

LoginResult CLoginService::refuse(const QString& user, const QString& text)
{
    RefusePassword(m_app.LocalDatabase, PasswordKind::LogOn, user, text, true);
    return LoginResult::Refused;
}

LoginResult CLoginService::connectOnce(const LoginRequest& request, const NewPasswordPrompt& askNewPassword)
{
    if (XIsStringEmpty(request.company)) {
        ShowMessage(m_app.GetText(QStringLiteral("LOGIN_ENTER_COMPANY")));
        return LoginResult::CompanyEmpty;
    }
    if (XIsStringEmpty(request.user)) {
        ShowMessage(m_app.GetText(QStringLiteral("LOGIN_ENTER_USER")));
        return LoginResult::UserEmpty;
    }
    const std::optional<StoredConnection> stored = FindStoredConnection(m_app.LocalDatabase, request.company);
    const std::optional<ConnectionSpec> spec =
        stored ? MakeConnectionSpec(*stored, request.user, request.password) : std::nullopt;
    if (!spec) {
        ShowMessage(m_app.GetText(QStringLiteral("LOGIN_NO_CONNECTION")));
        return LoginResult::UnknownCompany;
    }
    // Within the wait after a refusal of the code, neither its password nor the server is asked.
    if (RefusedWhileWaiting(m_app.LocalDatabase, PasswordKind::LogOn, request.user))
        return LoginResult::Refused;
    const bool fileCompany = spec->engine == DbEngine::SQLite;
    if (fileCompany) {
        const LoginResult local = checkLocalPassword(request.user, request.password, askNewPassword);
        if (local != LoginResult::Connected)
            return local;
    }

    CZDataSource& company = m_app.MainDataSource;
    if (company.IsConnect())
        company.Disconnect();
    m_app.ReadOnlyQueries.Disconnect();
    TRACEERR_OFF(company);
    // Opening a missing file would create an empty company in its place.
    const bool connected = (!fileCompany || QFileInfo(spec->fileOrHost).isFile()) && company.Connect(*spec);
    TRACEERR_ON(company);
    if (!connected)
        return refuse(request.user,
                      m_app.GetText(company.DiskFull() ? QStringLiteral("MSG_DISK_FULL") : QStringLiteral("NOT_CONNET")));
    // A company made by an older program gets the tables and columns this one reads.
    QString upgradeError;
    if (!UpgradeCompanyIfOlder(company, &upgradeError)) {
        company.Disconnect();
        ShowMessage(upgradeError);
        return LoginResult::Refused;
    }
    m_app.ServerDsn = stored->serverDsn;
    m_app.DatabaseName = stored->databaseName;
    m_app.UserCode = storedUserCode(request.user);
    SetRegValue(QString::fromLatin1(kRegCompanyKey), kLoginDefault, request.company + QLatin1Char('^') + request.user);
    return LoginResult::Connected;
}

QString CLoginService::storedUserCode(const QString& user)
{
    // The user's files and rows are named by the code as the table keeps it, whatever
    // letter case was typed; a server role without a row of its own keeps its name.
    CZRowset row(&m_app.LocalDatabase);
    if (!row.Open(QStringLiteral("SELECT Code FROM KXUSER WHERE UPPER(Code) = UPPER(?)"), {user}) || row.IsEOF())
        return user;
    return row.GetFieldValue(QStringLiteral("Code"));
}

LoginResult CLoginService::checkLocalPassword(const QString& user, const QString& password,
                                              const NewPasswordPrompt& askNewPassword)
{
    CZRowset row(&m_app.LocalDatabase);
    const bool read = row.Open(QStringLiteral("SELECT PasswordHash FROM KXUSER WHERE UPPER(Code) = UPPER(?)"), {user});
    const bool hasRow = read && !row.IsEOF();
    const QString hash = hasRow ? row.GetFieldValue(QStringLiteral("PasswordHash")).trimmed() : QString();
    if (read && hash.isEmpty() && UserRights::IsAdministrator(user)) {
        // Whoever logs on first as SA chooses its password, once: afterwards a missing
        // SA, or one without a password, is a fault for the administrator to mend.
        if (administratorWasSet())
            return refuse(user, m_app.GetText(QStringLiteral("LOGIN_ADMINISTRATOR_MISSING")));
        return chooseAdministratorPassword(hasRow, askNewPassword);
    }
    // One answer for an unknown user, a user without a password and a wrong password.
    if (!VerifyPassword(password, hash))
        return refuse(user, m_app.GetText(QStringLiteral("NOT_CONNET")));
    return LoginResult::Connected;
}

bool CLoginService::administratorWasSet()
{
    CZRowset row(&m_app.LocalDatabase);
    // A table that cannot be read counts as set: the first-password step is never offered
    // by mistake.
    return !row.Open(QStringLiteral("SELECT COUNT(*) AS n FROM AdministratorSet")) ||
           row.GetFieldValueInt(QStringLiteral("n")) > 0;
}

LoginResult CLoginService::chooseAdministratorPassword(bool hasRow, const NewPasswordPrompt& askNewPassword)
{
    const std::optional<NewPassword> chosen = askNewPassword ? askNewPassword() : std::nullopt;
    if (!chosen)
        return LoginResult::PasswordNotChosen;
    const QString problem = NewPasswordProblem(chosen->first, chosen->second);
    if (!problem.isEmpty()) {
        ShowMessage(m_app.GetText(problem));
        return LoginResult::PasswordNotChosen;
    }
    if (!storeAdministratorPassword(hasRow, HashPassword(chosen->first))) {
        ShowMessage(m_app.GetText(QStringLiteral("LOGIN_PASSWORD_NOT_SAVED")));
        return LoginResult::PasswordNotChosen;
    }
    return LoginResult::Connected;
}

bool CLoginService::storeAdministratorPassword(bool hasRow, const QString& hash)
{
    CZDataSource& local = m_app.LocalDatabase;
    CZTransaction transaction(local);
    if (!transaction.StartTransaction())
        return false;
    int stored = 0;
    if (hasRow) {
        stored = local.Execute(QStringLiteral("UPDATE KXUSER SET PasswordHash = ? WHERE UPPER(Code) = 'SA'"), {hash});
    } else {
        // A new installation: the administrator keeps every option, as before the
        // first log-on.
        QStringList options;
        QVariantList values{QStringLiteral("SA"), QStringLiteral("SA"), hash};
        for (int option = 1; option <= kUserOptionCount; ++option) {
            options << QStringLiteral("KXOption%1").arg(option);
            values << 1;
        }
        stored = local.Execute(
            QStringLiteral("INSERT INTO KXUSER (Code, Name, PasswordHash, %1) VALUES (?, ?, ?%2)")
                .arg(options.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(kUserOptionCount)),
            values);
    }
    const bool recorded = stored > 0 && local.Execute(QStringLiteral("INSERT INTO AdministratorSet (SetAt) VALUES (?)"),
                                                      {QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}) == 1;
    if (!recorded) {
        transaction.Abort();
        return false;
    }
    return transaction.Commit();
}

void CLoginService::LogOff()
{
    notify(m_hooks.loggingOff);
    m_app.MainDataSource.Disconnect();
    m_app.ReadOnlyQueries.Disconnect();
    forgetUser();
}

bool CLoginService::ChangeCompany(const DialogRunner& runDialog)
{
    notify(m_hooks.closeAllChildren);
    LogOff();
    notify(m_hooks.reloadMyShortcut);
    notify(m_hooks.reloadDesktop);
    return LoginAndConnect(runDialog);
}

void CLoginService::forgetUser()
{
    m_app.UserCode.clear();
    m_app.UserName.clear();
    m_app.UserPicture.clear();
    m_app.ServerDsn.clear();
    m_app.DatabaseName.clear();
    m_app.rights.Clear();
}

void CLoginService::stampBuild()
{
    const QDateTime built = ProgramBuildTime();
    m_app.BuildLabel = BuildLabelOf(built);
    m_app.companyConfig.BuildLabel = m_app.BuildLabel;
    m_app.BuildNumberText = BuildNumberTextOf(QGuiApplication::applicationDisplayName(), built);
}

void CLoginService::loadSession()
{
    m_app.rights.Load(m_app.LocalDatabase, m_app.UserCode);
    m_app.rights.SetCompanyAdministrator(OwnsCompanyDatabase(m_app.MainDataSource));
    loadUserProfile();
    notify(m_hooks.reloadMyShortcut);
    // Every provider this build offers speaks the portable dialect.
    m_app.DatabaseKind = DatabaseKindOther;
    LoadFontRecords(m_app.GetDataFolder(), m_app.UserCode, m_app.posConfig.Fonts);
    notify(m_hooks.closeAllChildren);
    m_app.companyConfig.Load(m_app.MainDataSource, m_app.DecimalCount);
    m_app.posConfig.Load(m_app.MainDataSource);
    CKMergeEdit::SetCompanyYearType(m_app.companyConfig.YearType);
    notify(m_hooks.reloadDesktop);
    notify(m_hooks.loggedOn);
    // Only a user who may open the configuration is offered it.
    if (!m_app.companyConfig.HasCompanyData() && m_hooks.openCompanySetup &&
        m_app.rights.Allows(m_app.UserCode, kCmdSystemConfiguration, RightColumn::IsMake) &&
        AskYesNo(m_app.GetText(QStringLiteral("COMPANY_DATA_ASK_SETUP"))))
        m_hooks.openCompanySetup();
}

void CLoginService::loadUserProfile()
{
    m_app.UserName.clear();
    m_app.UserPicture.clear();
    CZRowset user(&m_app.LocalDatabase);
    // A user without a row of their own keeps the option flags set before; the company's
    // administrator without one holds every option, as SA does from the first log-on.
    if (!user.Open(QStringLiteral("SELECT * FROM KXUSER WHERE UPPER(Code) = UPPER(?)"), {m_app.UserCode}) ||
        user.IsEOF()) {
        if (m_app.rights.IsSessionAdministrator(m_app.UserCode))
            m_app.ResetUserOptions();
        return;
    }
    m_app.UserName = user.GetFieldValue(QStringLiteral("Name"));
    m_app.UserPicture = user.GetFieldValue(QStringLiteral("PicFileName"));
    for (int option = 0; option < kUserOptionCount; ++option)
        m_app.UserOptionFlags[size_t(option)] =
            static_cast<qint16>(user.GetFieldValueInt(QStringLiteral("KXOption%1").arg(option + 1)));
}
