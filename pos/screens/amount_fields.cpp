#include "pos/screens/amount_fields.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/typed_number.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

int AmountDecimals() { return App().companyConfig.AmountPoint; }

double FieldAmount(const CKMergeEdit* field) { return ReadTypedNumber(field->GetData()).value; }

bool CheckTypedAmount(CKMergeEdit* field)
{
    const QString text = field->GetData();
    const TypedNumber number = ReadTypedNumber(text);
    if (number.ok() || number.status == TypedNumber::Empty)
        return true;
    ShowMessage(TypedNumberMessage(text, number));
    field->setFocus();
    return false;
}

QString AmountText(double amount) { return FormatAmount(amount, AmountDecimals()); }
