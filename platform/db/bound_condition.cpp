/*
 * Collects conditions and their values side by side and joins the conditions with AND on request.
 * Values() keeps the order in which the parts were added, so it matches the statement as long as
 * each part brings one value for each of its "?".
 */
#include "platform/db/bound_condition.h"

void CBoundCondition::Add(const QString& part, const QVariantList& values)
{
    m_parts << part;
    m_values << values;
}

bool CBoundCondition::AddRange(const QString& column, const QString& from, const QString& to)
{
    const QString first = from.trimmed();
    const QString last = to.trimmed();
    if (first.isEmpty())
        return false;
    // For the column "code", from " A1 " without a to value gives "code = ?" with "A1"; a to value
    // "B9" gives "code BETWEEN ? AND ?" with both.
    if (last.isEmpty())
        Add(column + QStringLiteral(" = ?"), {first});
    else
        Add(column + QStringLiteral(" BETWEEN ? AND ?"), {first, last});
    return true;
}

bool CBoundCondition::AddRange(const QString& column, const QDate& from, const QDate& to)
{
    if (!from.isValid())
        return false;
    if (!to.isValid())
        Add(column + QStringLiteral(" = ?"), {from});
    else
        Add(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
    return true;
}

QString CBoundCondition::Where() const
{
    return m_parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_parts.join(QStringLiteral(" AND "));
}

QString CBoundCondition::And() const
{
    return m_parts.isEmpty() ? QString() : QStringLiteral(" AND ") + m_parts.join(QStringLiteral(" AND "));
}
