#pragma once
// The large company's bills sold by several cashiers: each till's bills go to a cashier
// of its own (K01 at L1, K02 at L2, ...), headers and lines alike, as the hourly sales
// reports group them.

#include <QString>

#include "platform/db/zoledb.h"

// False, with the reason, when the bills cannot be changed; then nothing is.
bool SpreadLargeCompanyCashiers(CZDataSource& company, QString* error = nullptr);
