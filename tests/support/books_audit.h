#pragma once
// The whole company's books checked against each other: stock against its movements,
// warehouses and lots; sale lines against their returns; bills against their lines, money
// rows and VAT row; vouchers against themselves; closed shifts against their bills; goods
// returns against their VAT rows; and no number in any table beyond what a column holds.
// Each rule is one statement over the whole company, so the audit can run after every
// step of a long scenario.
//
// Figures the stock job keeps (stock, warehouses, lots, returnable quantities) are checked
// only for items with no request waiting in its queue: until it has run they lag by design.

#include <QString>
#include <QStringList>
#include <vector>

class CZDataSource;

namespace testsupport {

// One broken rule: its id (one of BooksAuditRules) and a line naming the document, the
// item and the two figures that disagree.
struct BooksBreak {
    QString rule;
    QString line;
};

// Every broken rule of the company's books; empty when they agree. A rule whose statement
// fails is reported as broken, with the database's message. The statements stay prepared
// on db: a scenario that audits after every step gives the audit a connection of its own,
// where the work's statements do not push them out to be planned anew.
std::vector<BooksBreak> AuditBooks(CZDataSource& db);

// The ids of every rule the audit checks, in the order it checks them.
QStringList BooksAuditRules();

// The lines of the breaks, one per line, for a failure message.
QString BooksBreakLines(const std::vector<BooksBreak>& breaks);

}  // namespace testsupport
