#pragma once
// The customer (pole) display of the till: opened once when the sale screen opens, with
// its greeting, and written until the screen closes. A display that could not be opened,
// or whose write failed, says so once and is left alone until it is opened again, so a
// missing display never costs the cashier a message per item.

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/device/device_output.h"

class CCustomerDisplay {
public:
    // Opens the port the settings store's DisplayPort names (read now) and shows the
    // greeting; a serial display is initialised first. False when it cannot be opened.
    bool Open();
    // Writes the bytes when the display is open; a failed write shows "Display Error"
    // and closes it.
    void Write(const QByteArray& bytes);
    void ShowLine(int line, const QString& text);
    void ShowLabelValue(int line, const QString& label, const QString& value, int mode);
    void Close();
    bool IsOpen() const { return m_Port != nullptr; }

private:
    std::unique_ptr<CDeviceOutput> m_Port;
};
