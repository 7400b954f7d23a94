#include "pos/screens/amount_fields.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

int AmountDecimals() { return App().companyConfig.AmountPoint; }

double FieldAmount(const CKMergeEdit* field) { return AmountFromText(field->GetData(), AmountDecimals(), false); }

QString AmountText(double amount) { return FormatAmount(amount, AmountDecimals()); }
