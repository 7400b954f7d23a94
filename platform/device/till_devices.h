#pragma once
// The devices of the till: the receipt printer, the cash drawer and the customer display.
// The sale screen talks to them only through this interface. Until the drivers of the
// ports are in, the screen uses CRecordedTillDevices, which keeps what it was asked in
// order so that tests (and a look in the debugger) can see it.

#include <QByteArray>
#include <QString>
#include <QStringList>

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
    // Text on one display line.
    virtual void ShowDisplayLine(int line, const QString& text) = 0;
    virtual void OpenCashDrawer() = 0;
    virtual void PrintReceipt() = 0;
    virtual void ReprintReceipt() = 0;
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
    void PrintReceipt() override { m_Requests << QStringLiteral("print receipt"); }
    void ReprintReceipt() override { m_Requests << QStringLiteral("reprint receipt"); }
    void CloseAll() override { m_Requests << QStringLiteral("close ports"); }

    const QStringList& Requests() const { return m_Requests; }

private:
    QStringList m_Requests;
};
