#pragma once
// Which port each device of the till hangs on, and opening it. The receipt printer is
// named by PrnPort ("printer driver" for a printer queue, else a text that starts with a
// port name, "COM2:Serial Port"); the cash drawer by MachinePort ("6" on the receipt
// printer, "0" to "2" COM1 to COM3); the customer display by DisplayPort ("0" to "5",
// COM1 to COM3 and LPT1 to LPT3). The settings store maps port names to device paths
// (PortDevicePath).

#include <QString>
#include <memory>

#include "platform/device/device_ports.h"

// PrnPort names a printer queue of the print server rather than a port.
bool IsPrinterDriver(const QString& prnPort);
// The port before the first ":" of PrnPort, upper-cased; a name that is none of COM1 to
// COM3 and LPT1 to LPT3 is LPT1.
QString ReceiptPrinterPortName(const QString& prnPort);
// MachinePort (upper-cased) "6": the drawer hangs on the receipt printer.
bool DrawerOnPrinter(const QString& machinePort);
// The serial port of a drawer of its own: "0", "1", "2" are COM1, COM2, COM3; any other
// value COM2.
QString CashDrawerPortName(const QString& machinePort);
// "0" to "5" are COM1, COM2, COM3, LPT1, LPT2, LPT3; empty or any other value COM1.
QString DisplayPortName(const QString& displayPort);

// Opens the port by name: a COM port as a serial line with the use's settings
// (settingsApplied says whether they took), any other as a device file. nullptr when it
// cannot be opened.
std::unique_ptr<CDeviceOutput> OpenTillPort(const QString& portName, SerialUse use, bool* settingsApplied = nullptr);

// Opens the receipt printer of the till's settings: the printer queue PrinterName when
// PrnPort says "printer driver", else the port PrnPort names (a serial line whose settings
// do not take is used as it is, after MESS_PRINTER_NOT_WORK). nullptr, after
// MESS_ERROR_NOTPRINTER, when it cannot be opened. Everything that prints on the
// receipt printer opens it here.
std::unique_ptr<CDeviceOutput> OpenReceiptPrinterPort();
