#pragma once
// What the back office reads of the tills' returns: goods returns taken at the tills with
// several lines each (one line cancelled, one return cancelled whole), each linked to its
// bill and the bill's balance following it. The takings of each shift are handed in before
// its close (sample_shift.h).

#include <QString>

#include "platform/db/zoledb.h"

// Writes them into the company, after every other sample row, in one transaction; false,
// with the reason, when the bills are missing or a row is refused.
bool WriteSampleIncome(CZDataSource& company, QString* error);
