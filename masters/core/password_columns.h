#pragma once
// The columns that hold the sale and price-change password hashes. No statement typed by
// a user may read them: a hash read out could be guessed at leisure on another machine,
// past the wait the tills put between refusals.

#include <QList>

#include "platform/db/statement_judge.h"

QList<ProtectedColumn> SalePasswordColumns();
