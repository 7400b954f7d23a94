#include "masters/setup/core/item_search.h"

#include <cmath>

#include "framework/core/app_context.h"

namespace {

// The columns of KXItem a search narrows by text, with the filter that gives each value.
struct TextFilter {
    const char* column;
    QString CItemSearchFilters::*value;
};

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

QList<CItemSearchRow> CItemSearch::Search(const CItemSearchFilters& filters) const
{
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
            return {};
        conditions << QStringLiteral("KXITEM.Weight = ?");
        values << value;
    }

    QString sql;
    if (!BuildListQuery(m_config, conditions, sql))
        return {};
    CZRowset rows(&App().MainDataSource);
    if (!rows.Open(sql, values, 1))
        return {};
    QList<CItemSearchRow> found;
    const int columns = int(m_config.columns.size());
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CItemSearchRow row;
        // The configured columns come first in the result, in their order.
        for (int column = 1; column <= columns; ++column)
            row.values << rows.GetFieldValue(column).trimmed();
        row.rowOrder = rows.GetFieldValue(QStringLiteral("RowOrder")).trimmed();
        found << row;
    }
    return found;
}

bool CItemSearch::OpenChosen(CZRowset& rowset, const QStringList& rowOrders)
{
    rowset.Close();
    QStringList marks;
    QVariantList values;
    for (const QString& rowOrder : rowOrders) {
        bool number = false;
        const qlonglong value = QString(rowOrder).remove(QLatin1Char(',')).trimmed().toLongLong(&number);
        if (!number)
            continue;
        marks << QStringLiteral("?");
        values << value;
    }
    if (values.isEmpty())
        return false;
    const QString sql =
        QStringLiteral("SELECT * FROM KXITEM WHERE RowOrder IN (%1) ORDER BY RowOrder").arg(marks.join(u','));
    if (rowset.Open(sql, values, 1) && !rowset.IsEOF())
        return true;
    rowset.Close();
    return false;
}
