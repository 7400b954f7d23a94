#include "pos/screens/cash_entry.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "platform/core/xhelpers.h"

CCashEntry ReadCashEntry(const CCashEntryFields& fields)
{
    const int decimals = App().companyConfig.AmountPoint;
    const auto amountOf = [decimals](const CKMergeEdit* field) {
        return AmountFromText(field->GetData(), decimals, false);
    };
    CCashEntry entry;
    entry.amountDue = amountOf(fields.amountDue);
    entry.received = amountOf(fields.received);
    entry.change = amountOf(fields.change);
    entry.cash = amountOf(fields.cash);
    entry.items = amountOf(fields.items);
    entry.afterDiscount = amountOf(fields.afterDiscount);
    entry.discountWord = fields.discountWord->GetData();
    entry.discountAmount = XRound(entry.items - entry.afterDiscount, decimals);
    return entry;
}
