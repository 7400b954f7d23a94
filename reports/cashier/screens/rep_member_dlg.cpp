/*
 * Runs the parameter dialog of the redemption report and its two look-ups. OnBrowse sends a member
 * range to the shared member look-up and a document range to BrowseDocument. Both write the choice
 * into the from or the to edit, whichever asked.
 */
#include "reports/cashier/screens/rep_member_dlg.h"

#include "framework/core/app_context.h"
#include "framework/forms/dlg_status_doc_list.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/premium_redemption_report.h"
#include "reports/cashier/screens/rep_member_lookup.h"

CRepMemberDlg::CRepMemberDlg(QWidget* parent) : CRepRangeDialog(PremiumRedemptionDialogFrame(CompanyEngine()), parent)
{
}

void CRepMemberDlg::OnBrowse(int range, bool to)
{
    // A range that is neither of the two is ignored; the base class is not called.
    if (range == kRedemptionRangeMember)
        BrowseMemberCode(to ? ToEdit(range) : FromEdit(range));
    else if (range == kRedemptionRangeDocNo)
        BrowseDocument(to);
}

void CRepMemberDlg::BrowseDocument(bool to)
{
    CKMergeEdit* edit = to ? ToEdit(kRedemptionRangeDocNo) : FromEdit(kRedemptionRangeDocNo);
    CZRowset rowset(&App().MainDataSource);
    if (!rowset.Open(QStringLiteral("SELECT * FROM KXMemberReward ORDER BY DocNo"))) {
        ShowMessage(App().GetText(QStringLiteral("MSG_ZROWSET_NOT_OPEN")));
        return;
    }
    // An open but empty result gets its own message, and no list is shown.
    if (rowset.IsEOF()) {
        ShowMessage(App().GetText(QStringLiteral("MSG_RECORD_EMPTY")));
        return;
    }
    const QString title = App().GetText(QStringLiteral("REDEMPTION_DOCUMENT_LIST")) +
                          App().GetText(QStringLiteral("LIST_TOTAL_RECORDS")).arg(rowset.GetRecordCount());
    const QList<ListColumn> columns = {{QStringLiteral("DocNo"), QStringLiteral("DocNo"), 100},
                                       {QStringLiteral("DocDate"), QStringLiteral("DocDate"), 100},
                                       {QStringLiteral("Description"), QStringLiteral("Description"), 350}};
    CDlgStatusDocList list;
    // Zero means nothing was chosen: the edit keeps its text and the focus does not move.
    if (list.BrowseRowset(&rowset, columns, title) == 0)
        return;
    // The number comes from the rowset the list browsed, so that rowset must stay open until here.
    edit->SetData(rowset.GetFieldValue(QStringLiteral("DocNo")));
    edit->setFocus();
}
