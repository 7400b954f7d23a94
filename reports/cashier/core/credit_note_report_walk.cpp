/*
 * Turns two rowsets in the same order into the rows of the goods returns report. Run steps through
 * the returns; AddReturn writes the header row and hands the number to AddLines, which takes
 * matching rows from the shared lines rowset and leaves its position for the next return. AddLine
 * adds its amounts to three tallies at once, for the return, the page and the whole run, and
 * AddTotal prints whichever of them is due. Cells go to the sink one by one and become a row at
 * AddRow, so a row must be finished before the next is begun.
 */
#include "reports/cashier/core/credit_note_report_walk.h"

#include "reports/cashier/core/credit_note_report.h"

#include "framework/core/amount_helpers.h"
#include "platform/core/amount_text.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kSummed = 4;
// The lines' summed columns, in the order of the tally's sums.
constexpr const char* kCreditNoteLineSums[kSummed] = {"Qty", "Price", "DisCountAmount", "Amount"};
// Paired by index with the field names above and with the tally's sums: entry 0 is the quantity in
// all three.
constexpr int kSummedColumns[kSummed] = {kLineColQty, kLineColPrice, kLineColDiscount, kLineColAmount};
// The return's amounts shown through the company's decimals.
constexpr const char* kReturnAmounts[] = {"SumofDiffAmount", "SumOfTaxAmount", "SumOfTotalTax", "SumOfExceptTax",
                                          "SumOfZeroTax"};

}  // namespace

void CCreditNoteWalk::Tally::Reset()
{
    count = 0;
    for (ExactTotal& sum : sums)
        sum.Reset();
}

// NewTally reads m_decimals, so that member has to stay declared ahead of the three tallies;
// members are initialized in the order of their declaration, not of this list.
CCreditNoteWalk::CCreditNoteWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals,
                                 CZDataSource& source, LinesOpener openLines)
    : m_sink(sink),
      m_names(names),
      m_text(std::move(text)),
      m_decimals(decimals),
      m_itemName(ItemNameLookup()),
      m_lines(&source),
      m_openLines(std::move(openLines)),
      m_return(NewTally()),
      m_page(NewTally()),
      m_grand(NewTally())
{
}

CCreditNoteWalk::Tally CCreditNoteWalk::NewTally() const
{
    Tally tally;
    tally.sums.fill(ExactTotal(m_decimals));
    return tally;
}

// Converts a field's text to integer units at the report's decimals. The cells and the sums both
// use these units, so a total adds up exactly what its rows show.
qint64 CCreditNoteWalk::Units(const CZRowset& rowset, const char* field) const
{
    return ExactTotal::UnitsOf(AmountFromText(rowset.GetFieldValue(QLatin1String(field)), m_decimals, false),
                               m_decimals);
}

void CCreditNoteWalk::Run(CZRowset& returns)
{
    m_page.Reset();
    m_grand.Reset();
    // Without an opener, or when it returns false, the flag stays false and AddLines skips its
    // loop, so the returns still get their header rows.
    m_linesOpen = m_openLines && m_openLines(m_lines);
    while (m_sink.IsRunning() && returns.IsOpen() && !returns.IsEOF()) {
        AddReturn(returns);
        m_sink.StepIt();
        if (!returns.FetchRow())
            break;
    }
    m_lines.Close();
    // Written even when no line was read, with a count of 0, whereas the grand total below needs
    // at least one line.
    AddPageSummary();
    if (m_grand.count > 0)
        AddTotal(m_text(QStringLiteral("SUM_TOTAL")) + u' ' + QString::number(m_grand.count) + u' ' +
                     m_text(QStringLiteral("LIST")),
                 m_grand);
}

void CCreditNoteWalk::AddReturn(const CZRowset& returns)
{
    const QString docNo = returns.GetFieldValue(QStringLiteral("DocNo"));
    m_sink.InsertRowData(kNoteColPosDocNo, returns.GetFieldValue(QStringLiteral("PosDocNo")));
    m_sink.InsertRowData(kNoteColDocNo, docNo);
    m_sink.InsertRowData(kNoteColDocDate, returns.GetFieldValue(QStringLiteral("DocDate")));
    m_sink.InsertRowData(kNoteColDepart, returns.GetFieldValue(QStringLiteral("DepartCode")));
    // The five amounts fill columns 4 to 8 by counting up, so kReturnAmounts must keep the order
    // of the enum from kNoteColDiff to kNoteColZeroTax. The net debt in column 9 is passed on as
    // the database's text.
    int column = kNoteColDiff;
    for (const char* field : kReturnAmounts)
        m_sink.InsertRowData(column++, AmountUnitsView(Units(returns, field), m_decimals));
    m_sink.InsertRowData(kNoteColNetDebt, returns.GetFieldValue(QStringLiteral("NetDebtAmount")));
    m_sink.AddRow(QString(), kCreditNoteLevel, 0, kNormalWeight);
    AddLines(docNo);
}

// Reads one return's share of the lines and stops at the first line of another. With lines for R1,
// R1, R3 and returns R1, R2, R3, the first takes two, R2 finds R3 at hand and takes none, and R3
// then takes its own. A line whose return never comes up would hold back everything after it,
// which is why both statements need the same order.
void CCreditNoteWalk::AddLines(const QString& docNo)
{
    m_return.Reset();
    // The lines come in the returns' order: this return's lines are the ones at hand.
    while (m_linesOpen && !m_lines.IsEOF() && m_lines.GetFieldValue(QStringLiteral("ReturnNo")) == docNo) {
        AddLine();
        if (!m_lines.FetchRow())
            break;
    }
    if (m_return.count > 0)
        AddTotal(m_text(QStringLiteral("SUM")) + u' ' + QString::number(m_return.count) + u' ' +
                     m_text(QStringLiteral("LIST")),
                 m_return);
}

void CCreditNoteWalk::AddLine()
{
    const QString item = m_lines.GetFieldValue(QStringLiteral("ItemCode"));
    m_sink.InsertRowData(kLineColItem, item);
    m_sink.InsertRowData(kLineColItemName, m_names.Name(m_itemName, item));
    m_sink.InsertRowData(kLineColUnit, m_lines.GetFieldValue(QStringLiteral("UnitCode")));
    qint64 units[kSummed];
    for (int i = 0; i < kSummed; ++i) {
        units[i] = Units(m_lines, kCreditNoteLineSums[i]);
        m_sink.InsertRowData(kSummedColumns[i], AmountUnitsView(units[i], m_decimals));
    }
    // The net amount is shown on the line only; no tally holds it, so total rows leave this column
    // unfilled.
    m_sink.InsertRowData(kLineColNetAmount, AmountUnitsView(Units(m_lines, "NetAmount"), m_decimals));
    m_sink.AddRow(QString(), kCreditNoteLineLevel, 0, kNormalWeight);
    // Page and run totals grow with each line and not with each return, so a page closed in the
    // middle of a return counts just the lines added so far.
    for (Tally* tally : {&m_return, &m_page, &m_grand}) {
        for (int i = 0; i < kSummed; ++i)
            tally->sums[size_t(i)].AddUnits(units[i]);
        ++tally->count;
    }
}

void CCreditNoteWalk::AddTotal(const QString& label, const Tally& tally)
{
    m_sink.InsertRowData(kLineColItemName, label);
    for (int i = 0; i < kSummed; ++i)
        m_sink.InsertRowData(kSummedColumns[i], AmountUnitsView(tally.sums[size_t(i)].Units(), m_decimals));
    m_sink.AddRow(QString(), kCreditNoteLineLevel, 1, kNormalWeight);
}

void CCreditNoteWalk::AddPageSummary()
{
    AddTotal(m_text(QStringLiteral("CREDITNOTE_PAGE_LINES")).arg(m_page.count), m_page);
    // Only the page tally is emptied; the return and grand tallies carry on across the page break.
    m_page.Reset();
}

// The data source is captured by reference and must outlive the maker and its walks. The opener is
// copied into each walk, so one maker can serve several runs.
ReportWalkMaker CreditNoteWalkMaker(CZDataSource& source, CCreditNoteWalk::LinesOpener openLines)
{
    return [&source, openLines](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals) {
        return std::make_unique<CCreditNoteWalk>(sink, names, std::move(text), decimals, source, openLines);
    };
}
