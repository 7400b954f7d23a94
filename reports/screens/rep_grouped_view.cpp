#include "reports/screens/rep_grouped_view.h"

#include "framework/core/app_context.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/core/message_service.h"
#include "platform/preview/kx_rep_process_dlg.h"
#include "reports/core/joined_names.h"
#include "reports/core/read_columns.h"
#include "reports/screens/report_view_sink.h"

CRepGroupedView::CRepGroupedView(ReportViewFrame frame, DialogMaker makeDialog, QWidget* parent)
    : CMyBaseReportView(parent),
      m_frame(std::move(frame)),
      m_makeDialog(std::move(makeDialog)),
      m_rowset(&App().MainDataSource)
{
    m_frame.rows.decimals = App().companyConfig.AmountPoint;
    m_runRows = m_frame.rows;
    m_PrintSettings.Orientation = m_frame.orientation;
    m_PrintSettings.PaperSize = m_frame.paperSize;
    SetReportKey(m_frame.reportKey);
    SetReportTitle(ReportTitleText(m_frame.title));
    // The older style closes each page with a summary row.
    SetPageFootRows(m_frame.rows.style == ReportStyle::Older ? 1 : 0);
    if (!m_frame.loadsUserLayout)
        SetUserLayoutStore(nullptr, QString());
    if (m_frame.asksOnFirstShow)
        AskForRangesOnFirstShow();
}

CRepGroupedView::~CRepGroupedView()
{
    m_walk.reset();
    if (m_rowset.IsOpen())
        m_rowset.Close();
}

int CRepGroupedView::ShowParameterDialog()
{
    const std::unique_ptr<CMyBaseReportDialog> dialog = m_makeDialog();
    return dialog ? RunParameterDialog(*dialog) : 0;
}

int CRepGroupedView::OpenReportData()
{
    if (!m_frame.userDefineTable.isEmpty())
        AddTableForUserDefine(m_frame.userDefineTable);
    if (ReportStatement().isEmpty())
        return 0;
    CReportStatement statement =
        LoadUserDefine() ? ReportStatement() : WithReadColumns(ReportStatement(), m_frame.readColumns);
    // The grouped walk takes the names of items and customers from its rows where the
    // statement can join them; the report's own walk looks its names up.
    m_runRows = m_frame.rows;
    if (!m_frame.makeWalk) {
        NamesJoinedRun run = JoinReportNames(statement, m_frame.rows);
        statement = std::move(run.statement);
        m_runRows = std::move(run.rows);
    }
    CReportWaitCursor wait;
    if (m_rowset.IsOpen())
        m_rowset.Close();
    // The names are read first: a statement run while the rows are walked would have the
    // walk take all its remaining rows into memory.
    m_names = std::make_unique<CNameLookups>(App().MainDataSource);
    PreloadReportNames(m_runRows, *m_names);
    for (const NameLookup& lookup : m_frame.preloadedNames)
        m_names->Preload(lookup);
    // Walked once, front to back, holding one row at a time. Not counted first: counting
    // would run the whole statement twice, and the progress shows steps without it.
    if (!m_rowset.OpenForward(statement.sql, statement.values)) {
        // A statement the database refused is no empty report: the user reads why.
        ShowMessage(App().MainDataSource.lastError());
        return 0;
    }
    return m_rowset.IsEOF() ? 0 : 1;
}

void CRepGroupedView::DefaultData()
{
    AddDefaultHeaderItem();
    for (const FrameBand& band : m_frame.bands) {
        for (int column = 0; column < band.columns.size(); ++column) {
            const FrameColumn& declared = band.columns[column];
            const QString caption = declared.captionKey.isEmpty() ? QString() : App().GetText(declared.captionKey);
            InsertColumnData(column, caption, declared.width, declared.align, 0);
        }
        AddColumn(band.indent, 0);
    }
}

void CRepGroupedView::RunProcess(CKXRepProcessDlg* progress)
{
    if (progress != nullptr)
        progress->SetProcessRange(0, m_rowset.GetRecordCount());
    CReportWaitCursor wait;
    m_sink = std::make_unique<CReportViewSink>(*this, progress);
    if (!m_names)
        m_names = std::make_unique<CNameLookups>(App().MainDataSource);
    if (m_frame.makeWalk)
        m_walk = m_frame.makeWalk(*m_sink, *m_names, AppKeyText(), m_frame.rows.decimals);
    else
        m_walk = std::make_unique<CGroupedWalk>(m_runRows, *m_sink, *m_names, AppKeyText());
    m_walk->Run(m_rowset);
    m_grandCount = m_walk->GrandCount();
    m_walk.reset();
    m_names.reset();
    m_sink.reset();
    AddConditionRows(ConditionLines(), ConditionHeadingKey());
}

void CRepGroupedView::AddEmptyResultRows()
{
    m_grandCount = 0;
    CMyBaseReportView::AddEmptyResultRows();
}

void CRepGroupedView::OnAddPageSummery()
{
    if (m_walk)
        m_walk->AddPageSummary();
}

QString CRepGroupedView::GetPageVariable(const QString& name, const QString& defaultText, int flag)
{
    if (name == QLatin1String("MASTER"))
        return defaultText;
    return CMyBaseReportView::GetPageVariable(name, defaultText, flag);
}
