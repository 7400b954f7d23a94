/*
 * Changes a shift's till cash with a single conditional UPDATE, so the database does the adding
 * and concurrent changes are not lost. When no row is updated, a second read finds out which
 * condition failed. The other two functions work out a bill's cash and the room left.
 */
#include "pos/core/shift_cash.h"

#include <algorithm>
#include <cmath>

#include "platform/db/amount_columns.h"
#include "platform/db/zoledb.h"

ShiftCashMove MoveShiftCashInTill(CZDataSource& db, const QString& workNo, double amount, bool openOnly)
{
    QString sql =
        QStringLiteral("UPDATE TRMCashierShift SET CashInTill = COALESCE(CashInTill, 0) + ? WHERE DocNo = ? AND ") +
        zoledb::FitsAmountColumnSql(QStringLiteral("COALESCE(CashInTill, 0) + ?"), zoledb::kKeptSumLimit);
    if (openOnly)
        sql += QStringLiteral(" AND ShiftStatus = 0");
    // The amount is bound twice, around the shift number: first for the new sum, last for the
    // limit test on that same sum.
    const int updated = db.Execute(sql, {amount, workNo, amount});
    if (updated < 0)
        return ShiftCashMove::Failed;
    if (updated > 0)
        return ShiftCashMove::Moved;
    // Nothing written: why, read only on this rare road.
    CZRowset shift(&db);
    if (!shift.Open(QStringLiteral("SELECT ShiftStatus FROM TRMCashierShift WHERE DocNo = ?"), {workNo}))
        return ShiftCashMove::Failed;
    if (shift.IsEOF())
        return ShiftCashMove::NoShift;
    if (openOnly && shift.GetFieldValueInt(1) != 0)
        return ShiftCashMove::Closed;
    // The row exists and its status does not stand in the way, so the limit test is what remains.
    return ShiftCashMove::TooLarge;
}

double CashKept(double cash, double otherPayments, double amountDue)
{
    // Cash 500 and card 200 on a bill of 650 give 50 change, so 450 stays. The change is capped at
    // the cash received: a card payment of 700 with no cash keeps 0, not -50.
    return cash - std::clamp(cash + otherPayments - amountDue, 0.0, std::max(cash, 0.0));
}

double ShiftCashRoom(CZDataSource& db, const QString& workNo, int decimals)
{
    CZRowset shift(&db);
    double inTill = 0;
    if (shift.Open(QStringLiteral("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?"), {workNo}) &&
        !shift.IsEOF())
        inTill = shift.GetFieldValueDouble(1, zoledb::kAmountScale);
    // One unit of the decimals below the limit: the limit itself does not fit.
    return zoledb::kKeptSumLimit - std::pow(10.0, -decimals) - inTill;
}
