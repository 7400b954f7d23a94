#pragma once
// The rules of the books that cross the output-tax register, the members' counters and the
// vouchers' documents: each live till sale in exactly one live VAT row, with its exempt and
// zero-rated sales as charged; a posted day's row equal to the bills it stands for; members'
// counters equal to what their live bills earned less what returns and redemptions took;
// no live voucher without the document it was made from.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/books_audit.h"

class CZDataSource;

namespace testsupport {

// A rule of one statement: one row per break, the document, the item (or account), then for
// each pair of labels the figure found and the figure it should equal.
struct BooksAuditRule {
    const char* id;
    QString sql;
    QList<QPair<const char*, const char*>> figures;
};

// The statement rules; amountTolerance is half a unit of the company's amount decimals.
std::vector<BooksAuditRule> TaxAndCounterRules(const QString& amountTolerance);

// The rules that need more than one statement, each break appended; and their ids.
void AuditDayTaxAndVoucherDocuments(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks);
QStringList DayTaxAndVoucherDocumentRules();

}  // namespace testsupport
