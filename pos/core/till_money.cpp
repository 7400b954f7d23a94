/*
 * Answers from the database, on each call, whether a shift's money is handed in and whether its
 * cash has reached the limit. The hand-in test reads the shift row first, then lets a stored
 * cash-in settle the matter; the limit check only shows a message and reports nothing back.
 */
#include "pos/core/till_money.h"

#include <cmath>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"
#include "pos/core/shift_state.h"

bool IsTillMoneyHandedIn(CZDataSource& db, const QString& workNo, int amountDecimals)
{
    if (workNo.isEmpty())
        return true;
    bool handedIn = false;
    CZRowset shift(&db);
    if (shift.Open(QStringLiteral("SELECT CashInTill, COUPONINTILL, CEDITINTILL, CREDITSERINTILL FROM TRMCashierShift"
                                  " WHERE DocNo = ?"),
                   {workNo}) &&
        !shift.IsEOF()) {
        // A row counts as handed in until one of the four amounts is above 0; a failed query
        // leaves false.
        handedIn = true;
        for (int column = 1; column <= 4; ++column)
            if (shift.GetFieldValueDouble(column, amountDecimals) > 0)
                handedIn = false;
    }
    CZRowset cashIn(&db);
    // A cash-in outweighs the row, even one that still shows money.
    if (cashIn.Open(QStringLiteral("SELECT DocNo FROM TRMCashierInc WHERE WorkNo = ?"), {workNo}) && !cashIn.IsEOF())
        handedIn = true;
    return handedIn;
}

bool IsTillMoneyHandedIn()
{
    return IsTillMoneyHandedIn(App().MainDataSource, TillOpenShift(App().MainDataSource).docNo,
                               App().companyConfig.AmountPoint);
}

double TillCashLimit()
{
    const QString text =
        XGetRegistryKey(QStringLiteral("CashInTillLimit"), QString::fromLatin1(kRegSettingsKey)).trimmed();
    const double limit = AmountFromText(text, App().companyConfig.AmountPoint, true);
    // An amount that is not finite becomes 0, which CheckTillLimit takes as no limit.
    return std::isfinite(limit) ? limit : 0;
}

void CheckTillLimit(const QString& workNo)
{
    const int decimals = App().companyConfig.AmountPoint;
    const double limit = TillCashLimit();
    if (AmountsEqual(limit, 0, decimals) || workNo.isEmpty())
        return;
    CZRowset shift(&App().MainDataSource);
    if (!shift.Open(QStringLiteral("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?"), {workNo}) ||
        shift.IsEOF())
        return;
    // Reaching the limit is enough: with 5000, cash of 5000 warns and 4999 does not.
    if (shift.GetFieldValueDouble(1, decimals) >= limit)
        ShowMessage(AppText("MESS_CASHINTILL_LENG"));
}
