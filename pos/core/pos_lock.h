#pragma once
// The supervisor approval of the till (the POS lock): a salesperson allowed to change
// prices (KXSale.CHANGEPRICE 1) types the price-change password. The dialog
// (pos/screens/dlg_pos_lock.h) reads the fields; the checks are here.

#include <QString>

// What the till asks a supervisor to approve.
enum class TillApproval {
    PriceChange,       // a price typed over the item's
    LeaveChangedBill,  // leaving a bill changed other than by typing items
    Reprint,           // printing a stored bill's receipt again
};

// The text key that says, in the dialog, what is being approved.
QString PosLockPurposeKey(TillApproval what);

// The cashier of the till's open shift (TillOpenShift) when the cashier may change
// prices; empty otherwise, so the dialog presets nobody.
QString PosLockPresetUser();

// Checks the price-change password of the salesperson. True with the approver's code as
// KXSale stores it; false after the refusal was shown (no code: MSG_POS_LOCK_NO_USER; a
// wrong password or no right to change prices: MSG_WORNG_PRICEPASSWORD).
bool CheckPosLockApproval(const QString& userCode, const QString& password, QString* approver);
