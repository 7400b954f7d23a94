/*
 * Turns the user's filters into a query over active items and keeps the open result for reading
 * row by row. LoadConfig must succeed first, since its configuration supplies the columns and the
 * standing filter that Search builds on. FoundText and FoundRowOrder move the cursor of that one
 * kept result. OpenChosen stands apart: it uses no state of the search and reads the items anew by
 * their row orders.
 */
#include "masters/setup/core/item_search.h"

#include <cmath>

#include "framework/core/app_context.h"

namespace {

// The columns of KXItem a search narrows by text, with the filter that gives each value.
struct TextFilter {
    const char* column;
    QString CItemSearchFilters::*value;
};

// Search walks this table, so a further text filter needs only a member and a row here. The column
// names go into the SQL text and must stay constants; the values are bound.
const TextFilter kTextFilters[] = {
    {"GroupCode", &CItemSearchFilters::GroupCode},   {"TypeCode", &CItemSearchFilters::TypeCode},
    {"FormatCode", &CItemSearchFilters::FormatCode}, {"CategoryCode", &CItemSearchFilters::CategoryCode},
    {"BrandCode", &CItemSearchFilters::BrandCode},   {"ColorCode", &CItemSearchFilters::ColorCode},
    {"MyClass", &CItemSearchFilters::MyClass},       {"MyGrade", &CItemSearchFilters::MyGrade},
    {"MySize", &CItemSearchFilters::MySize},
};

}  // namespace

bool CItemSearch::LoadConfig(const QString& transKey, QString* why)
{
    const QString key = transKey.trimmed();
    if (key.isEmpty()) {
        if (why)
            *why = QStringLiteral("no list configuration named");
        return false;
    }
    CZRowset rows(&App().MainDataSource);
    return LoadListConfig(rows, key, m_config, why);
}

int CItemSearch::Search(const CItemSearchFilters& filters)
{
    // Dropped before anything can fail, so after an early return FoundCount answers 0 instead of
    // the previous search's count.
    m_found.reset();
    QStringList conditions{QStringLiteral("KXITEM.ActiveStatus = 1")};
    QVariantList values;
    for (const TextFilter& filter : kTextFilters) {
        const QString value = (filters.*filter.value).trimmed();
        if (value.isEmpty())
            continue;
        conditions << QStringLiteral("KXITEM.%1 = ?").arg(QLatin1String(filter.column));
        values << value;
    }
    if (const QString weight = filters.Weight.trimmed(); !weight.isEmpty()) {
        bool number = false;
        const double value = weight.toDouble(&number);
        if (!number || !std::isfinite(value))
            return 0;
        conditions << QStringLiteral("KXITEM.Weight = ?");
        values << value;
    }

    // Row order, not the configuration's order: the list then shows the items in the order
    // in which the chosen ones come back, on either engine.
    ListConfig inRowOrder = m_config;
    inRowOrder.sortBy = m_config.mainTable + QStringLiteral(".RowOrder");
    QString sql;
    if (!BuildListQuery(inRowOrder, conditions, sql))
        return 0;
    auto found = std::make_unique<CZRowset>(&App().MainDataSource);
    if (!found->Open(sql, values, 1))
        return 0;
    // columnIndex counts from 0 and GetFieldValue from 1.
    m_rowOrderNumber = found->columnIndex(QStringLiteral("RowOrder")) + 1;
    m_found = std::move(found);
    return FoundCount();
}

int CItemSearch::FoundCount() const { return m_found ? m_found->GetRecordCount() : 0; }

QString CItemSearch::FoundText(int row, int column) const
{
    // The configured columns come first in the result, in their order.
    if (!m_found || column < 0 || column >= m_config.columns.size())
        return {};
    // The bound above keeps callers from reading the columns that follow the configured ones, such
    // as RowOrder.
    return m_found->MoveTo(row) ? m_found->GetFieldValue(column + 1).trimmed() : QString();
}

QString CItemSearch::FoundRowOrder(int row) const
{
    return m_found && m_found->MoveTo(row) ? m_found->GetFieldValue(m_rowOrderNumber).trimmed() : QString();
}

bool CItemSearch::OpenChosen(CZRowset& rowset, const QStringList& rowOrders)
{
    rowset.Close();
    QStringList marks;
    QVariantList values;
    for (const QString& rowOrder : rowOrders) {
        bool number = false;
        // "1,234" is read as 1234. The copy is needed because remove changes the string it is
        // called on.
        const qlonglong value = QString(rowOrder).remove(QLatin1Char(',')).trimmed().toLongLong(&number);
        if (!number)
            continue;
        marks << QStringLiteral("?");
        values << value;
    }
    // An empty list would produce "IN ()", which is not valid SQL.
    if (values.isEmpty())
        return false;
    // Three row orders give "IN (?,?,?)", one mark for each bound value. ActiveStatus is not
    // tested again here.
    const QString sql =
        QStringLiteral("SELECT * FROM KXITEM WHERE RowOrder IN (%1) ORDER BY RowOrder").arg(marks.join(u','));
    if (rowset.Open(sql, values, 1) && !rowset.IsEOF())
        return true;
    rowset.Close();
    return false;
}
