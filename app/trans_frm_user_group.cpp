/*
 * Fills a two-column grid with the groups and on save hands all its rows to SaveGroupEntries. A
 * hidden old code goes with each row from load to save, so a group whose code was typed over can
 * still be matched to its stored one. A successful save reloads the grid, which brings the old
 * codes up to date.
 */
#include "trans_frm_user_group.h"

#include "framework/core/app_context.h"
#include "framework/core/user_store.h"
#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"

namespace {

enum GroupColumn { kGroupCodeColumn, kGroupNameColumn };

}  // namespace

CTransFrmUserGroup::CTransFrmUserGroup(QWidget* parent) : CUserGridFormView(10895, parent)
{
    FormTitle = AppText("19000");
    HelpKey = QStringLiteral("TransFrmUserGroupHlp");
}

void CTransFrmUserGroup::setUpColumns()
{
    CKInputListWnd* list = grid();
    list->AddColumn(kGroupCodeColumn, AppText("GROUP_COL_CODE"), 100, kGridText);
    list->AddColumn(kGroupNameColumn, AppText("GROUP_COL_DESCRIPTION"), 400, kGridText);
    list->InsertShadowColumn(0, kOldCodeColumn);
    // As rows cannot be deleted here, OnSave needs no record of the loaded codes to find missing
    // ones.
    list->SetUserCanDeleteRows(false);
}

void CTransFrmUserGroup::LoadGroups()
{
    CKInputListWnd* list = grid();
    list->DeleteAllRows();
    const QList<GroupEntry> groups = LoadGroupEntries(App().LocalDatabase);
    for (int row = 0; row < groups.size(); ++row) {
        list->SetData(groups[row].code, kGroupCodeColumn, row);
        list->SetData(groups[row].name, kGroupNameColumn, row);
        list->SetShadowData(groups[row].oldCode, kOldCodeColumn, row);
    }
}

void CTransFrmUserGroup::OnSave()
{
    const CKInputListWnd* list = grid();
    QList<GroupEntry> rows;
    // Every row is collected, changed or not, each with its old code beside the typed one.
    for (int row = 0; row < list->GetRecordCount(); ++row)
        rows.append({list->GetData(kGroupCodeColumn, row), list->GetData(kGroupNameColumn, row), list->GetShadowData(kOldCodeColumn, row)});
    // A refusal leaves the grid untouched, so the user can correct the entry and save again.
    if (const std::optional<SaveRefusal> refusal = SaveGroupEntries(App().LocalDatabase, rows)) {
        ShowMessage(App().GetText(refusal->textKey).arg(refusal->detail));
        return;
    }
    ShowSavedStatus();
    LoadGroups();
}
