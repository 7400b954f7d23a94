#pragma once
// Whether the sale warehouse holds enough of an item for a sale line. Item entry asks it
// when the till checks stock (CHECKSTOCK 0) and the item is kept in stock (stocktype not 1).

#include <QString>
#include <QStringList>

// quantity is in the unit of the line: what the bill will hold of the item with the new
// entry. An item sold in packings (UnitType 1) is converted to stock units. With the
// till's checkstocklevel 1 only the stock of the line's shelf counts, and a line without
// a shelf is refused; a shelf not registered for the item in the warehouse is refused at
// either level. Both refusals show their own message first. A shortage that rounds to
// nothing (one decimal fewer than quantities have) still passes. Changes no data.
bool CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf, const QString& unitCode,
                       double quantity);

// The format with each "%s" replaced by the next of the values, in one pass: a value
// holding "%s", "%" or a quote is written as it stands and never read as a placeholder.
// Placeholders beyond the values become empty; other "%" sequences stay.
QString FillTextPlaceholders(const QString& format, const QStringList& values);
