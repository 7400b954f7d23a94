#pragma once
// The devices of the till: the receipt printer, the cash drawer and the customer display.
// The sale screen talks to them only through this interface. The till runs the ports
// (CPortTillDevices, pos/core/port_till_devices.h); tests that look at the requests
// rather than the bytes use CRecordedTillDevices, which keeps what it was asked in order.
//
// A device never undoes or repeats a saved sale: it reports its own failures and the
// caller goes on.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class CTillDevices {
public:
    virtual ~CTillDevices() = default;

    // Opens the receipt printer's port, initialises the printer and closes the port.
    virtual void InitPrinter() = 0;
    virtual void OpenDisplay() = 0;
    // Raw bytes to the customer display (form feed 12, carriage return 13, ...).
    virtual void WriteDisplay(const QByteArray& bytes) = 0;
    // A label at the left and a value at the right of one of the display's two lines.
    virtual void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) = 0;
    // Text centred on one display line.
    virtual void ShowDisplayLine(int line, const QString& text) = 0;
    virtual void OpenCashDrawer() = 0;
    // The receipt of the stored bill billNo.
    virtual void PrintReceipt(const QString& billNo) = 0;
    // The receipt of billNo again, when the cashier confirms and approve (a supervisor's
    // approval) answers true.
    virtual void ReprintReceipt(const QString& billNo, const std::function<bool()>& approve) = 0;
    // Closes every port that is open.
    virtual void CloseAll() = 0;
};

class CRecordedTillDevices : public CTillDevices {
public:
    void InitPrinter() override { m_Requests << QStringLiteral("init printer"); }
    void OpenDisplay() override { m_Requests << QStringLiteral("open display"); }
    void WriteDisplay(const QByteArray& bytes) override
    {
        m_Requests << QStringLiteral("display bytes %1").arg(QString::fromLatin1(bytes.toHex(' ')));
    }
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) override
    {
        m_Requests << QStringLiteral("display line %1: %2 | %3 (%4)").arg(line).arg(label, value).arg(mode);
    }
    void ShowDisplayLine(int line, const QString& text) override
    {
        m_Requests << QStringLiteral("display line %1: %2").arg(line).arg(text);
    }
    void OpenCashDrawer() override { m_Requests << QStringLiteral("open drawer"); }
    void PrintReceipt(const QString& billNo) override { m_Requests << QStringLiteral("print receipt ") + billNo; }
    void ReprintReceipt(const QString& billNo, const std::function<bool()>& approve) override
    {
        m_Requests << QStringLiteral("reprint receipt ") + billNo +
                          (approve && approve() ? QStringLiteral(" approved") : QStringLiteral(" refused"));
    }
    void CloseAll() override { m_Requests << QStringLiteral("close ports"); }

    const QStringList& Requests() const { return m_Requests; }

private:
    QStringList m_Requests;
};
