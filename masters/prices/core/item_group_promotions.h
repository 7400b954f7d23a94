#pragma once
// Promotions over a range of item groups (TRMItemPromotion), one row per promotion code:
// a date range, a quantity and an amount to reach, a discount or a promotion price, two
// gift items with a free quantity, two exchange items with their discount, and two
// choices of kind. The form hands over its fields as typed; this reads and writes a row.

#include <QDate>
#include <QString>

class CZDataSource;
class CZRowset;

struct CItemGroupPromotion {
    QString GroupCode;
    QString GroupName;
    QString StartItemGroup;
    QString StopItemGroup;
    QDate StartDate;  // invalid: none
    QDate StopDate;
    QString QtyChk;  // numbers as typed (thousands commas allowed)
    QString AmountChk;
    QString PromotionDiscount;
    QString PromotionPrice;
    QString PromotionItem;
    QString PromotionItem2;
    QString PromotionQty;
    QString ExchangeItem;
    QString ExchangeItem2;
    QString ExchangeDiscount;
    int PromotionFor = 0;   // 0 by quantity, 1 by value
    int PromotionType = 0;  // 0 or 1, the second choice of kind
};

// The promotion the rowset stands on, numbers at the decimals.
CItemGroupPromotion ReadItemGroupPromotion(const CZRowset& row, int decimals);

// Inserts the promotion (storedCode empty) or updates the stored row of storedCode, inside
// the caller's transaction. False when nothing was written.
bool SaveItemGroupPromotion(CZDataSource& source, const CItemGroupPromotion& promotion, const QString& storedCode);
// Deletes the stored row of the code; false when the delete failed or found no row.
bool DeleteItemGroupPromotion(CZDataSource& source, const QString& storedCode);
