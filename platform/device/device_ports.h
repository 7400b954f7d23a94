#pragma once
// Opening the till's ports. A port is a serial line (the till's COM1 to COM3) or any
// other device file (a parallel port, a USB printer, a plain file). The settings store
// maps the port names to device paths; this library only opens paths.
//
// No device can freeze the till: a write that is not done within 10 ms per byte plus
// 50 ms has failed.

#include "platform/device/device_output.h"

#include <QString>
#include <memory>

// Which serial settings a line gets: the receipt printer and the customer display run
// 9600 baud 8N1 with XON/XOFF both ways; the cash drawer 9600 8N1 without flow control.
enum class SerialUse { PrinterOrDisplay, CashDrawer };

// Opens the serial line at path for writing (an existing device, not shared) and applies
// the use's settings. nullptr when the line cannot be opened; settingsApplied (when
// given) says whether the settings took: a line whose settings did not take is still
// returned, to be used as it is.
std::unique_ptr<CDeviceOutput> OpenSerialDevice(const QString& path, SerialUse use, bool* settingsApplied = nullptr);

// Opens the device file at path for writing, without blocking; nullptr when it cannot be
// opened. A path outside /dev is a plain file: created (mode 0600) when missing, and
// appended to.
std::unique_ptr<CDeviceOutput> OpenDeviceFile(const QString& path);

// Opens the printer queue of the print server by name (the server's default queue when
// name is empty). Its output takes whole raw jobs; nullptr when there is no such queue.
std::unique_ptr<CDeviceOutput> OpenRawPrinter(const QString& name);
