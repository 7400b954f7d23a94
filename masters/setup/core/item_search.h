#pragma once
// The item search: active items found by their attributes, listed in the columns of a
// list configuration of the company (read as the browse lists read theirs), and the
// items the user ticked handed back as KXItem rows. The dialog (CDlgItemSearch) shows
// what this finds; every value typed or chosen is bound, never written into the SQL.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/core/list_config.h"
#include "platform/db/zoledb.h"

// What the user narrows the search by; an empty value narrows nothing.
struct CItemSearchFilters {
    QString GroupCode;
    QString TypeCode;
    QString FormatCode;
    QString CategoryCode;
    QString BrandCode;
    QString ColorCode;
    QString MyClass;
    QString Weight;  // read as a number; a text that is not one finds no item
    QString MyGrade;
    QString MySize;

    bool operator==(const CItemSearchFilters&) const = default;
};

class CItemSearch {
public:
    // Reads the list configuration of the key. False, with the reason, when the key is
    // empty or has no configuration.
    bool LoadConfig(const QString& transKey, QString* why = nullptr);
    const ListConfig& Config() const { return m_config; }

    // Finds the active items that meet the configuration's standing filter and every
    // filter given, in row order, and answers how many; none when the query fails. They
    // are kept, and read, until the next search.
    int Search(const CItemSearchFilters& filters);
    int FoundCount() const;
    // The text of a configured column (from 0) of a found item, blanks trimmed.
    QString FoundText(int row, int column) const;
    QString FoundRowOrder(int row) const;

    // Opens rowset on every column of the items of the row orders (a row order written
    // with thousands separators counts), in row order. False, with the rowset closed,
    // when none of them is an item.
    static bool OpenChosen(CZRowset& rowset, const QStringList& rowOrders);

private:
    ListConfig m_config;
    std::unique_ptr<CZRowset> m_found;
    int m_rowOrderNumber = 0;  // the found items' RowOrder column, from 1
};
