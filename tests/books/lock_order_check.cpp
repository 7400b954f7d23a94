/*
 * Checks the SQL a connection runs against a fixed order of row locks. The observer set in the
 * constructor hands statements to See, which forgets its per-transaction state at BEGIN, COMMIT or
 * ROLLBACK and otherwise asks lockedTable for the table and kindOfTable for its rank. That rank is
 * judged against the kinds already held and the highest so far. Breaks outlive the transaction and
 * gather until TakeBreaks empties them.
 */
#include "lock_order_check.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/db/zoledb.h"

namespace books {

namespace {

// The kinds in their order; a row that hangs off an owner has its owner's kind negated.
enum LockKind { kSale = 1, kReturn = 2, kRequest = 3, kItem = 4, kCustomer = 5 };

const QHash<QString, int>& kindOfTable()
{
    // Keys must be upper case, since See upper-cases a statement before its table is looked up; a
    // table not listed here is not checked.
    static const QHash<QString, int> kinds = {
        {"KXARINVOICE", kSale},        {"KXARINVOICESUB", -kSale},
        {"KXCREDITNOTE", kReturn},     {"KXCREDITNOTESUB", -kReturn},
        {"KXINVCREDITNOTE", -kReturn}, {"PROCESSDOC", -kReturn},
        {"PROCESSSTOCK", kRequest},    {"KXITEM", kItem},
        {"KXSTKPERIODBAL", -kItem},    {"KXSTKWHPERIODBAL", -kItem},
        {"KXSTKWAREHOUSE", -kItem},    {"KXLOTMASTER", -kItem},
        {"KXLOTOUT", -kItem},          {"KXSTKPACKING", -kItem},
        {"KXAR", kCustomer},
    };
    return kinds;
}

// The table a statement locks or writes rows of; empty for reads, claims and new rows.
QString lockedTable(const QString& statement)
{
    static const QRegularExpression update(QStringLiteral("^UPDATE\\s+(\\w+)"));
    static const QRegularExpression remove(QStringLiteral("^DELETE\\s+FROM\\s+(\\w+)"));
    static const QRegularExpression selectFrom(QStringLiteral("\\bFROM\\s+(\\w+)"));
    if (auto match = update.match(statement); match.hasMatch())
        return match.captured(1);
    if (auto match = remove.match(statement); match.hasMatch())
        return match.captured(1);
    if (statement.startsWith(QLatin1String("SELECT")) && statement.contains(QLatin1String(" FOR UPDATE")) &&
        !statement.contains(QLatin1String("SKIP LOCKED")))
        if (auto match = selectFrom.match(statement); match.hasMatch())
            return match.captured(1);
    return {};
}

}  // namespace

LockOrderCheck::LockOrderCheck(CZDataSource& db) : m_db(db)
{
    m_db.SetStatementObserver([this](const QString& sql) { See(sql); });
}

// The observer captures this, so it must be cleared before the object goes; db must therefore
// outlive the check.
LockOrderCheck::~LockOrderCheck() { m_db.SetStatementObserver({}); }

QStringList LockOrderCheck::TakeBreaks()
{
    QStringList breaks;
    breaks.swap(m_breaks);
    return breaks;
}

void LockOrderCheck::See(const QString& sql)
{
    // One spacing and case lets the anchored patterns and literal comparisons match; break
    // messages still quote the original sql.
    const QString statement = sql.simplified().toUpper();
    if (statement.startsWith(QLatin1String("BEGIN")) || statement == QLatin1String("COMMIT") ||
        statement == QLatin1String("ROLLBACK")) {
        m_inTransaction = statement.startsWith(QLatin1String("BEGIN"));
        m_highest = 0;
        m_held.clear();
        m_trail.clear();
        return;
    }
    const QString table = lockedTable(statement);
    if (!m_inTransaction || table.isEmpty() || !kindOfTable().contains(table))
        return;
    const int kind = kindOfTable().value(table);
    const QString before = m_trail.join(QStringLiteral(", "));
    // A document's own lot rows, named by its number, hang off the document.
    if (kind == -kItem && statement.contains(QLatin1String("DOCNO ="))) {
        // Either a sale or a return satisfies this, as the statement alone does not tell which
        // document the number names.
        if (!m_held.contains(kSale) && !m_held.contains(kReturn))
            m_breaks << QStringLiteral("%1 written without its document held, after [%2]: %3").arg(table, before, sql);
    } else if (kind < 0 && !m_held.contains(-kind))
        m_breaks << QStringLiteral("%1 written without its owner held, after [%2]: %3").arg(table, before, sql);
    // With KXITEM locked first, m_highest is 4, so a first lock on KXARINVOICE (1) is a break;
    // locking KXITEM again is not.
    if (kind > 0 && !m_held.contains(kind) && kind < m_highest)
        m_breaks << QStringLiteral("%1 locked after a later kind, after [%2]: %3").arg(table, before, sql);
    if (kind > 0) {
        m_held.insert(kind);
        m_highest = qMax(m_highest, kind);
    }
    // Only consecutive repeats collapse: tables A, A, B, A leave the trail A, B, A.
    if (m_trail.isEmpty() || m_trail.last() != table)
        m_trail << table;
}

}  // namespace books
