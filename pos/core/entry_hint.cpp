#include "pos/core/entry_hint.h"

#include "framework/core/app_context.h"
#include "pos/core/pos_sale.h"

QString EntryHint(int entryMode)
{
    return AppText(entryMode == CPosSale::kEntryItemCode ? "MESS_POS_01_ITEMCODE" : "MESS_POS_01") +
           AppText("MESS_POS_02");
}
