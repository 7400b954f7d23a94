/*
 * Describes the goods-received dialog in a frame and adds its own look-up for document numbers.
 * The frame sets the title, base table, query, range edits and picture. OnBrowse then lists the
 * transfer documents for a document number and leaves the other ranges to the base class.
 */
#include "reports/cashier/screens/rep_stk_in_dlg.h"

#include "framework/core/app_context.h"
#include "framework/forms/dlg_status_doc_list.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/stock_in_report.h"

namespace {

ReportDialogFrame stockInDialog()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("STOCKIN_DIALOG_TITLE")};
    frame.baseTable = QStringLiteral("KXStkTransfer");
    frame.query = StockInRangeQuery();
    // The departments get their choices from a statement of their own, set before the edit is
    // copied into the frame's list.
    RangeEdit departments{RangeEditKind::CodeTable};
    departments.codeTableSql = QStringLiteral("SELECT * FROM KXDepartment");
    // The document numbers' look-up is the dialog's own (OnBrowse).
    frame.edits = {RangeEdit{RangeEditKind::Date}, RangeEdit{RangeEditKind::Link}, departments};
    frame.pictureFile = QLatin1String(kStockInPictureFile);
    return frame;
}

}  // namespace

CRepStkInDlg::CRepStkInDlg(QWidget* parent) : CRepRangeDialog(stockInDialog(), parent) {}

void CRepStkInDlg::OnBrowse(int range, bool to)
{
    // Without this hand-over the other ranges would lose the base class's look-up.
    if (range != kStockInRangeDocNo) {
        CRepRangeDialog::OnBrowse(range, to);
        return;
    }
    // The rowset has to outlive the list, because the chosen number is read from it at the end.
    CZRowset rowset(&App().MainDataSource);
    // The from look-up says one thing whatever went wrong; the to look-up tells the two apart.
    if (!rowset.Open(QStringLiteral("SELECT * FROM KXStkTransfer ORDER BY DocDate, DocNo"))) {
        ShowMessage(AppText(to ? "STOCKIN_LOOKUP_NOT_OPEN" : "MESS_POSFRM1_03"));
        return;
    }
    if (rowset.IsEOF()) {
        ShowMessage(AppText(to ? "STOCKIN_LOOKUP_EMPTY" : "MESS_POSFRM1_03"));
        return;
    }
    const QString title = AppText(to ? "STOCKIN_DIALOG_TITLE" : "REPORT_STOCKIN") +
                          AppText("LIST_TOTAL_RECORDS").arg(rowset.GetRecordCount());
    const QList<ListColumn> columns = {{QStringLiteral("DocNo"), QStringLiteral("DocNo"), 100},
                                       {QStringLiteral("DocDate"), QStringLiteral("DocDate"), 250},
                                       {QStringLiteral("DepartCode"), QStringLiteral("DepartCode"), 250}};
    CDlgStatusDocList list;
    // Leaving the list without a choice changes neither edit.
    if (list.BrowseRowset(&rowset, columns, title) == 0)
        return;
    // The edit is looked up only once a document is chosen.
    CKMergeEdit* edit = to ? ToEdit(range) : FromEdit(range);
    edit->SetData(rowset.GetFieldValue(QStringLiteral("DocNo")));
    edit->setFocus();
}
