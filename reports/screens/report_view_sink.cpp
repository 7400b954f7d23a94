/*
 * Hands each row call of a report walk on to the report view and each step to the progress dialog,
 * and holds the wait cursor for the life of an object.
 */
#include "reports/screens/report_view_sink.h"

#include <QGuiApplication>

#include "platform/preview/base_report_view.h"
#include "platform/preview/kx_rep_process_dlg.h"

void CReportViewSink::InsertRowData(int column, QStringView text) { m_view.InsertRowData(column, text); }

void CReportViewSink::InsertOwnerRowData(const CZRowset& rowset, int level)
{
    m_view.InsertOwnerRowData(&rowset, level);
}

QMap<int, QString> CReportViewSink::OwnerRowTexts(const CZRowset& rowset, int level) const
{
    return m_view.OwnerRowTexts(&rowset, level);
}

void CReportViewSink::InsertOwnerTexts(const QMap<int, QString>& texts) { m_view.InsertOwnerTexts(texts); }

void CReportViewSink::AddRow(const QString& links, int level, int summary, int weight)
{
    m_view.AddRow(links, level, summary, weight);
}

bool CReportViewSink::IsRunning() const { return m_view.IsRunning(); }

void CReportViewSink::StepIt()
{
    // A run may have no progress dialog; its steps are then dropped.
    if (m_progress != nullptr)
        m_progress->StepIt();
}

// Qt stacks override cursors, so each set here needs the one restore in the destructor.
CReportWaitCursor::CReportWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

CReportWaitCursor::~CReportWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
