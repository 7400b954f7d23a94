#pragma once
// The receipt ("slip") engine: prints a saved bill on a character printer from a
// plain-text template the shop writes. Texts are worked on as code page 874 bytes;
// Thai lines go out as three physical lines (upper marks, base characters, lower marks)
// for printers without combining glyphs.
//
// The owner opens the output (a port or a printer queue), hands it in with SetOutput,
// and closes it afterwards; the engine never opens or closes a device.

#include "platform/device/device_output.h"

#include <QByteArray>
#include <QString>

class CZDataSource;

// The company's and the till's settings a receipt reads; the owner fills them.
struct CSlipSettings;  // defined with the engine

class CSlipPrinter {
public:
    CSlipPrinter(CZDataSource& source, const CSlipSettings& settings);
    ~CSlipPrinter();

    void SetOutput(CDeviceOutput* output);
    CDeviceOutput* Output() const;

    void InitPrinter();
    bool LoadTemplate(const QString& path);
    void OpenBill(const QString& billNo);
    void PrintSection(const QString& code);
    void PrintDetailLines();
    void PrintPaymentSections();
    void PrintRemarkLines();
    void SendFormFeed();
    void WriteRaw(const QByteArray& bytes);
    // Sends what a printer queue still holds as a job of its own, so a template without
    // a paper cut still prints its receipt now.
    void FinishReceipt();
};
