/*
 * Lets the cashier pick a held bill from a list and recalls it on the till session.
 */
#include "pos/screens/held_bill_list.h"

#include "framework/core/app_context.h"
#include "platform/ui/browse_list.h"
#include "pos/core/held_bill_operations.h"
#include "pos/core/till_session.h"
#include "pos/core/till_view.h"

void InstallHeldBillList(CTillSession& session, CTillView& view)
{
    // Both are captured by reference, so session and view must outlive the installed operation.
    session.Operations().ShowHeldBills = [&session, &view] { ShowHeldBills(session, view); };
}

void ShowHeldBills(CTillSession& session, CTillView& view)
{
    QString chosen;
    {
        CZRowset rows(&App().MainDataSource);
        CExZList list;
        if (list.Browse2(&rows, QStringLiteral("TransHoldBillConfig"), QString()))
            chosen = rows.GetFieldValue(QStringLiteral("DocNo")).trimmed();
    }
    // Empty after a cancelled list or a blank DocNo; the open bill is then left alone.
    if (!chosen.isEmpty())
        RecallHeldBill(session, chosen);
    view.ResetCommandLine();
}
