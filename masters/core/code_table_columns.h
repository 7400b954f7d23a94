#pragma once
// The columns that hold the codes of the code-and-name tables (groups, units, warehouses,
// brands, reasons for returns, ...): items, bill and credit-note lines, held bills,
// barcodes, prices, promotions, stock places and the till's configuration. A part of
// CodeOwners().

#include <QList>

#include "masters/core/code_usage.h"

QList<CCodeOwner> CodeTableOwners();
