#pragma once
// What the books audit's rule files share: a rule as one statement and the labels of its
// figures, and the tolerances the company's decimals give.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <vector>

#include "support/books_audit.h"

class CZRowset;

namespace testsupport {

// A rule's statement gives one row per break: the document, the item (or account), then
// for each pair of labels the figure found and the figure it should equal.
struct AuditRule {
    const char* id;
    QString sql;
    QList<QPair<const char*, const char*>> figures;
};

// A till's day voucher and its day tax row are numbered by the till's number and the
// date's six digits.
inline constexpr int kDayDigits = 6;

// A figure as a break names it.
inline QString AuditFigure(double value) { return QString::number(value, 'f', 4); }

// The decimals the company keeps, which set how close two stored figures must be.
struct Tolerances {
    QString amount;   // half a unit of the amount decimals: stored figures agree exactly
    QString amount1;  // one unit: a figure worked out again may round the other way
    QString qty;
    QString cost;
};

// Opens the statement on rows and hands take each of its rows in turn; false, with a break
// of the rule recorded, when the statement failed.
bool ReadRuleRows(CZDataSource& db, CZRowset& rows, const QString& rule, const QString& sql,
                  const std::function<void()>& take, std::vector<BooksBreak>& breaks);

// What the till sale b (a KXArInvoice row) charged for its goods outside VAT, as
// statement parts (books_audit_tax.cpp): the untaxed part of its bill discount (what the
// taxable goods did not bear), and its exempt and its zero-rated goods each net of their
// share of that part, shared in proportion and rounded by the rule the till shares it by.
QString SaleUntaxedDiscount();
QString SaleExemptCharged();
QString SaleZeroRatedCharged();

// The rules on goods returns against their sales (books_audit_returns.cpp).
std::vector<AuditRule> ReturnRules(const Tolerances& t);

}  // namespace testsupport
