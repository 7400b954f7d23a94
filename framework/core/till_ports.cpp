/*
 * Turns the port settings of the till into port names and opens the devices behind them. The name
 * functions always answer with a known port, falling back to a default, so a bad setting shows up
 * only when the port is opened. The receipt printer alone reports its failures to the user here.
 */
#include "framework/core/till_ports.h"

#include <QStringList>

#include "framework/core/app_context.h"
#include "framework/core/pos_config.h"
#include "platform/core/message_service.h"

namespace {

// The order carries meaning: the numbers in the settings are indexes into this list, so "4" for
// the display is LPT2.
const QStringList& knownPorts()
{
    static const QStringList ports{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                   QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3")};
    return ports;
}

bool isSerial(const QString& portName) { return portName.startsWith(QLatin1String("COM")); }

// The port at index (0-based) of the known ports when the text is one of the numbers
// first to last; -1 otherwise.
int portNumber(const QString& text, int last)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 0 && number <= last ? number : -1;
}

}  // namespace

bool IsPrinterDriver(const QString& prnPort)
{
    return prnPort.trimmed().compare(QLatin1String("printer driver"), Qt::CaseInsensitive) == 0;
}

QString ReceiptPrinterPortName(const QString& prnPort)
{
    // "com2:Serial Port" becomes COM2, while "COM4:" is not in the list and becomes LPT1.
    const QString name = prnPort.section(QLatin1Char(':'), 0, 0).trimmed().toUpper();
    return knownPorts().contains(name) ? name : QStringLiteral("LPT1");
}

bool DrawerOnPrinter(const QString& machinePort) { return machinePort.trimmed().toUpper() == QLatin1String("6"); }

QString CashDrawerPortName(const QString& machinePort)
{
    // The limit of 2 keeps a drawer on the COM ports. "6" also falls to COM2 here, so
    // DrawerOnPrinter has to be asked first.
    const int number = portNumber(machinePort, 2);
    return knownPorts().at(number < 0 ? 1 : number);
}

QString DisplayPortName(const QString& displayPort)
{
    const int number = portNumber(displayPort, 5);
    return knownPorts().at(number < 0 ? 0 : number);
}

std::unique_ptr<CDeviceOutput> OpenTillPort(const QString& portName, SerialUse use, bool* settingsApplied)
{
    // Only the serial branch can report refused settings. The flag stays true when no path is
    // found, so it says nothing about whether the port opened.
    if (settingsApplied)
        *settingsApplied = true;
    const QString path = PortDevicePath(portName);
    if (path.isEmpty())
        return nullptr;
    if (isSerial(portName))
        return OpenSerialDevice(path, use, settingsApplied);
    return OpenDeviceFile(path);
}

std::unique_ptr<CDeviceOutput> OpenReceiptPrinterPort()
{
    const CPosConfig& pos = App().posConfig;
    std::unique_ptr<CDeviceOutput> printer;
    if (IsPrinterDriver(pos.PrnPort)) {
        printer = OpenRawPrinter(pos.PrinterName);
    } else {
        bool applied = true;
        printer = OpenTillPort(ReceiptPrinterPortName(pos.PrnPort), SerialUse::PrinterOrDisplay, &applied);
        // Asked only for a port that did open, so a failed opening brings the one message below
        // and not two.
        if (printer && !applied)
            ShowMessage(AppText("MESS_PRINTER_NOT_WORK"));
    }
    if (!printer)
        ShowMessage(AppText("MESS_ERROR_NOTPRINTER"));
    return printer;
}
