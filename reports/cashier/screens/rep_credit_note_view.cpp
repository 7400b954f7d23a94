/*
 * Takes the standard frame of the returns and adds a walk that reads their lines through a second
 * statement, derived from the view's own.
 */
#include "reports/cashier/screens/rep_credit_note_view.h"

#include "framework/core/app_context.h"
#include "reports/cashier/core/credit_note_report.h"
#include "reports/cashier/core/credit_note_report_walk.h"
#include "reports/cashier/screens/rep_credit_note_dlg.h"

namespace {

// The view's frame with the walk that reads the lines of the returns the view lists.
ReportViewFrame creditNoteFrame(const CRepCreditNoteView& view)
{
    ReportViewFrame frame = CreditNoteViewFrame();
    // The view is not yet constructed here, so it is only captured by reference. Its statement is
    // read when the lambda runs, and the lambda must not outlive the view.
    frame.makeWalk = CreditNoteWalkMaker(App().MainDataSource, [&view](CZRowset& lines) {
        const CReportStatement statement = CreditNoteLinesStatement(view.ReportStatement());
        return lines.OpenForward(statement.sql, statement.values);
    });
    return frame;
}

}  // namespace

CRepCreditNoteView::CRepCreditNoteView(const ViewHost& host, QWidget* parent)
    : CRepGroupedView(
          creditNoteFrame(*this), [] { return std::make_unique<CRepCreditNoteDlg>(); }, parent)
{
    Q_UNUSED(host);
}
