#pragma once
// Copies the rows of one company database into another made from the same schema, such
// as a company built in memory by many small statements into one on a server, which
// answers each statement with a round trip. Every table of the company schema is copied
// as it stands, but for the row numbers the database gives (AUTO columns): the target
// gives them anew, in the same order.

#include <QString>
#include <functional>

#include "platform/db/zoledb.h"

// The schema's tables the copy walks, one step each.
int CompanyCopySteps();

// Writes on the target's open transaction; false, with the table and the reason, when a
// table cannot be read or a row is refused. tableCopied, when given, is called after each
// table.
bool CopyCompanyRows(CZDataSource& from, CZDataSource& to, QString* error,
                     const std::function<void()>& tableCopied = {});
