#pragma once
// A bill to take goods back from on a company GenerateLargeCompany made: lines of the
// company's first items, each sold 3 at 10, returnable in full, to member M000000.

#include <QString>

#include "platform/db/zoledb.h"

// False, with the reason, when a row is refused; the database is then left as it was.
bool AddLargeGoodsReturnBill(CZDataSource& company, const QString& billNo, int lines, QString* error = nullptr);
