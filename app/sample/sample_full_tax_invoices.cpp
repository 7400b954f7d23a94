/*
 * Turns two ordinary bills of one day at one till into full tax invoices, then cancels the second.
 * The bills are picked by query, each is paired with a catalogue customer whose name and address
 * are read from KXAr, and the pair goes through CheckTaxInvoice and WriteTaxInvoice. The cancel
 * comes last because it needs an invoice already written. A failure at any step ends the run with
 * a reason, and no commit is made here.
 */
#include "app/sample/sample_full_tax_invoices.h"

#include "app/sample/sample_failed.h"
#include "backoffice/core/tax_invoice.h"
#include "platform/core/running_number.h"

namespace {

const QDate kInvoiceDay(2026, 12, 12);
const QString kTill = QStringLiteral("T1");
const QString kNumberFormat = QStringLiteral("IVYYMM-####");
constexpr int kInvoices = 2;
constexpr double kTaxRate = 7.0;

// The first bills of the day at the till that nobody returned goods from.
QStringList billsToInvoice(CZDataSource& source)
{
    QStringList docNos;
    CZRowset rows(&source);
    // One line with CnQty below Qty rules its whole bill out, and a null counts as 0: Qty 2 with
    // CnQty 1, or with no CnQty, is enough.
    if (!rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice b WHERE DocDate = ? AND MachineNo = ? AND "
                                  "PosStatus = 1 AND IsCancel = 0 AND NOT EXISTS (SELECT 1 FROM KXArInvoiceSub s "
                                  "WHERE s.DocNo = b.DocNo AND COALESCE(s.CnQty, 0) < COALESCE(s.Qty, 0)) "
                                  "ORDER BY DocNo"),
                   {kInvoiceDay, kTill}))
        return docNos;
    for (; !rows.IsEOF() && docNos.size() < kInvoices; rows.FetchRow())
        docNos << rows.GetFieldValue(1);
    return docNos;
}

}  // namespace

bool WriteSampleFullTaxInvoices(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    const QStringList docNos = billsToInvoice(source);
    if (docNos.size() < kInvoices || catalogue.customers.size() < 2)
        return SampleFailed(error, "the sample has no bills or customers for its full tax invoices");
    // The customer index wraps by the size of the list: with three customers the invoices take
    // places 1 and 2, with two they take 1 and then 0.
    for (int i = 0; i < kInvoices; ++i) {
        // The customers after the walk-in one, who come with their name and address.
        const QString code = catalogue.customers[size_t(i + 1) % catalogue.customers.size()].code;
        CZRowset customer(&source);
        if (!customer.Open(QStringLiteral("SELECT Name1, BillAddress FROM KXAr WHERE Code = ?"), {code}) ||
            customer.IsEOF())
            return SampleFailed(error, "cannot read the sample customer " + code + ": " + source.lastError());
        CTaxInvoiceEntry entry;
        entry.DocNo = entry.LoadedDocNo = docNos.at(i);
        // Asked for inside the loop, so the second number is requested only after the first
        // invoice is written.
        entry.TaxNo = NextRunningNumber(source, QStringLiteral("KXArInvoice"), QStringLiteral("TaxNo"), kNumberFormat,
                                        kInvoiceDay, YearCommon);
        entry.TaxDate = kInvoiceDay;
        entry.ArCode = code;
        entry.ArName = customer.GetFieldValue(1).trimmed();
        entry.ArAddress = customer.GetFieldValue(2).trimmed();
        CTaxInvoiceStamp stamp;
        stamp.userCode = QStringLiteral("SA");
        stamp.taxRate = kTaxRate;
        stamp.insteadText = QStringLiteral("ออกแทนใบกำกับภาษีอย่างย่อเลขที่");
        stamp.now = QDateTime(kInvoiceDay, QTime(17, 30 + i));
        QString failedWrite;
        QString why;
        if (CheckTaxInvoice(source, entry) != TaxInvoiceRefusal::None ||
            !WriteTaxInvoice(source, entry, stamp, &failedWrite, &why))
            return SampleFailed(error, "cannot make the sample full tax invoice " + entry.DocNo + ": " + why);
    }
    QString failedWrite;
    QString why;
    // The list stops at kInvoices, so its last bill is the second invoice made above.
    if (!WriteTaxInvoiceCancel(source, docNos.last(), nullptr, &failedWrite, &why))
        return SampleFailed(error, "cannot cancel the sample full tax invoice " + docNos.last() + ": " + why);
    return true;
}
