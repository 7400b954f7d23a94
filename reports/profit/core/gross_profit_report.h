#pragma once
// The gross-profit reports: what each front-store sale line was sold for, what it cost and
// what it earned, listed under one key (brand, customer group, department, item group,
// project, sale area, salesperson), by document date, or summed per item, unit and price.
// One table of members tells them apart; the statement is built from the dialog's ranges
// with every value bound, and the walk (gross_profit_walk.h) lays the lines out.

#include <QString>

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

enum class GrossProfitMember { Brand, CustGroup, Depart, DocDate, Group, Item, Project, SaleArea, SaleCode };

inline constexpr GrossProfitMember kGrossProfitMembers[] = {
    GrossProfitMember::Brand,   GrossProfitMember::CustGroup, GrossProfitMember::Depart,
    GrossProfitMember::DocDate, GrossProfitMember::Group,     GrossProfitMember::Item,
    GrossProfitMember::Project, GrossProfitMember::SaleArea,  GrossProfitMember::SaleCode};

// What the ranges of a member compare; the dialog takes them in the member's order.
enum class GrossProfitRange { Key, Date, Item, DocNo, Quantity };

struct GrossProfitInfo {
    const char* viewClass;
    const char* dialogClass;
    const char* reportKey;
    const char* titleKey;
    const char* pictureFile;  // the example picture in the report folder
    const char* keyColumn;    // the group key (DocDate in the date report; "" in the item report)
    const char* nameTable;    // the key's code table; "" none
    const char* emptyKeyKey;  // shown for an empty key
    const char* codeCaption;
    const char* nameCaption;
    const char* fromKey;  // the key range's condition keys
    const char* toKey;
    bool twoSpaces;  // the key's condition line parts two spaces apart, else one
    // The row order after a code key, which goes first with its empty keys as one.
    const char* orderBy;
};

const GrossProfitInfo& GrossProfitInfoOf(GrossProfitMember member);
bool HasKeyRange(GrossProfitMember member);
// The ranges of the member's dialog, in the order the statement takes them.
QList<GrossProfitRange> GrossProfitRanges(GrossProfitMember member);

// The start of every member's statement: whole, kept front-store sale lines.
inline constexpr char kGrossProfitSelect[] =
    "SELECT * FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND PosStatus > 0";

ReportRangeQuery GrossProfitRangeQuery(GrossProfitMember member, DbEngine engine);

// The statement and condition lines of the member's typed texts (in the order of
// GrossProfitRanges). A quantity range counts only from a from quantity above 0 and shows
// its bounds with six decimals; with no range used the one line is the whole-list text.
BuiltReportRanges BuildGrossProfitRanges(GrossProfitMember member, const QList<RangeTexts>& texts,
                                         const RangeContext& context);

// The dialog's title, ranges, edits and picture; the quantity edits show quantityDecimals.
ReportDialogFrame GrossProfitDialogFrame(GrossProfitMember member, int quantityDecimals, DbEngine engine);

// The company's decimal counts the report writes with, and whether lines show their
// currency's symbol.
struct GrossProfitSettings {
    int qtyPoint = 2;
    int pricePoint = 2;
    int amountPoint = 2;
    bool currencySymbol = false;
};
GrossProfitSettings GrossProfitSettingsOfApp();

// The view's page, bands, walk and condition heading.
ReportViewFrame GrossProfitViewFrame(GrossProfitMember member, const GrossProfitSettings& settings);
