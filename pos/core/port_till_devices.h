#pragma once
// The till's real devices: the receipt printer on a port or a printer queue, the cash
// drawer on the printer or on a serial port of its own, and the customer display. The
// receipt printer is open only during one print or one drawer kick; the display from
// OpenDisplay until the devices close. Every failure shows its message and nothing else:
// the sale that was saved before stays saved.

#include <functional>
#include <memory>

#include "platform/device/device_output.h"
#include "platform/device/till_devices.h"
#include "pos/core/customer_display.h"
#include "platform/device/receipt_print.h"

class CSlipPrinter;

class CPortTillDevices : public CTillDevices {
public:
    CPortTillDevices();
    ~CPortTillDevices() override;

    void InitPrinter() override;
    void OpenDisplay() override;
    void WriteDisplay(const QByteArray& bytes) override;
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) override;
    void ShowDisplayLine(int line, const QString& text) override;
    void OpenCashDrawer() override;
    void PrintReceipt(const QString& billNo) override;
    void ReprintReceipt(const QString& billNo, const std::function<bool()>& approve) override;
    void CloseAll() override;

    // Opens the receipt printer named by PrnPort (a printer queue for "printer driver")
    // and hands it to the receipt engine. False, after MESS_ERROR_NOTPRINTER, when it
    // cannot be opened.
    bool OpenPrinterPort();
    void ClosePrinterPort();
    bool IsPrinterOpen() const { return m_Printer != nullptr; }

private:
    // The receipt of billNo from the shop's template in the forms folder.
    void printFromTemplate(const QString& billNo, ReceiptCopy copy);

    std::unique_ptr<CSlipPrinter> m_SlipPrinter;  // while the printer is open
    std::unique_ptr<CDeviceOutput> m_Printer;
    CCustomerDisplay m_Display;
};

// The devices a till session gets when it is given none: the real ones, unless a test
// installed a maker of its own (an empty function returns to the real ones).
using TillDevicesMaker = std::function<std::unique_ptr<CTillDevices>()>;
void SetTillDevicesMaker(TillDevicesMaker maker);
std::unique_ptr<CTillDevices> MakeTillDevices();
