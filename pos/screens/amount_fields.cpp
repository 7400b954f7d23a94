/*
 * Reads the decimals from the configuration at each call, so nothing here holds an outdated
 * setting.
 */
#include "pos/screens/amount_fields.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"

int AmountDecimals() { return App().companyConfig.AmountPoint; }

QString AmountText(double amount) { return FormatAmount(amount, AmountDecimals()); }
