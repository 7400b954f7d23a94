/*
 * Joins two texts into the hint, one chosen by the entry mode, the other by whether PromotionType
 * is 1.
 */
#include "pos/core/entry_hint.h"

#include "framework/core/app_context.h"
#include "pos/core/pos_sale.h"

bool TillSellsOneAtATime() { return App().posConfig.PromotionType == 1; }

QString EntryHint(int entryMode)
{
    return AppText(entryMode == CPosSale::kEntryItemCode ? "MESS_POS_01_ITEMCODE" : "MESS_POS_01") +
           AppText(TillSellsOneAtATime() ? "MESS_POS_02_ONE_AT_A_TIME" : "MESS_POS_02");
}
