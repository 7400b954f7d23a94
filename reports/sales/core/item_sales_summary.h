#pragma once
// The item-sales summaries: the front store's live sale lines summed per item and unit
// inside the groups of one key (customer, customer type, brand, date, department, item
// group, cashier, salesperson), or over all items. The database sums the lines that the
// ranges select, one line at a time, quantity and amount ranges included; the frame's walk
// adds the rows up exactly. One member table gives what tells the nine reports apart.

#include "reports/core/report_frame.h"

enum class ItemSalesSummaryKey {
    Customer,
    CustomerType,
    Brand,
    Cashier,
    Date,
    Department,
    ItemGroup,
    Item,  // no key: all items, without groups
    Salesperson,
};

// Every member, in the order of the table.
QList<ItemSalesSummaryKey> ItemSalesSummaryKeys();

// The detail band's columns.
enum ItemSalesSummaryColumn {
    kSumColIndent = 0,
    kSumColItemCode = 1,
    kSumColItemName = 2,
    kSumColTax = 3,
    kSumColUnit = 4,
    kSumColQty = 5,
    kSumColDiscount = 6,
    kSumColAmount = 7,
};

// The statement: the live till lines (TransState 0, not cancelled, POSStatus above 0)
// within the ranges, grouped by the key, item and unit and ordered so. Each row gives the
// key, ItemCode, UnitCode, Sum_Qty, Sum_Amount, Sum_DisCount, Sum_NetAmount and Sum_Tax
// (amount less net amount). An empty key, NULL or '', is one group and comes first on
// both engines; keys compare without regard to case as the code columns do.
ReportRangeQuery ItemSalesSummaryRangeQuery(ItemSalesSummaryKey key, DbEngine engine);

// The report's page, bands and rows: a header per key with the key's name, a row per item
// and unit with the item's name, a subtotal per key, page summaries and the grand total
// (the item report: no headers, and one subtotal over all rows before the last page
// summary).
ReportViewFrame ItemSalesSummaryViewFrame(ItemSalesSummaryKey key);

// The parameter dialog: title, ranges with their edits, the example picture.
ReportDialogFrame ItemSalesSummaryDialogFrame(ItemSalesSummaryKey key, DbEngine engine);
