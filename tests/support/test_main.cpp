// Every test executable runs under one QApplication (offscreen in the test command).
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/core/ui_services.h"
#include "platform/ui/widget_services.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The same services as the program; each test scripts what it asks.
    InstallWidgetServices();
    // The database's clock follows the clock a test scripts, so that moving it moves
    // both; a test of the two apart scripts the database's (or takes the program's).
    UiServiceSet services = UiServices();
    services.databaseNow = [](CZDataSource&) { return CurrentDateTime(); };
    InstallDefaultUiServices(services);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
