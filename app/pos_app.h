#pragma once
// The application object: owns the program-wide state for the whole run, starts the
// program in a fixed order (one copy only, texts, local database, main window, log-on)
// and frees everything at exit.

#include <QStringList>
#include <memory>

#include "app/qt_texts_translator.h"
#include "app/stock_worker_host.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"

class CLoginService;
class CMainFrame;
class SingleInstanceGuard;

class CKX5PointOfSaleApp : public CAppContext {
public:
    CKX5PointOfSaleApp();
    ~CKX5PointOfSaleApp() override;

    // Start-up; false ends the program (another copy runs, or the local database
    // cannot be opened).
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    // Shows the log-on dialog while the company database is not connected; true when
    // connected afterwards.
    bool LoginAndConnect();
    // Disconnects, forgets the user and shows the log-on dialog again.
    bool ChangeCompany();

    CZOledbConfig DbConfig;

private:
    void installSampleCompanyIfAsked(const QStringList& arguments);
    CLoginService loginService();

    std::unique_ptr<SingleInstanceGuard> m_instanceGuard;
    CViewRegistry m_views;  // outlives the main window, which opens its views
    std::unique_ptr<CMainFrame> m_mainFrame;
    CQtTextsTranslator m_qtTexts{texts};
    CStockWorkerHost m_stockWorker;  // works the stock queue off while a user is logged on
};
