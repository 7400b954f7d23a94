#pragma once
// Turns one till of a company that GenerateLargeCompany made into a till that issues full
// tax invoices: its bills and lines take PosStatus 3. Every line gets the cost the stock
// processor would write, the tills their TRmMachine rows, and the company the ledger
// formats "POSCS" and "POS" (cash, cost, sales, VAT, stock) on the book "SJ".

#include <QString>

#include "platform/db/zoledb.h"

// False, with the reason, when a statement is refused; one transaction, all or nothing.
bool AddLargeFullTaxTill(CZDataSource& company, const QString& machine, int tills, const QString& tillPrefix,
                         QString* error = nullptr);
