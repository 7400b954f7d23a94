#include "pos_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "app/dlg_user_login.h"
#include "app/dlg_work_date.h"
#include "app/login.h"
#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "app/sample_install.h"
#include "app/single_instance.h"
#include "app/sound_words_install.h"
#include "app/text_database.h"
#include "framework/core/command_ids.h"
#include "framework/forms/help_dialogs.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_texts.h"
#include "platform/printform/shipped_layouts.h"
#include "platform/tool/registry.h"
#include "pos/core/receipt_template.h"
#include "posting/core/cancel_abb_tax_invoice.h"

namespace {

QString executableName() { return QFileInfo(QApplication::applicationFilePath()).completeBaseName(); }

int languageIndexFromStore()
{
    // atoi semantics: a missing or non-numeric value is the Thai column.
    return GetRegValue(QString::fromLatin1(kRegCompanyKey), QStringLiteral("USER_RES_MODE")).toInt();
}

// The command line's configuration name: the first argument that is not an option.
QString configurationName(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    return {};
}

bool runLoginDialog(CLoginService& login, QWidget* parent)
{
    CDlgUserLogin dialog(login, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

CKX5PointOfSaleApp::CKX5PointOfSaleApp() = default;

CKX5PointOfSaleApp::~CKX5PointOfSaleApp() = default;

bool CKX5PointOfSaleApp::InitInstance(const QStringList& arguments)
{
    m_instanceGuard = std::make_unique<SingleInstanceGuard>(executableName());
    const SingleInstanceGuard::Start start = m_instanceGuard->acquire();
    if (start == SingleInstanceGuard::Start::AnotherRuns)
        return false;

    // A failed statement on a data source with its error display on reaches the user.
    ZOleDb_SetErrorDisplay([](const QString& message) { ShowMessage(message); });
    companyConfig.SetDefaults();
    posConfig.SetDefaults();
    ResetUserOptions();
    LanguageIndex = languageIndexFromStore();

    DbConfig.SetConfigName(configurationName(arguments));
    DbConfig.LoadConfig();

    const LoadTextsResult loaded = LoadTexts(texts, LocalDatabase, GetDataFolder(), GetConfigFolder(), LanguageIndex);
    if (!loaded.localDatabaseError.isEmpty()) {
        // Without the local database nobody can log on and every right is refused:
        // stop with the reason rather than run a program that can do nothing.
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), loaded.localDatabaseError);
        return false;
    }
    SetUiTextLookup([this](const QString& key) { return GetText(key); });
    InstallQtTextsTranslator(m_qtTexts, LanguageIndex);
    if (!loaded.textsLoaded)
        ShowMessage(QStringLiteral("Can Not Open Config.. !"));
    // Without the lock the program still starts: a file nobody should have made must not
    // keep the user out; a second copy then goes unnoticed, which the user is told.
    if (start == SingleInstanceGuard::Start::LockRefused)
        ShowMessage(GetText(QStringLiteral("MSG_SINGLE_COPY_LOCK_REFUSED")).arg(m_instanceGuard->lockPath()));
    // A copy on another computer may be using the same files: the start ends, saying why.
    if (start == SingleInstanceGuard::Start::HeldElsewhere) {
        ShowMessage(GetText(QStringLiteral("MSG_SINGLE_COPY_ON_OTHER_HOST"))
                        .arg(m_instanceGuard->holder(), m_instanceGuard->lockPath()));
        return false;
    }

    if (arguments.contains(QStringLiteral("--sample-company"))) {
        QString error;
        if (!InstallSampleCompany(LocalDatabase, GetDataFolder(), &error))
            ShowMessage(error);
    }

    InstallSoundWords(MadeSoundWordsFolder(), RegistryFolder(QString::fromLatin1(kRegSoundFolder)));
    // The shipped receipt template and printed-form layouts, unless the shop has its own.
    InstallReceiptTemplate(GetFormFolder());
    InstallCancelSlipTemplate(GetFormFolder());
    InstallShippedLayouts(GetFormFolder());

    RegisterAllScreens(m_views);
    InstallHelpDialogs();
    m_mainFrame = std::make_unique<CMainFrame>(m_views);
    LoadFontRecords(GetDataFolder(), UserCode, posConfig.Fonts);
    m_mainFrame->TranslateMenus(texts);
    m_mainFrame->showMaximized();

    DrillDownFilter.clear();
    ServerDsn.clear();
    DatabaseName.clear();
    UserPicture.clear();
    UserName.clear();
    WorkingDate = QDate();

    if (LoginAndConnect())
        AskWorkingDate(*this, m_mainFrame.get());
    rights.Load(LocalDatabase, UserCode);
    m_instanceGuard->markReady(m_mainFrame.get());
    return true;
}

CLoginService CKX5PointOfSaleApp::loginService()
{
    LoginHooks hooks;
    hooks.reloadMyShortcut = [this] {
        if (m_mainFrame)
            m_mainFrame->OnCommand(kCmdReloadShortcuts);
    };
    hooks.closeAllChildren = [this] {
        if (m_mainFrame)
            m_mainFrame->CloseAllChildren();
    };
    hooks.reloadDesktop = [this] {
        if (m_mainFrame)
            m_mainFrame->OnCommand(kCmdReloadDesktop);
    };
    hooks.loggedOn = [this] {
        m_stockWorker.StartFor(MainDataSource, m_mainFrame ? m_mainFrame->statusBar() : nullptr);
    };
    hooks.loggingOff = [this] { m_stockWorker.Stop(); };
    hooks.openCompanySetup = [this] {
        if (m_mainFrame)
            m_mainFrame->OnCommand(kCmdSystemConfiguration);
    };
    return CLoginService(*this, hooks);
}

bool CKX5PointOfSaleApp::LoginAndConnect()
{
    return loginService().LoginAndConnect(
        [this](CLoginService& login) { return runLoginDialog(login, m_mainFrame.get()); });
}

bool CKX5PointOfSaleApp::ChangeCompany()
{
    return loginService().ChangeCompany(
        [this](CLoginService& login) { return runLoginDialog(login, m_mainFrame.get()); });
}

int CKX5PointOfSaleApp::ExitInstance()
{
    m_stockWorker.Stop();
    if (MainDataSource.IsConnect())
        MainDataSource.Disconnect();
    LocalDatabase.Disconnect();
    DbConfig.Release();
    m_mainFrame.reset();
    m_instanceGuard.reset();
    return 0;
}
