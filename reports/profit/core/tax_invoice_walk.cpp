/*
 * Turns the rows of a tax-invoice statement, read forward once, into report rows. Run watches for
 * a change of day, and AddInvoice writes each bill's two rows and adds its amounts to the day,
 * page and grand tallies. Each tally is cleared at its own boundary: the day at a new date, the
 * page in AddPageSummary, the grand total at the start of Run. The rowset must already stand on
 * its first row, because Run reads before it fetches.
 */
#include "reports/profit/core/tax_invoice_walk.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kTaxInvoiceWeight = 400;

// The stored amounts in the order of the amount columns. The net column is the bill's
// net (its total less the bill discount), as in the abbreviated reports: a bill's
// NetAmount is not kept by the till and reads 0.
const char* const kFullTaxAmounts[kTaxAmountCount] = {"SumOfItemAmount", "DiscountAmount", "BeforeTaxAmount",
                                                      "TaxAmount",       "NetDebtAmount",  "ExceptTaxAmount",
                                                      "ZeroTaxAmount",   "NetDebtAmount"};
// Differs from the full table only in the fifth field, TotalAmount, which is also the sum the
// closing row shows.
const char* const kAbbreviatedTaxAmounts[kTaxAmountCount] = {"SumOfItemAmount", "DiscountAmount", "BeforeTaxAmount",
                                                             "TaxAmount",       "TotalAmount",    "ExceptTaxAmount",
                                                             "ZeroTaxAmount",   "NetDebtAmount"};

}  // namespace

CTaxInvoiceWalk::CTaxInvoiceWalk(TaxInvoiceReport report, CReportRowSink& sink, CNameLookups& names, ReportKeyText text,
                                 int decimals)
    : m_report(report), m_sink(sink), m_names(names), m_text(std::move(text)), m_decimals(decimals)
{
}

// For a count of 12 this gives the key's text, a blank, "12", a blank and the text of LIST.
QString CTaxInvoiceWalk::CountLabel(const char* key, int count) const
{
    return m_text(QLatin1String(key)) + u' ' + QString::number(count) + u' ' + m_text(QStringLiteral("LIST"));
}

void CTaxInvoiceWalk::Run(CZRowset& rowset)
{
    // Cleared here so that another run does not add to the sums and numbers of the one before.
    m_day = m_page = m_grand = Tally{};
    m_firstNumber.clear();
    m_lastNumber.clear();
    QString day;
    bool first = true;
    // A stop request ends the loop between two bills; the totals below then cover the bills
    // written so far.
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Days change where the stored date's text does.
        const QString date = rowset.GetFieldValue(QStringLiteral("DocDate"));
        // The first flag is needed because a first row with an empty date would equal the still
        // empty day and get no header.
        if (first || date != day) {
            // The count is 0 before the first day, so no subtotal precedes the first header.
            if (m_day.count > 0)
                AddTally(CountLabel("SUM", m_day.count), m_day);
            m_day = Tally{};
            m_sink.InsertRowData(0, date);
            m_sink.AddRow(QString(), kTaxDayLevel, 0, kTaxInvoiceWeight);
            day = date;
        }
        AddInvoice(rowset);
        first = false;
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // No date change follows the last day, so its subtotal is written here, ahead of the page and
    // grand totals.
    if (m_day.count > 0)
        AddTally(CountLabel("SUM", m_day.count), m_day);
    // This comes before the test for an empty report, so a run without bills still writes a page
    // summary with count 0.
    AddPageSummary();
    if (m_grand.count == 0)
        return;
    AddTally(CountLabel("SUM_TOTAL", m_grand.count), m_grand);
    if (m_report == TaxInvoiceReport::Full)
        return;
    // First and last go by the statement's order, date before number, so they need not be the
    // lowest and highest numbers.
    AddClosingRow(QStringLiteral("BEGIN_TAXINV"), m_firstNumber);
    AddClosingRow(QStringLiteral("END_TAXINV"), m_lastNumber);
    // The index is 7 - 3 = 4, the fifth amount, which is TotalAmount in the abbreviated reports.
    AddClosingRow(QStringLiteral("SUM_ITEM_AMOUNT"),
                  FormatAmountUnits(m_grand.sums[kTaxColTotalAmount - kTaxColFirstAmount], m_decimals));
}

void CTaxInvoiceWalk::AddInvoice(const CZRowset& rowset)
{
    const bool full = m_report == TaxInvoiceReport::Full;
    // Only the full report treats a bill as cancelled here. The cancelled abbreviated report
    // selects nothing but cancelled bills and does show and add their amounts.
    const bool cancelled = full && rowset.GetFieldValueInt(QStringLiteral("ISCANCEL")) == 1;
    const QString docNo = rowset.GetFieldValue(QStringLiteral("DocNo"));
    const QString taxNo = rowset.GetFieldValue(QStringLiteral("TaxNo"));
    if (!full) {
        // An abbreviated bill's number is its bill number; a tax-invoice number, where one
        // was given, stands first.
        const QString number = taxNo.trimmed().isEmpty() ? docNo : taxNo;
        // The grand count is still 0 for the first bill, because the tallies are raised only at
        // the end of this method.
        if (m_grand.count == 0)
            m_firstNumber = number;
        m_lastNumber = number;
    }

    m_sink.InsertRowData(kTaxColDate, rowset.GetFieldValue(QStringLiteral("DocDate")));
    if (m_report == TaxInvoiceReport::Abbreviated) {
        m_sink.InsertRowData(kTaxColNumber, docNo);
        m_sink.AddRow(QStringLiteral("2"), kTaxInvoiceLevel, 0, kTaxInvoiceWeight);
    } else {
        m_sink.InsertRowData(kTaxColNumber, taxNo);
        // TaxInvoiceDrillDown takes this text apart again, so mark, one blank and number must keep
        // this form.
        m_sink.InsertRowData(kTaxColDocNo, cancelled ? m_text(QStringLiteral("MESS_POS_1")) + u' ' + docNo : docNo);
        m_sink.AddRow(QStringLiteral("3"), kTaxInvoiceLevel, 0, kTaxInvoiceWeight);
    }

    const QString arCode = rowset.GetFieldValue(QStringLiteral("ArCode"));
    m_sink.InsertRowData(kTaxColArCode, arCode);
    m_sink.InsertRowData(kTaxColArName, full ? rowset.GetFieldValue(QStringLiteral("ArName"))
                                             : m_names.Name(ArNameLookup(), arCode).toString());
    // The amounts start at zero and stay so for a cancelled invoice, which therefore raises the
    // counts below but leaves the sums alone.
    std::array<qint64, kTaxAmountCount> amounts{};
    if (!cancelled) {
        const char* const* fields = full ? kFullTaxAmounts : kAbbreviatedTaxAmounts;
        for (int i = 0; i < kTaxAmountCount; ++i) {
            // Amounts become whole units at the report's decimals before they are shown and added,
            // so the totals are sums of integers rather than of floating-point values.
            amounts[size_t(i)] = ExactTotal::UnitsOf(rowset.value(QLatin1String(fields[i])).toDouble(), m_decimals);
            m_sink.InsertRowData(kTaxColFirstAmount + i, AmountUnitsView(amounts[size_t(i)], m_decimals));
        }
    }
    // Counted once placed: a page this row finds full closes with the rows above it.
    m_sink.AddRow(QStringLiteral("1"), kTaxCustomerLevel, 0, kTaxInvoiceWeight);
    for (Tally* tally : {&m_day, &m_page, &m_grand}) {
        ++tally->count;
        for (size_t i = 0; i < amounts.size(); ++i)
            tally->sums[i] += amounts[i];
    }
}

// Sum rows use the customer band with the label in the name column, so their figures line up under
// the bills' amounts.
void CTaxInvoiceWalk::AddTally(const QString& label, const Tally& tally)
{
    m_sink.InsertRowData(kTaxColArName, label);
    for (int i = 0; i < kTaxAmountCount; ++i)
        m_sink.InsertRowData(kTaxColFirstAmount + i, AmountUnitsView(tally.sums[size_t(i)], m_decimals));
    m_sink.AddRow(QString(), kTaxCustomerLevel, 1, kTaxInvoiceWeight);
}

void CTaxInvoiceWalk::AddPageSummary()
{
    AddTally(m_text(QStringLiteral("SUM_LIST_PAGE")) + u' ' + QString::number(m_page.count) + u' ', m_page);
    // The next page starts from zero; the day and grand tallies run on across pages.
    m_page = Tally{};
}

// The value goes in the first amount column, next to its label, whether it is an invoice number or
// a formatted sum.
void CTaxInvoiceWalk::AddClosingRow(const QString& labelKey, const QString& value)
{
    m_sink.InsertRowData(kTaxColArName, m_text(labelKey));
    m_sink.InsertRowData(kTaxColFirstAmount, value);
    m_sink.AddRow(QString(), kTaxCustomerLevel, 0, kTaxInvoiceWeight);
}
