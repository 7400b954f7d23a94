#pragma once
// A new line of the bill as item entry makes it from the item read, the quantity typed and
// the price the till's rules give; its amount is worked out afterwards (bill_amounts.h).
// And what every way of putting an item on the bill shares (the command line, the lists,
// the search and the grid): the decimals a summed quantity and a new price are written
// with, the line an entry joins and what the bill already holds of an item.

#include <QDate>
#include <QString>

#include "masters/prices/core/sale_price.h"
#include "pos/core/pos_bill.h"

struct CSaleItem;
struct CTillContext;

// The lowest line of the same code and unit that a new entry joins; -1 when none.
int LineToJoin(const CPosBill& bill, const QString& code, const QString& unitCode);

// What the bill holds of the item in its unit, the line at skipRow left out (for the
// stock check of a changed line).
double QuantityOnBill(const CPosBill& bill, const QString& itemCode, const QString& unitCode, int skipRow = -1);

// The price query of quantity of the item for the bill's customer on the work date, at
// the till's price level.
CSalePriceQuery ItemPriceQuery(const CTillContext& till, const CSaleItem& item, double quantity, const QDate& workDate,
                               const QString& customer);
// Where the till reads its prices.
CPriceBook TillPriceBook(const CTillContext& till);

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
