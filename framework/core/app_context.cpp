/*
 * Holds the single application context and gives the rest of the program access to it. The
 * constructor registers the object in g_app, which App and HasApp read, and the destructor clears
 * it again. Folder getters go to the settings store, and menu rights are checked for the current
 * UserCode.
 */
#include "app_context.h"

#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"

namespace {
CAppContext* g_app = nullptr;

QString productFolder(const char* valueName)
{
    // Read on every call: the user may point a folder elsewhere while the program runs.
    return RegistryFolder(QString::fromLatin1(valueName));
}
}  // namespace

CAppContext::CAppContext()
{
    // One context at a time: a second may be created only after the first is destroyed.
    Q_ASSERT(!g_app);
    g_app = this;
    InitEnvironment();
    SetNullValue(MainDataSource, QString());
    ZOleDb_TurnOffZero(MainDataSource);
}

CAppContext::~CAppContext()
{
    if (MainDataSource.IsConnect())
        MainDataSource.Disconnect();
    // The data sources are disconnected before FreeEnvironment, which pairs with InitEnvironment
    // in the constructor.
    ReadOnlyQueries.Disconnect();
    LocalDatabase.Disconnect();
    FreeEnvironment();
    if (g_app == this)
        g_app = nullptr;
}

CAppContext& App()
{
    // A context must exist by now; code that can run without one asks HasApp first.
    Q_ASSERT(g_app);
    return *g_app;
}

bool HasApp() { return g_app != nullptr; }

// A refusal shows a message only for IsMake; for other columns the caller sees just the false.
bool CAppContext::CheckMenuRight(int menuId, RightColumn column) const
{
    if (rights.Allows(UserCode, menuId, column))
        return true;
    // Opening is what the user asked for; the record buttons a form greys out quietly.
    if (column == RightColumn::IsMake)
        ShowMessage(GetText(QStringLiteral("CANNOT_OPEN")));
    return false;
}

QString CAppContext::GetTempFolder() const { return productFolder("RI5VezEzev"); }
QString CAppContext::GetConfigFolder() const { return productFolder("DU5VirConfig"); }
QString CAppContext::GetDataFolder() const { return productFolder("DU5VirData"); }
QString CAppContext::GetFormFolder() const { return productFolder("DU5VirFom"); }
QString CAppContext::GetPictureFolder() const { return productFolder("DU5VirPicture"); }
QString CAppContext::GetReportFolder() const { return productFolder("DI5RozAzazer"); }
