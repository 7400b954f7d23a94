/*
 * Drives one receipt through the slip printer in a fixed order of steps. Only a failed template
 * load ends it early, before the data source's decimals are touched. From then on a guard object
 * holds the decimals at two until the function returns.
 */
#include "platform/device/receipt_print.h"

#include "platform/db/zoledb.h"
#include "platform/device/slip_printer.h"

namespace {

constexpr int kReceiptDecimals = 2;

// The data source's decimals for values read as text, while one receipt prints.
class ReceiptDecimals {
public:
    explicit ReceiptDecimals(CZDataSource& source) : m_Source(source), m_Before(source.decimals())
    {
        ZOleDb_SetDecimal(m_Source, kReceiptDecimals);
    }
    ~ReceiptDecimals() { ZOleDb_SetDecimal(m_Source, m_Before); }
    ReceiptDecimals(const ReceiptDecimals&) = delete;
    ReceiptDecimals& operator=(const ReceiptDecimals&) = delete;

private:
    CZDataSource& m_Source;
    int m_Before;
};

}  // namespace

bool PrintReceiptFromTemplate(CSlipPrinter& slip, CZDataSource& source, const QString& templatePath,
                              const QString& billNo, ReceiptCopy copy, bool formFeed)
{
    if (!slip.LoadTemplate(templatePath))
        return false;
    // Set before OpenBill opens the first rowset, and restored by the destructor on return.
    const ReceiptDecimals decimals(source);
    slip.OpenBill(billNo);
    if (copy == ReceiptCopy::Again)
        slip.PrintSection(QStringLiteral("A"));
    slip.PrintSection(QStringLiteral("H"));
    slip.PrintDetailLines();
    slip.PrintPaymentSections();
    slip.PrintRemarkLines();
    slip.PrintSection(QStringLiteral("M"));
    // The form feed goes before FinishReceipt, so on a printer queue it joins the job sent there.
    if (formFeed)
        slip.SendFormFeed();
    slip.FinishReceipt();
    return true;
}
