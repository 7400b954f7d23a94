// A replay from a day posts the late movements and walks again those after them that it
// had posted before: a late bill moves the item's running figures (quantity, amount,
// average) for every movement after it, but most of those movements keep their value. A
// sale's cost is its quantity at the average; an average that a late sale of the same
// average leaves where it stood gives each later sale the cost it had. A movement whose
// value comes out as it was posted moves every balance row (warehouse, period,
// warehouse-period, unit) by what it moved before, and its line holds that cost already:
// posting it again would write nothing but its record's running figures. So it is only
// walked: the figures move on in memory with the posting's own rounding, its record is
// written anew with them, and what it moved goes back, summed per balance row, to the
// balances the replay took it from (stock_rewind.cpp). The figures come out bit for bit as
// posting it would leave them.
//
// A movement is posted instead when anything of it cannot be shown to move the same: it
// was not posted before (a late bill), its digest was recorded twice, its value or stock
// quantity differs from its record (a late sale moved the average by a rounding step, a
// receipt at another price came after it, a unit's rate changed), its line's stored cost is
// not the value, it lies in another balance period than the day's (whose rows the replay
// makes again), it comes in at the average (an issue return, a transfer in), or its item
// keeps lots (their record is by day). A return comes in at its sale line's cost as the
// unit holds it: walked when that gives the value it was posted with.

#include "framework/core/lookup_helpers.h"
#include "platform/core/typed_number.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/movement_kinds.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_replay_mark.h"

bool CStockJob::walkPosted(UnitItem& item, const CZRowset& movement, const Rewind& rewind,
                           QHash<QString, stockjob::CPostedMove>& walked)
{
    if (rewind.postedBefore.isEmpty() || ProgressList || keepsLots(item) || !item.postable)
        return false;
    const QByteArray digest = stockjob::MovementDigest(movement);
    const auto before = rewind.postedBefore.constFind(digest);
    if (before == rewind.postedBefore.cend())
        return false;
    const int myType = movement.GetFieldValueInt(QStringLiteral("MyType"));
    const stockjob::MovementKind& kind = stockjob::MovementKindOf(myType);
    const bool valuedAtCost = kind.costTable != nullptr;
    if (valuedAtCost && kind.direction > 0 && myType != MyTypeCreditNote)
        return false;
    const QDate day = movement.dateValue(QStringLiteral("DocDate"));
    const int period = BalancePeriodOf(day);
    if (period != rewind.period || period != before->period)
        return false;

    const auto text = [&movement](const char* column) {
        return movement.value(QLatin1String(column)).toString().trimmed();
    };
    const QString itemCode = text("ItemCode");
    const QString unitCode = text("UnitCode");
    const double quantity = movement.value(QStringLiteral("MyQty")).toDouble();
    const double amount = movement.value(QStringLiteral("MyAmount")).toDouble();
    double stockRate = 1;
    double lineRate = 1;
    if (item.unitType == 1) {
        CZRowset rates(&m_db);
        stockRate = packingRate(&rates, itemCode, item.stockUnit);
        lineRate = packingRate(&rates, itemCode, unitCode);
    }
    const double stockQty = stockQtyOf(lineRate, quantity, stockRate);
    double value = valuedAtCost ? costAt(item.averageCost, stockRate, lineRate, quantity) : amount;
    if (myType == MyTypeCreditNote && !returnedCost(movement, itemCode, quantity, &value))
        return false;
    if (stockQty != before->stockQty || value != before->amount)
        return false;
    if (valuedAtCost) {
        const QVariant stored = movement.value(QStringLiteral("LineCost"));
        if (stored.isNull() || stored.toDouble() != value)
            return false;
    }
    const stockjob::CItemFigures after =
        figuresAfter({item.stockQty, item.averageCost, item.amount}, stockQty, value, kind.direction);
    for (const double figure : {quantity, amount, value, stockQty, after.stockQty, after.amount})
        if (!FitsAmountColumns(figure))
            return false;

    item.stockQty = after.stockQty;
    item.averageCost = after.averageCost;
    item.amount = after.amount;
    item.changed = true;
    const QString whCode = text("WHCode");
    const QString shelfCode = text("ShelfCode");
    m_moves.Add({itemCode, day, period, myType, whCode, shelfCode, unitCode, quantity, stockQty, value,
                 after.stockQty, after.averageCost, after.amount, digest});
    const QString row = QStringList{QString::number(myType), whCode.toUpper(), shelfCode.toUpper(), unitCode.toUpper()}
                            .join(QLatin1Char('\x1f'));
    stockjob::CPostedMove& sum = walked[row];
    if (sum.itemCode.isEmpty())
        sum = {itemCode, day, period, myType, whCode, shelfCode, unitCode};
    sum.qty += quantity;
    sum.stockQty += stockQty;
    sum.amount += value;
    ++m_movementsWalked;
    // Counted as posted again when the replay's bound was worked out: it was not posted.
    if (m_movementsPerUnit >= 0)
        --m_replayedInUnit;
    return true;
}
