/*
 * Lets the user pick a member from a filtered customer list and puts the code into the given edit.
 */
#include "reports/cashier/screens/rep_member_lookup.h"

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"

void BrowseMemberCode(CKMergeEdit* edit)
{
    if (edit == nullptr)
        return;
    CExZList list;
    CZRowset rowset(&App().MainDataSource);
    // On zero, nothing chosen, the edit stays as it was.
    if (list.Browse2(&rowset, QStringLiteral("MasterFrmArCodeConfig"),
                     QStringLiteral("(MemberID IS NOT NULL AND MemberID <> '')")) == 0)
        return;
    edit->SetData(rowset.GetFieldValue(QStringLiteral("Code")));
    edit->setFocus();
}
