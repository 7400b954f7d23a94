#include "platform/db/statement_cache.h"

#include <QRegularExpression>

namespace {

// A * standing for columns: after SELECT, DISTINCT, ALL or RETURNING, after a comma, or
// after "name." -- not COUNT(*) or a product. Text that merely looks like one costs only
// a prepare per run, as if the cache were off.
bool hasStarColumns(const QString& sql)
{
    static const QRegularExpression star(QStringLiteral("(?:\\bSELECT|\\bDISTINCT|\\bALL|\\bRETURNING|[,.])\\s*\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
    return sql.contains(QLatin1Char('*')) && star.match(sql).hasMatch();
}

}  // namespace

namespace zoledb {

StatementCache::Statement* StatementCache::find(const QString& sql, const Placeholders& placeholders)
{
    const auto found = m_bySql.constFind(sql);
    if (found == m_bySql.cend() || (*found)->placeholders != placeholders)
        return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return &m_entries.front().statement;
}

void StatementCache::keep(const QString& sql, const Placeholders& placeholders, Statement&& statement)
{
    if (m_capacity <= 0 || placeholders.count > m_valueBound || hasStarColumns(sql))
        return;
    remove(sql);
    m_entries.push_front(Entry{sql, placeholders, std::move(statement)});
    m_bySql.insert(sql, m_entries.begin());
    m_values += placeholders.count;
    trimTo(m_capacity);
}

void StatementCache::remove(const QString& sql)
{
    const auto found = m_bySql.constFind(sql);
    if (found != m_bySql.cend())
        drop(*found);
}

void StatementCache::drop(std::list<Entry>::iterator entry)
{
    m_values -= entry->placeholders.count;
    m_bySql.remove(entry->sql);
    m_entries.erase(entry);
}

void StatementCache::clear()
{
    m_bySql.clear();
    m_entries.clear();
    m_values = 0;
}

void StatementCache::setCapacity(int capacity)
{
    m_capacity = qMax(0, capacity);
    trimTo(m_capacity);
}

void StatementCache::trimTo(int size)
{
    while (int(m_entries.size()) > size || m_values > m_valueBound)
        drop(std::prev(m_entries.end()));
}

}  // namespace zoledb
