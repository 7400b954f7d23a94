#pragma once
// The goods-sales summaries with the VAT split: the front-store sale lines summed by one
// key (date, department, cashier, salesperson, customer group, customer type, brand or
// item group) into taxable goods, their VAT, exempt and zero-rated goods, the bills'
// discounts and the total sale. One member table tells the eight apart; each member's
// dialog is of one of three kinds, each with one list of ranges.

#include "reports/core/report_frame.h"

enum class VatSplitMember { Date, Department, Cashier, Salesperson, CustomerGroup, CustomerType, Brand, ItemGroup };

// The dialog kinds and their ranges, in the order the statement takes them.
enum class VatSplitDialogKind { Customer, Item, Staff };
enum VatSplitCustomerRange { kVatRangeCustomerDate = 0, kVatRangeCustomerType, kVatRangeCustomerGroup };
enum VatSplitItemRange { kVatRangeItemDate = 0, kVatRangeItem, kVatRangeBrand, kVatRangeItemGroup };
enum VatSplitStaffRange { kVatRangeStaffDate = 0, kVatRangeDepartment, kVatRangeSalesperson, kVatRangeCashier };

struct VatSplitMemberInfo {
    VatSplitMember member;
    const char* keyColumn;     // of KXARInvoiceSub
    const char* emptyKeyText;  // text key shown for an empty key; none for the date
    NameLookup name;           // the key's name; none for the date
    FrameColumn codeColumn;
    FrameColumn nameColumn;  // no caption key: the date member, whose amounts move one column left
    const char* titleKey;
    const char* reportKey;
    const char* pictureFile;
    VatSplitDialogKind dialog;
};

const VatSplitMemberInfo& VatSplitMemberOf(VatSplitMember member);

// Where the member's cells stand: the key, its name (-1 none), the first of the six amounts;
// the page and grand-total labels stand in the name's column, else the key's.
int VatSplitLabelColumn(VatSplitMember member);
int VatSplitFirstAmountColumn(VatSplitMember member);

// The member's statement: its lines' sums by key, tax kind and bill within the dialog's
// ranges, each with its bill's discount and line total, ordered by key and tax kind; the
// lines of bills without a discount summed by key and tax kind alone, with no bill. The
// engine is that of the connection the statement runs on.
ReportRangeQuery VatSplitRangeQuery(VatSplitMember member, DbEngine engine);
// The ranges of a dialog kind; the customer kind's group keys differ between the members.
QList<ReportRange> VatSplitRanges(VatSplitDialogKind kind, VatSplitMember member);
// The edits of a dialog kind's ranges: dates, the item's look-up, drop-downs of the codes.
QList<RangeEdit> VatSplitRangeEdits(VatSplitDialogKind kind);

// A member's title: the family's name, then the member's ("Sales with VAT Split - By Date").
ReportTitle VatSplitTitle(const QString& memberKey);
ReportViewFrame VatSplitViewFrame(VatSplitMember member);
ReportDialogFrame VatSplitDialogFrame(VatSplitMember member, DbEngine engine);
