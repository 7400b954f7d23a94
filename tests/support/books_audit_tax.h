#pragma once
// The rules of the books that cross the output-tax register and the vouchers' documents:
// each live till sale in exactly one live VAT row, with its exempt and
// zero-rated sales as charged; a posted day's row equal to the bills it stands for; no
// live voucher without the document it was made from.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/books_audit.h"
#include "support/books_audit_rule.h"

class CZDataSource;

namespace testsupport {

// The statement rules; amountTolerance is half a unit of the company's amount decimals.
std::vector<AuditRule> TaxAndCounterRules(const QString& amountTolerance);

// The rules that need more than one statement, each break appended; and their ids.
void AuditDayTaxAndVoucherDocuments(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks);
QStringList DayTaxAndVoucherDocumentRules();

}  // namespace testsupport
