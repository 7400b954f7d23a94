// The till's real devices on ports: the cash drawer on its own serial port or through
// the receipt printer, the customer display's start and failures, the receipt printer's
// port by PrnPort.

#include "device_fixture.h"
#include "pos/core/port_till_devices.h"

namespace {

using TillDevicesTest = DeviceTest;

// The greeting is byte-exact: 0x0c, a text padded to 20 characters, 0x1f 0x42, then the second
// text. A hex escape swallows every hex digit that follows, so the spaces after \x0c and \x42 also
// end those escapes.
const QByteArray kDisplayGreeting = QByteArray("\x0c     RU DER 5.0     \x1f\x42 Tarvelo Soft Ltd. ");

TEST_P(TillDevicesTest, TheDrawerIsKickedWhereMachinePortSaysAndOnlyWhenAttached)
{
    // Each row sets the mode and port and lists the bytes expected on both outputs, so a kick sent
    // to the wrong device fails too. The "0x0000" is six literal characters, joined with + because
    // \x0d would otherwise absorb its first 0. The printer's kick holds a zero byte, hence the
    // explicit length 5.
    const struct {
        const char* machineMode;
        const char* machinePort;
        QByteArray onCom2;
        QByteArray onPrinter;
    } cases[] = {
        {"TRUE", "1", QByteArray("\x1b\x0d") + "0x0000", ""},
        {"TRUE", "6", "", QByteArray("\x1b\x70\x00\x64\x64", 5)},
        {"FALSE", "1", "", ""},
        {"", "6", "", ""},
    };
    // The row with port "6" kicks through the receipt printer, so its bytes land in LPT1.
    setTill("PrnPort", "LPT1:Printer Port");
    for (const auto& c : cases) {
        setTill("MachineMode", c.machineMode);
        setTill("MachinePort", c.machinePort);
        reloadTill();
        CPortTillDevices devices;
        devices.OpenCashDrawer();
        // Later rows expect nothing on ports that earlier rows wrote to, so each take must leave
        // its port empty.
        EXPECT_EQ(takeCom2(), c.onCom2) << c.machineMode << " " << c.machinePort;
        EXPECT_EQ(takeFile("LPT1"), c.onPrinter) << c.machineMode << " " << c.machinePort;
        // Even a kick through the printer has to close its port again.
        EXPECT_FALSE(devices.IsPrinterOpen());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_P(TillDevicesTest, ADrawerPortThatCannotOpenIsReportedAndClosesThePrinter)
{
    setTill("PrnPort", "LPT1:Printer Port");
    setTill("MachineMode", "TRUE");
    setTill("MachinePort", "0");
    // Drawer setting "0" means COM1, which now points into a folder that does not exist, so
    // opening it fails while PrnPort stays valid.
    setTill("COM1", workstation.filePath("no such folder/com1"));
    reloadTill();
    CPortTillDevices devices;
    devices.OpenCashDrawer();
    EXPECT_EQ(messages, QStringList{"MESS_ERROR_NOTPRINTER"});
    EXPECT_FALSE(devices.IsPrinterOpen());
}

// InitPrinter must send the same eight bytes whatever the port; the length is given because the
// third byte is zero.
TEST_P(TillDevicesTest, TheReceiptPrinterIsThePortPrnPortNames)
{
    // Letter quality off, then the normal form's reset.
    const QByteArray init("\x1b\x78\x00\x1b\x40\x1b\x50\x12", 8);
    const struct {
        const char* prnPort;
        const char* file;  // nullptr: COM2
    } cases[] = {
        {"LPT2:Printer Port", "LPT2"},
        {"USB001:Virtual printer port", "LPT1"},
        {"COM2:Serial Port", nullptr},
    };
    for (const auto& c : cases) {
        setTill("PrnPort", c.prnPort);
        reloadTill();
        CPortTillDevices devices;
        devices.InitPrinter();
        EXPECT_EQ(c.file ? takeFile(c.file) : takeCom2(), init) << c.prnPort;
        EXPECT_FALSE(devices.IsPrinterOpen());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

    setTill("PrnPort", "LPT3:Printer Port");
    reloadTill();
    CPortTillDevices devices;
    // Opening fails here and reports itself; comparing the whole list also catches a second
    // message.
    EXPECT_FALSE(devices.OpenPrinterPort());
    EXPECT_EQ(messages, QStringList{"MESS_ERROR_NOTPRINTER"});
}

TEST_P(TillDevicesTest, TheDisplayStartsWithItsGreetingAndASerialOneIsInitialisedFirst)
{
    const struct {
        const char* displayPort;
        QByteArray bytes;
    } cases[] = {
        {"4", kDisplayGreeting},
        {"1", QByteArray("\x1b\x40\x1f\x01\x1f\x03") + kDisplayGreeting},
    };
    for (const auto& c : cases) {
        setTill("DisplayPort", c.displayPort);
        CPortTillDevices devices;
        devices.OpenDisplay();
        devices.ShowDisplayLabelValue(1, "Total", "7.00", 1);
        // The label and value are spread to 20 columns: 5 for "Total", 11 spaces, 4 for "7.00".
        const QByteArray total = QByteArray("\x0a") + "Total" + QByteArray(11, ' ') + "7.00";
        const QByteArray expected = c.bytes + total;
        EXPECT_EQ(QString(c.displayPort) == "4" ? takeFile("LPT2") : takeCom2(), expected) << c.displayPort;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// One message for a display that is not there, not one per item.
TEST_P(TillDevicesTest, AMissingOrFailingDisplayIsReportedOnceAndLeftAlone)
{
    // Setting "5" is LPT3, which cannot be opened here; the three calls below must still give one
    // message.
    setTill("DisplayPort", "5");
    {
        CPortTillDevices devices;
        devices.OpenDisplay();
        devices.WriteDisplay("\x0c");
        devices.ShowDisplayLine(0, "Thanks");
        EXPECT_EQ(messages, QStringList{"MESS_DISPLAY_NOT_CONNECTED"});
    }
    messages.clear();
    setTill("DisplayPort", "1");
    CPortTillDevices devices;
    devices.OpenDisplay();
    // Opening has to succeed first, so that the later error can only come from writing.
    ASSERT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    // With the other end gone, the first write fails and the second must stay silent.
    ports.com2.closeOtherEnd();
    devices.ShowDisplayLabelValue(0, "Cash", "100.00", 1);
    devices.ShowDisplayLabelValue(1, "Change", "3.00", 1);
    EXPECT_EQ(messages, QStringList{"MESS_DISPLAY_ERROR"});
}

INSTANTIATE_TILL_TEST(TillDevicesTest);

}  // namespace
