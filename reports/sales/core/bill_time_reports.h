#pragma once
// The sale lines with the time of their bill, grouped by one key: customer, brand, cashier,
// department, item group, item or salesperson. The seven reports are one table of
// members: each member gives its group column, the name of its codes, captions, report
// key, dialog and order; the frame's grouped walk and range dialog do the rest.

#include "reports/core/report_frame.h"

enum class BillTimeKey { Ar, Brand, Cashier, Depeart, Group, Item, Sale };

// The dialog's six ranges, in the order the statement takes them whatever the form shows.
enum BillTimeRange {
    kBillTimeRangeDate = 0,
    kBillTimeRangeItem,
    kBillTimeRangeSale,
    kBillTimeRangeGroup,
    kBillTimeRangeDepart,
    kBillTimeRangeCashier,
};

// Detail columns of the six reports that show the item beside the line.
enum BillTimeColumn {
    kBillTimeColDate = 0,
    kBillTimeColTime = 1,
    kBillTimeColDocNo = 2,
    kBillTimeColItem = 3,
    kBillTimeColItemName = 4,
    kBillTimeColMachine = 5,
    kBillTimeColTax = 6,
    kBillTimeColUnit = 7,
    kBillTimeColQty = 8,
    kBillTimeColPrice = 9,
    kBillTimeColAmount = 10,
};
// The item report leaves the item out: its tax and amount stand here.
inline constexpr int kBillTimeItemColTax = 4;
inline constexpr int kBillTimeItemColAmount = 8;

struct BillTimeMember {
    BillTimeKey key;
    const char* titleKey;   // the menu item's text, after the menu group's
    const char* reportKey;  // the customer, brand and item-group reports share one layout
    const char* keyColumn;
    NameLookup name;  // empty: the item's name by the company's setting
    FrameColumn codeCaption;
    FrameColumn nameCaption;
    const char* orderBy;      // after the group key, which empty codes head
    const char* pictureFile;  // the example picture in the report folder
    bool loadsUserLayout;     // the brand report always shows the program's layout
};

const BillTimeMember& BillTimeMemberOf(BillTimeKey key);

// The sale lines kept by every report, the ranges that narrow them and the order of the
// member: its group key first, empty codes forming one group at the head.
ReportRangeQuery BillTimeRangeQuery(BillTimeKey key, DbEngine engine);

// The page, bands and walk: a group header with the code and its name, one row per line
// (date, bill time, bill number, item and its name, machine, tax, unit, quantity, price,
// amount; the item report without the item), the tax and amount summed per group, page
// and report. Numbers are read as numbers and shown with the amount decimals.
ReportViewFrame BillTimeViewFrame(BillTimeKey key);

// The dialog: the member's title and picture, date, item, salesperson, item group,
// department and cashier ranges.
ReportDialogFrame BillTimeDialogFrame(BillTimeKey key, DbEngine engine);
