/*
 * Takes back, deletes and posts the lines of one document, in the order its mode asks for. Each
 * step picks lines by an SQL condition on the document number and the caller's scope; a sign of -1
 * takes a line back and 1 posts it. The lines are read from the table itself, so a posting must be
 * taken back before its lines are deleted. A scoped object keeps the link switch on through all
 * the steps.
 */
#include "posting/stockjob/stock_document_lines.h"

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"

namespace {

// The switch of the routine is on for its whole run, whatever the mode.
class LinkSwitchOn {
public:
    LinkSwitchOn(CStockJob& job, int CStockJob::*link) : m_job(job), m_link(link)
    {
        if (m_link)
            m_job.*m_link = 1;
    }
    // Runs on each way out of the routine and sets 0, not the value found before.
    ~LinkSwitchOn()
    {
        if (m_link)
            m_job.*m_link = 0;
    }
    LinkSwitchOn(const LinkSwitchOn&) = delete;
    LinkSwitchOn& operator=(const LinkSwitchOn&) = delete;

private:
    CStockJob& m_job;
    int CStockJob::*m_link;
};

void postSelectedLines(CStockJob& job, const StockDocumentLines& lines, const QString& condition, int sign)
{
    CZRowset rows(&job.DataSource());
    const QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND %2%3").arg(lines.table, condition, lines.scope);
    if (!rows.Open(sql, {job.DocNo}) || rows.IsEOF())
        return;
    if (lines.post)
        lines.post(rows, sign);
    else
        job.PostLine(rows, sign);
}

// Here the condition brings its own leading AND, unlike in postSelectedLines; an empty one deletes
// all the document's lines within the scope.
void deleteLines(CStockJob& job, const StockDocumentLines& lines, const QString& condition)
{
    job.DataSource().Execute(
        QStringLiteral("DELETE FROM %1 WHERE DocNo = ?%2%3").arg(lines.table, condition, lines.scope), {job.DocNo});
}

}  // namespace

int PostDocumentLines(CStockJob& job, const StockDocumentLines& lines)
{
    const LinkSwitchOn link(job, lines.link);
    switch (job.Mode) {
    case StockJobModeCancel:
        postSelectedLines(job, lines, lines.cancelled, -1);
        break;
    case StockJobModeDelete:
        postSelectedLines(job, lines, QStringLiteral("TransState = 0"), -1);
        deleteLines(job, lines, QString());
        break;
    default:
        // TransState 1 marks the lines posted last time and 0 the current ones, so the old effect
        // is gone before the new one is added.
        postSelectedLines(job, lines, QStringLiteral("TransState = 1"), -1);
        deleteLines(job, lines, QStringLiteral(" AND TransState = 1"));
        postSelectedLines(job, lines, QStringLiteral("TransState = 0"), 1);
        break;
    }
    return 1;
}
