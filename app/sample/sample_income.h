#pragma once
// What the back office reads of the tills' returns and takings: goods returns taken at
// the tills with several lines each (one line cancelled, one return cancelled whole), each
// linked to its bill and the bill's balance following it, and
// a cash-in of the takings for every closed shift, as the cash-in form saves it.

#include <QString>

#include "platform/db/zoledb.h"

// Writes them into the company, after every other sample row, in one transaction; false,
// with the reason, when the bills or shifts are missing or a row is refused.
bool WriteSampleIncome(CZDataSource& company, QString* error);
