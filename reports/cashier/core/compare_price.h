#pragma once
// The price comparison: item by item, the sale prices of one price level as the back
// office keeps them (KXPRICELIST) beside the prices the till sells at (TRMPRICELIST), one
// row per unit and quantity band. The items and both tables' prices are read by one
// statement; the price column is one of a fixed list of eight, never typed text.

#include <QStringList>

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

// Bands (row levels) and their columns.
enum ComparePriceLevel { kCompareItemLevel = 0, kComparePriceLevel = 1 };
enum ComparePriceColumn {
    kCompareColUnit = 0,
    kCompareColFromQty = 1,
    kCompareColToQty = 2,
    kCompareColTillPrice = 3,
    kCompareColOfficePrice = 4,
};

// The ranges in the order the statement takes them.
enum ComparePriceRange {
    kCompareRangeBrand = 0,
    kCompareRangeCategory,
    kCompareRangeItem,
    kCompareRangeFormat,
    kCompareRangeGroup,
    kCompareRangeType,
};

inline constexpr int kComparePriceLevels = 8;

// The price column of a level (0 to 7); the first for a level out of range.
QString SalePriceColumn(int level);

// The price level list's texts, in its order.
QStringList PriceLevelChoices(const ReportKeyText& text);

// The ranges over KXItem: the first used one opens the WHERE clause.
ReportRangeQuery ComparePriceRangeQuery();

// The statement for a price level: each item with its price rows of both tables (the
// till's before the back office's within a band; for each table without a row of the
// item, one row with empty price columns and no tag), ordered by item code, unit (empty
// units first) and quantity band. Equal rows of one table both come: the walk merges
// them into their band. The ranges apply to both tables' halves and are bound twice; the
// level adds no condition line.
BuiltReportRanges BuildComparePriceQuery(const QList<RangeTexts>& texts, int level, const RangeContext& context);

// The units' names the report shows.
NameLookup CompareUnitNames();

// Landscape, newer style; its own walk (CComparePriceWalk).
ReportViewFrame ComparePriceViewFrame();
