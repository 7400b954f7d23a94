#include "pos/core/pos_lock.h"

#include "framework/core/app_context.h"
#include "masters/core/sale_password.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "pos/core/shift_state.h"

namespace {

// The code of a salesperson who may change prices, as stored; empty when there is none.
QString priceChanger(const QString& code)
{
    CZRowset row(&App().MainDataSource);
    if (!row.Open(QStringLiteral("SELECT Code FROM KXSale WHERE Code = ? AND CHANGEPRICE = 1"), {code}) || row.IsEOF())
        return {};
    return row.GetFieldValue(QStringLiteral("Code"));
}

}  // namespace

QString PosLockPurposeKey(TillApproval what)
{
    switch (what) {
    case TillApproval::PriceChange:
        return QStringLiteral("POS_LOCK_FOR_PRICE");
    case TillApproval::LeaveChangedBill:
        return QStringLiteral("POS_LOCK_FOR_LEAVING_BILL");
    case TillApproval::Reprint:
        break;
    }
    return QStringLiteral("POS_LOCK_FOR_REPRINT");
}

QString PosLockPresetUser()
{
    const QString cashier = TillOpenShift(App().MainDataSource).cashierCode.trimmed();
    return cashier.isEmpty() ? QString() : priceChanger(cashier);
}

bool CheckPosLockApproval(const QString& userCode, const QString& password, QString* approver)
{
    if (XIsStringEmpty(userCode)) {
        ShowMessage(AppText("MSG_POS_LOCK_NO_USER"));
        return false;
    }
    CSalePassword check;
    check.SaleCode = userCode;
    check.Password = password;
    if (!check.CheckPricePassword())
        return false;
    // The line records the approver as KXSale spells the code, whatever case was typed.
    *approver = priceChanger(check.SaleCode);
    return true;
}
