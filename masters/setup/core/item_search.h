#pragma once
// The item search: active items found by their attributes, listed in the columns of a
// list configuration of the company (read as the browse lists read theirs), and the
// items the user ticked handed back as KXItem rows. The dialog (CDlgItemSearch) shows
// what this finds; every value typed or chosen is bound, never written into the SQL.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/list_config.h"

class CZRowset;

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

// One item found: the texts of the configured columns (blanks trimmed) and its RowOrder.
struct CItemSearchRow {
    QStringList values;
    QString rowOrder;
};

class CItemSearch {
public:
    // Reads the list configuration of the key. False, with the reason, when the key is
    // empty or has no configuration.
    bool LoadConfig(const QString& transKey, QString* why = nullptr);
    const ListConfig& Config() const { return m_config; }

    // The active items that meet the configuration's standing filter and every filter
    // given, in the configuration's order; none when the query fails.
    QList<CItemSearchRow> Search(const CItemSearchFilters& filters) const;

    // Opens rowset on every column of the items of the row orders (a row order written
    // with thousands separators counts), in row order. False, with the rowset closed,
    // when none of them is an item.
    static bool OpenChosen(CZRowset& rowset, const QStringList& rowOrders);

private:
    ListConfig m_config;
};
