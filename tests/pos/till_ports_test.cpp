// Which port each device of the till takes from its setting.

#include <gtest/gtest.h>

#include "framework/core/till_ports.h"

namespace {

// The printer's port is the part before the colon in upper case, so "lpt3:Printer Port" gives
// LPT3, while USB001 and an empty setting give LPT1. Drawer and display take numbers, with
// different fallbacks: an empty setting gives the drawer COM2 but the display COM1.
TEST(TillPortsTest, SettingsNameTheirPorts)
{
    const struct {
        // The rule is a function pointer, so the name beside it tells a failure message which
        // device was asked.
        QString (*rule)(const QString&);
        const char* name;
        QString setting;
        QString port;
    } cases[] = {
        {ReceiptPrinterPortName, "printer", "COM2:Serial Port", "COM2"},
        {ReceiptPrinterPortName, "printer", "lpt3:Printer Port", "LPT3"},
        {ReceiptPrinterPortName, "printer", "USB001:Virtual printer port", "LPT1"},
        {ReceiptPrinterPortName, "printer", "", "LPT1"},
        {CashDrawerPortName, "drawer", "0", "COM1"},
        {CashDrawerPortName, "drawer", "1", "COM2"},
        {CashDrawerPortName, "drawer", "2", "COM3"},
        {CashDrawerPortName, "drawer", "3", "COM2"},
        {CashDrawerPortName, "drawer", "", "COM2"},
        {DisplayPortName, "display", "2", "COM3"},
        {DisplayPortName, "display", "4", "LPT2"},
        {DisplayPortName, "display", "5", "LPT3"},
        {DisplayPortName, "display", "6", "COM1"},
        {DisplayPortName, "display", "", "COM1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(c.setting), c.port) << c.name << " " << c.setting.toStdString();

    EXPECT_TRUE(IsPrinterDriver("Printer Driver"));
    EXPECT_FALSE(IsPrinterDriver("LPT1:Printer Port"));
    // Setting "6" sends the drawer through the receipt printer instead of a serial port.
    EXPECT_TRUE(DrawerOnPrinter("6"));
    EXPECT_FALSE(DrawerOnPrinter("1"));
}

}  // namespace
