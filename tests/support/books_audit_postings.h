#pragma once
// The rule of the books that crosses the till bills' posted marks and the ledger: every
// bill marked posted stands in exactly one live voucher of its posting, which holds it.
// A bill of a till that keeps abbreviated invoices (PosStatus 1 or 2) is in its day's
// voucher of its till (the till's number and the date's six digits, "POS"); a bill of a
// full-tax-invoice till (PosStatus 3) in the voucher under its own number ("POSCS"). The
// voucher holds its bills when its line of their VAT (the format's condition 2) carries
// the VAT of exactly the live bills marked: a bill marked but left out of the voucher,
// or put in but not marked, shows there.

#include <QStringList>
#include <vector>

#include "support/books_audit.h"

class CZDataSource;

namespace testsupport {

// amountTolerance is half a unit of the company's amount decimals; each break appended.
void AuditPostedBills(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks);
QStringList PostedBillRules();

}  // namespace testsupport
