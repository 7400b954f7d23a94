/*
 * Fills the session's operation slots with lambdas that build their list or dialog afresh when the
 * till calls them. The two lists pass a picked code to the session's people, while the approval
 * answers with a flag and a user. Most of the lambdas hold the session by reference, so it must
 * outlive them.
 */
#include "pos/screens/till_dialogs.h"

#include <QDialog>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "pos/core/till_session.h"
#include "pos/screens/dlg_bill_customer.h"
#include "pos/screens/dlg_pos_change.h"
#include "pos/screens/dlg_pos_lock.h"

namespace {

void showSalespersonList(CTillSession& session)
{
    CZRowset rows(&App().MainDataSource);
    if (!OpenSalespersonRows(rows)) {
        ShowMessage(AppText("MSG_ZROWSET_NOT_OPEN"));
        return;
    }
    if (rows.IsEOF()) {
        ShowMessage(AppText("MSG_RECORD_EMPTY"));
        return;
    }
    CExZList list;
    const QList<ListColumn> columns{{AppText("CODE"), QStringLiteral("Code"), 100},
                                    {AppText("NAME_DESCRIPTION"), QStringLiteral("Name"), 300}};
    const QString title = AppText("SALE_LIST") + AppText("LIST_TOTAL_RECORDS").arg(rows.GetRecordCount());
    const bool chosen = list.BrowseRowset(&rows, columns, title) != 0;
    // The code is read from the rowset after the list closes, so this relies on rows standing at
    // the picked record. Closing without a choice still calls ChooseSalesperson, with an empty
    // code; the early returns above leave it uncalled.
    session.People().ChooseSalesperson(chosen ? rows.GetFieldValue(QStringLiteral("Code")) : QString());
}

void showMemberList(CTillSession& session)
{
    CZRowset rows(&App().MainDataSource);
    CExZList list;
    const bool chosen = list.Browse2(&rows, QStringLiteral("MasterFrmArCodeConfig"), QString()) != 0;
    session.People().ChooseMember(chosen ? rows.GetFieldValue(QStringLiteral("Code")) : QString());
}

}  // namespace

void InstallTillDialogs(CTillSession& session, CPaymentCommands::DialogRunner runner)
{
    // This must come before the lambdas below, since they copy runner as it stands when they are
    // created.
    if (!runner)
        runner = [](QDialog& dialog) { return dialog.exec(); };
    CTillOperations& ops = session.Operations();
    ops.ShowSalespersonList = [&session] { showSalespersonList(session); };
    ops.ShowMemberList = [&session] { showMemberList(session); };
    ops.OpenBillCustomer = [&session, runner] { OpenBillCustomer(session, runner); };
    ops.Approve = [runner](TillApproval what, QString* approver) {
        CDlgPosLock lock(what);
        // Accepting with no approved user counts as a refusal, and approver is written only on
        // success.
        if (runner(lock) != QDialog::Accepted || lock.m_ApprovedUser.isEmpty())
            return false;
        *approver = lock.m_ApprovedUser;
        return true;
    };
    ops.ShowChange = [runner, &session](double received, double change) {
        CDlgPosChange dialog;
        // The amounts are set before the runner shows the dialog, and its answer is ignored.
        dialog.m_SoundThread = session.SoundThread();
        dialog.m_ReceivedAmount = received;
        dialog.m_ChangeAmount = change;
        runner(dialog);
    };
}
