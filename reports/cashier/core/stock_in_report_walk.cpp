/*
 * Turns the joined rows into report rows in one pass. A change of document number closes the
 * previous document with its subtotal and opens the next, and each line is placed and then added
 * to the document, page and grand tallies. Run clears the document tally between documents, while
 * AddPageSummary clears the page tally. The grand tally lasts for the whole run.
 */
#include "reports/cashier/core/stock_in_report_walk.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/stock_in_report.h"

namespace {

constexpr int kStockInWeight = 400;
const QString kDocumentLinks = QStringLiteral("1");

}  // namespace

CStockInWalk::CStockInWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals)
    : m_sink(sink), m_names(names), m_text(std::move(text)), m_decimals(decimals)
{
}

// CountLabel("SUM", 3) gives the text of SUM, then " 3 ", then the text of LIST.
QString CStockInWalk::CountLabel(const char* key, int count) const
{
    return m_text(QLatin1String(key)) + u' ' + QString::number(count) + u' ' + m_text(QStringLiteral("LIST"));
}

void CStockInWalk::Run(CZRowset& rowset)
{
    // Clears what an earlier run left, so that Run can be called again.
    m_document = m_page = m_grand = Tally{};
    QString docNo;
    // Without this flag, a first document with an empty number would equal the initial docNo and
    // lose its header row.
    bool first = true;
    // The row is read before the first fetch, so the rowset must arrive on its first row. When the
    // sink stops running, the totals below still cover the lines placed so far.
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Document numbers are unique: a change of the text is the next document.
        const QString number = rowset.GetFieldValue(QStringLiteral("DocNo"));
        if (first || number != docNo) {
            // The subtotal must be written before the tally is cleared. A document without lines
            // has count 0 and gets none.
            if (m_document.count > 0)
                AddTally(CountLabel("SUM", m_document.count), m_document);
            m_document = Tally{};
            AddDocument(rowset);
            docNo = number;
            first = false;
        }
        if (!rowset.GetFieldValue(QStringLiteral("LineDocNo")).isEmpty())
            AddLine(rowset);
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // No change of number follows the last document, so its subtotal is written here.
    if (m_document.count > 0)
        AddTally(CountLabel("SUM", m_document.count), m_document);
    // Written even when no line was listed, with a count of 0; the closing total is left out in
    // that case.
    AddPageSummary();
    if (m_grand.count > 0)
        AddTally(CountLabel("SUM_TOTAL", m_grand.count), m_grand);
}

void CStockInWalk::AddDocument(const CZRowset& rowset)
{
    const QString depart = rowset.GetFieldValue(QStringLiteral("DepartCode"));
    m_sink.InsertRowData(kStockInColDate, rowset.GetFieldValue(QStringLiteral("DocDate")));
    m_sink.InsertRowData(kStockInColDocNo, rowset.GetFieldValue(QStringLiteral("DocNo")));
    m_sink.InsertRowData(kStockInColDepart, depart);
    m_sink.InsertRowData(kStockInColDepartName, m_names.Name(StockInDepartmentNames(), depart));
    m_sink.AddRow(kDocumentLinks, kStockInDocumentLevel, 0, kStockInWeight);
}

void CStockInWalk::AddLine(const CZRowset& rowset)
{
    const QString item = rowset.GetFieldValue(QStringLiteral("ItemCode"));
    // Amounts become whole units before they are shown or summed, so the totals agree with the
    // printed lines. At two decimals, 0.10 and 0.20 are 10 and 20 units and sum to 30, shown as
    // 0.30.
    const qint64 qty = ExactTotal::UnitsOf(rowset.value(QStringLiteral("Qty")).toDouble(), m_decimals);
    const qint64 cost = ExactTotal::UnitsOf(rowset.value(QStringLiteral("SumOfCost")).toDouble(), m_decimals);
    m_sink.InsertRowData(kStockInColItemCode, item);
    m_sink.InsertRowData(kStockInColItemName, m_names.Name(StockInItemNames(), item));
    m_sink.InsertRowData(kStockInColUnit, rowset.GetFieldValue(QStringLiteral("UnitCode")));
    m_sink.InsertRowData(kStockInColQty, AmountUnitsView(qty, m_decimals));
    m_sink.InsertRowData(kStockInColCost, AmountUnitsView(cost, m_decimals));
    // Counted once placed: a page this line finds full closes with the lines above it.
    m_sink.AddRow(kDocumentLinks, kStockInLineLevel, 0, kStockInWeight);
    for (Tally* tally : {&m_document, &m_page, &m_grand}) {
        ++tally->count;
        tally->qty += qty;
        tally->cost += cost;
    }
}

void CStockInWalk::AddTally(const QString& label, const Tally& tally)
{
    m_sink.InsertRowData(kStockInColItemName, label);
    m_sink.InsertRowData(kStockInColQty, AmountUnitsView(tally.qty, m_decimals));
    m_sink.InsertRowData(kStockInColCost, AmountUnitsView(tally.cost, m_decimals));
    // Tally rows share the line band, so their sums stand under the line figures, with the label
    // in the item-name column. They carry no links.
    m_sink.AddRow(QString(), kStockInLineLevel, 1, kStockInWeight);
}

void CStockInWalk::AddPageSummary()
{
    AddTally(m_text(QStringLiteral("STOCKIN_PAGE_LINES")).arg(m_page.count), m_page);
    // Cleared after the row is written, so the next summary counts just the lines that follow.
    m_page = Tally{};
}
