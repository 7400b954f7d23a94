#pragma once
// A new line of the bill as item entry makes it from the item read, the quantity typed and
// the price the till's rules give; its amount is worked out afterwards (bill_amounts.h).

#include <QDate>
#include <QString>

#include "pos/core/pos_bill.h"
#include "pos/core/price_lookup.h"

struct CSaleItem;
struct CTillContext;

// The price of quantity of the item for the bill's customer on the work date, from the
// source the till's PromoBarCode names: 0 by item and unit, 1 by barcode; no price for
// any other value.
CSalePrice LookupItemPrice(const CTillContext& till, const CSaleItem& item, double quantity, const QDate& workDate,
                           const QString& customer, const MemberCheck& checkMember);

// The line of the item entered as typedCode (shown as the item code instead when the till
// shows item codes), with the quantity typed and the price found for it.
CPosBillLine NewSaleLine(const CTillContext& till, const CSaleItem& item, const QString& typedCode,
                         const CBillNumber& quantity, const CSalePrice& price);
