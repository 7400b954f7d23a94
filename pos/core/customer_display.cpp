/*
 * Sends text and control bytes to the port that Open keeps in m_Port. All output passes through
 * Write, which drops bytes while no port is held and lets the port go at the first failure. The
 * two Show methods only build their bytes with the display text functions.
 */
#include "pos/core/customer_display.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "pos/core/display_text.h"
#include "framework/core/till_ports.h"

namespace {

// Initialise, overwrite mode, horizontal scroll mode.
const QByteArray kInitialise("\x1b\x40\x1f\x01\x1f\x03", 6);
const QByteArray kClear("\x0c", 1);
// Padded by hand to the full 20 columns, since it goes straight to Write without the centring of
// ShowLine.
constexpr char kGreeting[] = "     RU DER 5.0     ";
constexpr char kMaker[] = "Tarvelo Soft Ltd.";

}  // namespace

bool CCustomerDisplay::Open()
{
    // Releases a port held from an earlier Open before a port is opened again.
    Close();
    const QString portName =
        DisplayPortName(XGetRegistryKey(QStringLiteral("DisplayPort"), QString::fromLatin1(kRegSettingsKey)));
    bool applied = true;
    m_Port = OpenTillPort(portName, SerialUse::PrinterOrDisplay, &applied);
    if (!m_Port) {
        ShowMessage(AppText("MESS_DISPLAY_NOT_CONNECTED"));
        return false;
    }
    if (portName.startsWith(QLatin1String("COM"))) {
        if (applied)
            Write(kInitialise);
        else
            ShowMessage(AppText("MESS_DISPLAY_NOT_WORK"));
    }
    Write(kClear + QByteArray(kGreeting));
    ShowLine(1, QString::fromLatin1(kMaker));
    return true;
}

void CCustomerDisplay::Write(const QByteArray& bytes)
{
    if (!m_Port || m_Port->Write(bytes))
        return;
    ShowMessage(AppText("MESS_DISPLAY_ERROR"));
    Close();
}

void CCustomerDisplay::ShowLine(int line, const QString& text) { Write(DisplayLineBytes(line, text)); }

void CCustomerDisplay::ShowLabelValue(int line, const QString& label, const QString& value, int mode)
{
    Write(DisplayLabelValueBytes(line, label, value, mode));
}

void CCustomerDisplay::Close() { m_Port.reset(); }
