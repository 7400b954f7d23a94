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

// The code a line of the item entered as typedCode shows: the item code when the till
// shows item codes, else what was typed, as the item master spells it.
QString ShownLineCode(const CTillContext& till, const CSaleItem& item, const QString& typedCode);

// The line of the item entered as typedCode (its code as ShownLineCode gives it), with
// the quantity typed and the price found for it.
CPosBillLine NewSaleLine(const CTillContext& till, const CSaleItem& item, const QString& typedCode,
                         const CBillNumber& quantity, const CSalePrice& price);
