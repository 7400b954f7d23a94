// Every test executable runs under one QApplication (offscreen in the test command).
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/ui/widget_services.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The same services as the program; each test scripts what it asks.
    InstallWidgetServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
