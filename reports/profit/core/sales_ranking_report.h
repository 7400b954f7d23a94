#pragma once
// The sales-ranking reports: the items sold at the front store summed per key (customer,
// brand, cashier, department, item group, salesperson; none in the item report), item and
// unit, best first by amount or by quantity. The statement does the ranking; equal sums
// follow the item and unit codes, so both engines give one order. The view lays the rows
// out with the frame's grouped walk: quantity, tax (amount less net amount) and amount.

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

enum class SalesRankingMember { Ar, Brand, Cashier, Depart, Group, Item, Sale };

inline constexpr SalesRankingMember kSalesRankingMembers[] = {
    SalesRankingMember::Ar,    SalesRankingMember::Brand, SalesRankingMember::Cashier, SalesRankingMember::Depart,
    SalesRankingMember::Group, SalesRankingMember::Item,  SalesRankingMember::Sale};

// What the ranking goes by, as the dialog's option buttons number it.
enum class RankingOption { Amount = 0, Quantity = 1 };

// The ranges of every dialog, in the order the statement takes them; the item dialog has
// no key range.
enum class RankingRange { Date, Key, Item, Cashier };

struct SalesRankingInfo {
    const char* viewClass;
    const char* dialogClass;
    const char* reportKey;
    const char* titleKey;     // the text key of the title after the menu group's text
    const char* pictureFile;  // the example picture in the report folder
    const char* keyColumn;    // "" in the item report
    const char* codeCaption;
    const char* nameCaption;
    int nameWidth;
    const char* fromKey;  // the key range's condition keys
    const char* toKey;
};

const SalesRankingInfo& SalesRankingInfoOf(SalesRankingMember member);
QList<RankingRange> SalesRankingRanges(SalesRankingMember member);

// The member's statement for the option: the sums per key, item and unit, ordered by key
// and the chosen sum, highest first.
ReportRangeQuery SalesRankingRangeQuery(SalesRankingMember member, RankingOption option, DbEngine engine);
// The condition line that says what the ranking goes by; every run ends with it.
QString RankingOptionLine(RankingOption option, const ReportKeyText& text);

ReportDialogFrame SalesRankingDialogFrame(SalesRankingMember member, DbEngine engine);
ReportViewFrame SalesRankingViewFrame(SalesRankingMember member);
