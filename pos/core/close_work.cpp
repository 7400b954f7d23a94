/*
 * Puts the handed-in money check before the close-shift dialog and the machine lock record after
 * it.
 */
#include "pos/core/close_work.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "pos/core/shift_state.h"
#include "pos/core/till_money.h"

bool MayCloseShift()
{
    if (IsTillMoneyHandedIn())
        return true;
    ShowMessage(AppText("SENDMONEY"));
    return false;
}

bool CloseWorkOnScreenClose(const std::function<bool()>& runCloseDialog)
{
    const bool closeShift = AskYesNo(AppText("MESS_CLOSE_WORK"));
    if (closeShift && !IsTillMoneyHandedIn()) {
        ShowMessage(AppText("SENDMONEY_2"));
        return true;
    }
    // The && keeps the dialog from running after No; Yes with money outstanding has already
    // returned, so no lock is recorded then.
    const bool closed = closeShift && runCloseDialog();
    if (!RecordMachineLocked())
        ShowMessage(AppText("MSG_TILL_STATE_NOT_SAVED"));
    return !closeShift || closed;
}
