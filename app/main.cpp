#include <QApplication>

#include "app/pos_app.h"
#include "app/program_icon.h"
#include "app/stock_job_mode.h"
#include "framework/core/app_context.h"
#include "platform/ui/widget_services.h"
#include "posting/screens/gl_start_wait_dialog.h"

int main(int argc, char** argv)
{
    // Beside a shared server the stock job runs without a window and beside the till.
    if (IsStockJobCommand(argc, argv))
        return RunStockJobMode(argc, argv);
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ShopPos"));
    QApplication::setApplicationDisplayName(QStringLiteral("ShopPos"));
    // The file dialogs write dates as the company's fields do.
    InstallWidgetServices([] { return HasApp() ? App().companyConfig.YearType : dates::kYearBuddhist; });
    InstallGLStartWaitDialog();
    InstallProgramIcon();
    CKX5PointOfSaleApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return 0;
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
