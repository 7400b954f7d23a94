/*
 * Drives the till's receipt printer, cash drawer and display. Each printer task opens the port,
 * sets up a slip engine on it, does its work and closes both again, so the port is not held
 * between tasks. The display has its own open and close: it is opened by OpenDisplay and closed by
 * CloseAll, which the destructor also calls. MakeTillDevices hands out this class unless another
 * maker has been set.
 */
#include "pos/core/port_till_devices.h"

#include <QDir>

#include "framework/core/app_context.h"
#include "framework/core/receipt_settings.h"
#include "framework/core/till_ports.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/device/receipt_print.h"
#include "platform/device/slip_printer.h"
#include "platform/tool/registry.h"
#include "pos/core/receipt_template.h"

namespace {

// The length is given because the sequence contains a zero byte, at which a plain C string would
// end.
const QByteArray kDrawerKickOnPrinter("\x1b\x70\x00\x64\x64", 5);
const QByteArray kDrawerKickEscape("\x1b\x0d", 2);
constexpr char kDrawerKickWord[] = "0x0000";
constexpr char kRawJobTitle[] = "ZUVID";

TillDevicesMaker& devicesMaker()
{
    // A local static is built at its first use, so a maker can be set without depending on the
    // order in which globals are initialised.
    static TillDevicesMaker maker;
    return maker;
}

bool drawerAttached() { return TillFlagOn("MachineMode"); }

}  // namespace

CPortTillDevices::CPortTillDevices() = default;

CPortTillDevices::~CPortTillDevices() { CloseAll(); }

bool CPortTillDevices::OpenPrinterPort()
{
    // Drops what an earlier open left, so after a failure both pointers are null and not stale.
    ClosePrinterPort();
    m_Printer = OpenReceiptPrinterPort();
    if (!m_Printer)
        return false;
    // The engine takes the company's and the till's settings as they are now.
    m_SlipPrinter = std::make_unique<CSlipPrinter>(App().MainDataSource, TillReceiptSettings());
    m_SlipPrinter->SetOutput(m_Printer.get());
    return true;
}

void CPortTillDevices::ClosePrinterPort()
{
    // The slip engine goes first: it was given a bare pointer to the output that m_Printer owns.
    m_SlipPrinter.reset();
    m_Printer.reset();
}

void CPortTillDevices::InitPrinter()
{
    if (OpenPrinterPort()) {
        m_SlipPrinter->InitPrinter();
        // A printer queue gets the start as a job of its own rather than never.
        m_SlipPrinter->FinishReceipt();
    }
    ClosePrinterPort();
}

void CPortTillDevices::PrintReceipt(const QString& billNo)
{
    if (!OpenPrinterPort())
        return;
    printFromTemplate(billNo, ReceiptCopy::First);
    ClosePrinterPort();
}

void CPortTillDevices::ReprintReceipt(const QString& billNo, const std::function<bool()>& approve)
{
    if (!AskYesNo(AppText("MESS_SLIP_REPLACE")))
        return;
    if (!OpenPrinterPort())
        return;
    // Approval is asked for only once the printer is open. Without an approve function nothing is
    // printed.
    if (approve && approve())
        printFromTemplate(billNo, ReceiptCopy::Again);
    ClosePrinterPort();
}

void CPortTillDevices::printFromTemplate(const QString& billNo, ReceiptCopy copy)
{
    const QString path = QDir(App().GetFormFolder()).filePath(QString::fromLatin1(kReceiptTemplateFile));
    PrintReceiptFromTemplate(*m_SlipPrinter, App().MainDataSource, path, billNo, copy,
                             App().posConfig.SendFormFeed == 1);
}

void CPortTillDevices::OpenCashDrawer()
{
    if (!drawerAttached())
        return;
    // The result is not needed: the printer branch tests m_Printer itself, and the other branch
    // opens a port of its own.
    OpenPrinterPort();
    const QString machinePort = App().posConfig.MachinePort;
    if (DrawerOnPrinter(machinePort)) {
        if (m_Printer && !m_Printer->SendJob(QString::fromLatin1(kRawJobTitle), kDrawerKickOnPrinter))
            ShowMessage(AppText("MESS_PRINTER_ERROR"));
    } else {
        std::unique_ptr<CDeviceOutput> drawer = OpenTillPort(CashDrawerPortName(machinePort), SerialUse::CashDrawer);
        if (!drawer) {
            ShowMessage(AppText("MESS_ERROR_NOTPRINTER"));
            ClosePrinterPort();
            return;
        }
        for (const QByteArray& bytes : {kDrawerKickEscape, QByteArray(kDrawerKickWord)})
            if (!drawer->Write(bytes))
                ShowMessage(AppText("MESS_CASH_DRAWER_ERROR"));
    }
    ClosePrinterPort();
}

void CPortTillDevices::OpenDisplay() { m_Display.Open(); }

void CPortTillDevices::WriteDisplay(const QByteArray& bytes) { m_Display.Write(bytes); }

void CPortTillDevices::ShowDisplayLine(int line, const QString& text) { m_Display.ShowLine(line, text); }

void CPortTillDevices::ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode)
{
    m_Display.ShowLabelValue(line, label, value, mode);
}

void CPortTillDevices::CloseAll()
{
    ClosePrinterPort();
    m_Display.Close();
}

void SetTillDevicesMaker(TillDevicesMaker maker) { devicesMaker() = std::move(maker); }

std::unique_ptr<CTillDevices> MakeTillDevices()
{
    // An empty maker counts as none, so setting an empty one brings the port devices back.
    if (const TillDevicesMaker& maker = devicesMaker())
        return maker();
    return std::make_unique<CPortTillDevices>();
}
