/*
 * Makes three credit notes against bills already in the company, each dated two days after its
 * bill. One object carries the data source, the error target and the company settings: write()
 * loads the settings, picks bills spread over the whole period and hands each one with its shape
 * to writeReturn(). That method copies bill lines into note lines, sums them for the note's
 * header, links the note to the bill and marks the bill as returned. The bills must exist
 * beforehand, and a single commit at the end covers everything.
 */
#include "app/sample/sample_income.h"

#include <QDateTime>
#include <iterator>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_return_link.h"
#include "framework/core/company_config.h"
#include "framework/core/text_or_null.h"
#include "platform/core/running_number.h"
#include "platform/core/xhelpers.h"

namespace {

// One return: how many of its bill's lines it takes back, which of them was cancelled on
// the note (-1 none), and whether the whole return was cancelled.
struct ReturnShape {
    int lines;
    // Counted from 0 in the order the lines are read, so 1 is the second line taken back.
    int cancelledLine;
    bool cancelled;
};
constexpr ReturnShape kReturns[] = {{3, 1, false}, {2, -1, false}, {2, -1, true}};
constexpr int kShapedReturns = int(std::size(kReturns));

class SampleIncome {
public:
    SampleIncome(CZDataSource& source, QString* error) : m_source(source), m_error(error) {}

    bool write()
    {
        int decimals = 2;
        if (!m_company.Load(m_source, decimals))
            return SampleFailed(m_error, QStringLiteral("cannot read the sample company's settings"));
        // The 3 in the query equals the largest line count in kReturns. A shape with more lines
        // needs a higher limit here, or its note would come out short, as writeReturn() stops
        // quietly at the bill's last line.
        CZRowset bills(&m_source);
        // Bills nothing was returned from yet, with lines enough for the largest return.
        if (!bills.Open(QStringLiteral("SELECT h.DocNo FROM KXArInvoice h WHERE h.PosStatus >= 1 AND h.IsCancel = 0"
                                       " AND COALESCE(h.IsCreditnote, 0) = 0 AND (SELECT COUNT(*) FROM KXARInvoiceSub s"
                                       " WHERE s.DocNo = h.DocNo AND s.TransState = 0 AND s.Qty > 0) >= 3"
                                       " ORDER BY h.DocDate, h.DocNo")) ||
            bills.GetRecordCount() < kShapedReturns)
            return SampleFailed(m_error, "too few sample bills to return lines from: " + m_source.lastError());
        // Takes one bill from the middle of each equal stretch of the list. With 10 bills the step
        // is 3 and the positions are 1, 4 and 7. The count check above keeps the step at 1 or
        // more, so the three bills differ.
        const int step = bills.GetRecordCount() / kShapedReturns;
        for (int i = 0; i < kShapedReturns; ++i) {
            bills.MoveTo(step / 2 + i * step);
            if (!writeReturn(bills.GetFieldValue("DocNo"), kReturns[i], i))
                return false;
        }
        return true;
    }

private:
    // Reads the data source's last error when called, so call it straight after the failed
    // statement, before another one runs.
    bool refused(const QString& what) const { return SampleFailed(m_error, what + ": " + m_source.lastError()); }

    bool writeReturn(const QString& billNo, const ReturnShape& shape, int index)
    {
        CZRowset lines(&m_source);
        // The join repeats the bill's header columns on every line row, so one query serves both
        // the note's header and its lines.
        if (!lines.Open(QStringLiteral("SELECT h.DocDate, h.ArCode, h.DepartCode, h.CashierCode, h.TaxRate,"
                                       " s.LineNumber, s.ItemCode, s.UnitCode, s.Qty, s.Price, s.DiscountAmount,"
                                       " s.Amount, s.NetAmount, s.WHCode, s.ShelfCode FROM KXArInvoice h"
                                       " JOIN KXARInvoiceSub s ON s.DocNo = h.DocNo"
                                       " WHERE h.DocNo = ? AND s.TransState = 0 AND s.Qty > 0 ORDER BY s.LineNumber"),
                        {billNo}))
            return refused("cannot read sample bill " + billNo);
        // The header values are taken here, while the rowset still stands on its first row; the
        // loop below moves it on, possibly past the end.
        const QDate day = lines.dateValue("DocDate").addDays(2);
        const QString cashier = lines.GetFieldValue("CashierCode");
        const QString arCode = lines.GetFieldValue("ArCode");
        const QString department = lines.GetFieldValue("DepartCode");
        const double taxRate = lines.GetFieldValueDouble("TaxRate", 2);
        const QString docNo = NextRunningNumber(m_source, QStringLiteral("KXCreditNote"), QStringLiteral("DocNo"),
                                                QStringLiteral("CNYYMM-####"), day, m_company.YearType);
        if (docNo.isEmpty())
            return refused(QStringLiteral("cannot number a sample return"));
        const int point = m_company.AmountPoint;
        double total = 0;
        for (int line = 0; line < shape.lines && !lines.IsEOF(); ++line, lines.FetchRow()) {
            const bool lineCancelled = line == shape.cancelledLine;
            // A return cancelled whole has every line cancelled, as the cancel writes it.
            const bool lineOff = lineCancelled || shape.cancelled;
            const double amount = lines.GetFieldValueDouble("Amount", point);
            // Only the singly cancelled line is left out of the total: lines of 100, 50 and 30
            // with the second cancelled give 130. A return cancelled whole keeps its full total in
            // the header and is told apart by IsCancel.
            if (!lineCancelled)
                total += amount;
            // The note's own lines are numbered from 0, while RefLineNumber keeps the number of
            // the bill line they came from. DiscQty and BillQty both get the billed quantity,
            // because a line is taken back in full.
            if (m_source.Execute(
                    QStringLiteral("INSERT INTO KXCreditNoteSub (DocNo, DocDate, ArCode, ItemCode, InvoiceNo, UnitCode,"
                                   " DiscQty, BillQty, Price, DiscountAmount, Amount, NetAmount, HomeAmount, OLDAMOUNT,"
                                   " DepartCode, LineNumber, TransState, IsPos, RefLineNumber, IsProcess, IsCancel,"
                                   " WHCode, ShelfCode)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, 1, ?, ?, ?)"),
                    {docNo,
                     day,
                     TextOrNull(arCode),
                     lines.GetFieldValue("ItemCode"),
                     billNo,
                     TextOrNull(lines.GetFieldValue("UnitCode")),
                     lines.GetFieldValueDouble("Qty", 3),
                     lines.GetFieldValueDouble("Qty", 3),
                     lines.GetFieldValueDouble("Price", point),
                     lines.GetFieldValueDouble("DiscountAmount", point),
                     amount,
                     lines.GetFieldValueDouble("NetAmount", point),
                     amount,
                     amount,
                     TextOrNull(department),
                     line,
                     lines.GetFieldValueInt("LineNumber"),
                     lineOff ? 1 : 0,
                     TextOrNull(lines.GetFieldValue("WHCode")),
                     TextOrNull(lines.GetFieldValue("ShelfCode"))}) != 1)
                return refused(QStringLiteral("cannot store a sample return line"));
        }
        // Prices include the tax, so it is taken out of the total: 130 at 7 percent gives 130 * 7
        // / 107 = 8.50 at two decimals. The amount before tax is stored as the remainder, 121.50,
        // so the two parts always add up to the total.
        const double tax = XRound(total * taxRate / (100.0 + taxRate), point);
        // The index spaces the notes five minutes apart: 11:00, 11:05 and 11:10. The third is the
        // cancelled one, and its cancel time is 11:20.
        const QDateTime madeAt(day, QTime(11, 5 * index));
        const QVariant cancelledAt = shape.cancelled ? QVariant(madeAt.addSecs(600)) : QVariant();
        // SumOldAmount, SumofDiffAmount, SumOfTotalTax and NetDebtAmount all receive the same
        // tax-inclusive total.
        if (m_source.Execute(
                QStringLiteral(
                    "INSERT INTO KXCreditNote (DocNo, DocDate, TaxDate, TaxType, ArCode, DepartCode, TaxRate,"
                    " SumOldAmount, SumofDiffAmount, SumofBeforeTax, SumOfTaxAmount, SumOfTotalTax,"
                    " NetDebtAmount, ExchangeRate, GLTransData, IsPos, PosDocNo, CreatorCode, CreateDateTime,"
                    " IsCompleteSave, GLStartPosting, CashierCode, IsCancel, CancelCode, CancelDateTime)"
                    " VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 1, ?, ?, ?, 1, 1, ?, ?, ?, ?)"),
                {docNo, day, day, TextOrNull(arCode), TextOrNull(department), taxRate, total, total, total - tax, tax,
                 total, total, billNo, TextOrNull(cashier), madeAt, TextOrNull(cashier), shape.cancelled ? 1 : 0,
                 shape.cancelled ? TextOrNull(cashier) : QVariant(), cancelledAt}) != 1)
            return refused(QStringLiteral("cannot store a sample return"));
        // Runs once the lines and header are stored, with the cancelled flag passed along, so
        // cancelled notes go through it too.
        if (!LinkSampleReturn(m_source, {docNo, day, arCode, billNo, total, shape.cancelled}, point, m_error))
            return false;
        // A cancelled return ends here as a success and leaves the bill's IsCreditnote alone.
        // Otherwise the update must touch exactly one row, and refused() is reached only when it
        // does not.
        return shape.cancelled ||
               m_source.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote = 1 WHERE DocNo = ?"), {billNo}) ==
                   1 ||
               refused(QStringLiteral("cannot mark a sample bill as returned"));
    }

    CZDataSource& m_source;
    QString* m_error;
    CCompanyConfig m_company;
};

}  // namespace

bool WriteSampleIncome(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return SampleFailed(error, tx.lastError());
    // The commit is tried only after write() has succeeded, so a partly written set of returns is
    // never committed.
    return SampleIncome(company, error).write() && (tx.Commit() || SampleFailed(error, tx.lastError()));
}
