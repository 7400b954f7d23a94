#pragma once
// The goods received: the stock-transfer documents that are not cancelled, each as a
// header row (date, number, department and its name) followed by its lines that are not
// cancelled (item code, the item's name from the barcode master, unit, quantity, cost)
// and a subtotal when it has lines; page summaries and one closing total end the report.
// The documents and their lines are read by one statement, in document order.

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

// Bands (row levels) and their columns.
enum StockInLevel { kStockInDocumentLevel = 0, kStockInLineLevel = 1 };
enum StockInDocumentColumn {
    kStockInColDate = 0,
    kStockInColDocNo = 1,
    kStockInColDepart = 2,
    kStockInColDepartName = 3
};
enum StockInLineColumn {
    kStockInColItemCode = 1,
    kStockInColItemName = 2,
    kStockInColUnit = 3,
    kStockInColQty = 4,
    kStockInColCost = 5,
};

// The ranges in the order the statement takes them.
enum StockInRange { kStockInRangeDate = 0, kStockInRangeDocNo, kStockInRangeDepart };

// The documents with their lines (a document without lines once, with empty line
// columns), each used range joined with AND, ordered by date and number.
ReportRangeQuery StockInRangeQuery();

// The names the report shows: departments by code, items by the barcode master.
NameLookup StockInDepartmentNames();
NameLookup StockInItemNames();

// Landscape, two bands; its own walk (CStockInWalk).
ReportViewFrame StockInViewFrame();
