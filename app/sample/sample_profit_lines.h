#pragma once
// What the profit and sales-analysis reports group the sample's sale lines by besides
// their items: the lines of the sample's last day carry the shop's project, a sale area
// (in town for odd line numbers, out of town for even ones) and the home currency. No
// amount changes, so every figure of the sample stays as the till made it.

#include <QString>

#include "platform/db/zoledb.h"

// Writes on the data source's open transaction, after the sample bills and returns; false,
// with the reason, when there are no bills or a row is refused.
bool WriteSampleProfitLines(CZDataSource& source, QString* error);
