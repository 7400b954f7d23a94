/*
 * Moves a cash entry between its value struct and the dialog's fields, and checks the cash against
 * the room left in the shift's till. The recount callback keeps the worked-out fields current
 * during typing; the check and the read-back rely on that, as they take those figures from the
 * fields.
 */
#include "pos/screens/cash_entry.h"

#include <QLineEdit>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/typed_number.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/shift_cash.h"
#include "pos/screens/amount_fields.h"

void RecountWhileCashIsTyped(CKMergeEdit* cash, QObject* receiver, const std::function<void()>& recount)
{
    QObject::connect(cash, &CKMergeEdit::focusLost, receiver, recount);
    // Listens to the line edit inside the field, which must already exist. textEdited fires for
    // typing only, so a recount that sets the text itself does not start another one.
    QObject::connect(cash->findChild<QLineEdit*>(), &QLineEdit::textEdited, receiver, recount);
}

void ShowCashEntry(const CCashEntryFields& fields, const CCashEntry& entry)
{
    fields.items->SetData(entry.items);
    fields.afterDiscount->SetData(entry.afterDiscount);
    fields.amountDue->SetData(entry.amountDue);
    fields.cash->SetData(entry.cash);
    fields.discountWord->SetData(entry.discountWord);
    fields.change->SetData(entry.change);
    fields.received->SetData(entry.received);
}

bool CashFitsShift(const CCashEntryFields& fields, double otherPayments, double room)
{
    const double kept = CashKept(TypedFieldValue(fields.cash), otherPayments, TypedFieldValue(fields.amountDue));
    // Cash that exactly fills the room is accepted: with 800 left, 800 passes and 801 is refused.
    if (kept <= room)
        return true;
    ShowMessage(FieldTooLargeMessage(FieldCaption(fields.cash), fields.cash->GetData(),
                                     FormatAmount(room, App().companyConfig.AmountPoint)));
    fields.cash->setFocus();
    return false;
}

CCashEntry ReadCashEntry(const CCashEntryFields& fields)
{
    const int decimals = App().companyConfig.AmountPoint;
    const auto amountOf = [](const CKMergeEdit* field) { return TypedFieldValue(field); };
    CCashEntry entry;
    entry.amountDue = amountOf(fields.amountDue);
    entry.received = amountOf(fields.received);
    entry.change = amountOf(fields.change);
    entry.cash = amountOf(fields.cash);
    entry.items = amountOf(fields.items);
    entry.afterDiscount = amountOf(fields.afterDiscount);
    entry.discountWord = fields.discountWord->GetData();
    // Items of 1000 and 950 after the discount give 50. Rounding removes the tiny binary remainder
    // that subtracting two doubles can leave.
    entry.discountAmount = XRound(entry.items - entry.afterDiscount, decimals);
    return entry;
}
