/*
 * Runs a sales-by-hour report from its dialog to the finished rows. ShowParameterDialog takes the
 * slot hours from the dialog, OpenReportData opens the statement built there, and RunProcess lets
 * a CHourSlotWalk read the rowset and write rows back through RowSink. The walk, its sink and the
 * cashier names live in members, because OnAddPageSummery has to reach the walk while it's
 * running. Once the walk is done they are dropped and the condition lines follow.
 */
#include "reports/sales/screens/hour_slot_view.h"

#include <QGuiApplication>

#include "framework/core/app_context.h"
#include "platform/preview/kx_rep_process_dlg.h"
#include "reports/core/name_lookups.h"
#include "reports/sales/core/hour_slot_walk.h"
#include "reports/sales/screens/hour_slot_dialog.h"

namespace {

constexpr int kHourSlotPortrait = 1;
constexpr int kHourSlotA4 = 9;
// The last argument of InsertColumnData for the bills and amount columns, where the text columns
// pass 0.
constexpr int kHourSlotNumberColumn = 2;

}  // namespace

// The walk's rows go to the engine's report; its steps to the progress dialog.
class CHourSlotView::RowSink : public CReportRowSink {
public:
    // The sink holds a plain reference to the view and a pointer to the progress dialog, which may
    // be null, so it mustn't outlive the run that made it.
    RowSink(CHourSlotView& view, CKXRepProcessDlg* progress) : m_view(view), m_progress(progress) {}

    void InsertRowData(int column, QStringView text) override { m_view.InsertRowData(column, text); }
    void InsertOwnerRowData(const CZRowset&, int) override {}
    void AddRow(const QString& links, int level, int summary, int weight) override
    {
        m_view.AddRow(links, level, summary, weight);
    }
    bool IsRunning() const override { return m_view.IsRunning(); }
    void StepIt() override
    {
        if (m_progress != nullptr)
            m_progress->StepIt();
    }

private:
    CHourSlotView& m_view;
    CKXRepProcessDlg* m_progress;
};

// The dialog maker is only stored here; a dialog is made each time the conditions are asked for.
CHourSlotView::CHourSlotView(HourSlotGrouping grouping, const QString& reportKey, const QString& titleKey,
                             DialogMaker makeDialog, QWidget* parent)
    : CMyBaseReportView(parent),
      m_grouping(grouping),
      m_makeDialog(std::move(makeDialog)),
      m_rowset(&App().MainDataSource)
{
    m_PrintSettings.Orientation = kHourSlotPortrait;
    m_PrintSettings.PaperSize = kHourSlotA4;
    SetReportKey(reportKey);
    SetReportTitle(App().GetText(titleKey));
    SetPageFootRows(1);
    AskForRangesOnFirstShow();
}

CHourSlotView::~CHourSlotView()
{
    // The walk was given references to the sink and the names, so it goes before them and before
    // the rowset is closed.
    m_walk.reset();
    if (m_rowset.IsOpen())
        m_rowset.Close();
}

int CHourSlotView::ShowParameterDialog()
{
    const std::unique_ptr<CHourSlotDialog> dialog = m_makeDialog();
    // Without a dialog or an accepted one, 0 is returned and the hours of the previous run stay as
    // they were.
    if (!dialog || RunParameterDialog(*dialog) == 0)
        return 0;
    // The dialog is destroyed on return, so its hours are copied for the later RunProcess.
    m_startHour = dialog->StartHour();
    m_endHour = dialog->EndHour();
    return 1;
}

void CHourSlotView::DefaultData()
{
    AddDefaultHeaderItem();
    const bool byDay = m_grouping == HourSlotGrouping::ByDay;
    InsertColumnData(0, AppText(byDay ? "DOCDATE" : "HOUR_SLOT_MONTH"), 300, 0);
    InsertColumnData(1, AppText("CASHIER_CODE"), 300, 0);
    InsertColumnData(2, AppText("CASHIER_NAME"), 1500, 0);
    // Ends the first row of headings, the one for the group; column numbers start again at 0 for
    // the row of the slots.
    AddColumn(0, 0);
    InsertColumnData(0, QString(), 30, 0);
    InsertColumnData(1, AppText("INTERVAL"), 300, 0);
    InsertColumnData(2, AppText("INTERVAL_TIME"), 300, 0);
    InsertColumnData(3, AppText("HOUR_SLOT_BILLS"), 300, kHourSlotNumberColumn);
    InsertColumnData(4, AppText("AMOUNT"), 300, kHourSlotNumberColumn);
    AddColumn(0, 0);
}

int CHourSlotView::OpenReportData()
{
    const CReportStatement& statement = ReportStatement();
    if (statement.isEmpty())
        return 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // On a second run the rowset may still be open from the first, and it's closed before the new
    // statement.
    if (m_rowset.IsOpen())
        m_rowset.Close();
    // The cashiers' names are read before the walk holds the connection.
    m_names = std::make_unique<CNameLookups>(App().MainDataSource);
    m_names->Preload(HourSlotCashierNames());
    const bool opened = m_rowset.OpenForward(statement.sql, statement.values);
    QGuiApplication::restoreOverrideCursor();
    // An empty result counts as nothing to report, just like a failed opening.
    return opened && !m_rowset.IsEOF() ? 1 : 0;
}

void CHourSlotView::RunProcess(CKXRepProcessDlg* progress)
{
    if (progress != nullptr)
        progress->SetProcessRange(0, m_rowset.GetRecordCount());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_sink = std::make_unique<RowSink>(*this, progress);
    // OpenReportData normally leaves the names loaded; this covers a run that finds none, as the
    // walk needs an object to refer to.
    if (!m_names)
        m_names = std::make_unique<CNameLookups>(App().MainDataSource);
    m_walk = std::make_unique<CHourSlotWalk>(m_grouping, m_startHour, m_endHour, App().companyConfig.AmountPoint,
                                             *m_sink, *m_names, AppKeyText());
    m_walk->Run(m_rowset);
    // The count has to be read before the walk is dropped, since GrandCount of the view answers
    // from this copy.
    m_grandCount = m_walk->GrandCount();
    // The walk goes first because it refers to the other two. From here on m_walk is null, so a
    // page that ends among the condition rows gets no summary.
    m_walk.reset();
    m_names.reset();
    m_sink.reset();
    QGuiApplication::restoreOverrideCursor();
    AddConditionRows(ConditionLines());
}

void CHourSlotView::OnAddPageSummery()
{
    // There are subtotals to write only while RunProcess has a walk in hand; at other times the
    // call does nothing.
    if (m_walk)
        m_walk->AddPageSummary();
}
