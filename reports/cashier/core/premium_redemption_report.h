#pragma once
// The premium redemption lines, member by member: each line of KXMmbRewardSub with its
// document, date and description, what it used (points for reward type 1, value for
// reward type 0 or none; any other type neither, though the line is listed and counted),
// a subtotal per member, page summaries and a grand total. Every redemption is listed,
// whatever its document's state.

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

// The report's ranges, in the order the statement takes them.
enum PremiumRedemptionRange { kRedemptionRangeMember = 0, kRedemptionRangeDocNo, kRedemptionRangeDate };

// Row levels and the line band's columns.
enum PremiumRedemptionLevel { kRedemptionMemberLevel = 0, kRedemptionLineLevel = 1 };
enum PremiumRedemptionColumn {
    kRedemptionColDocNo = 1,
    kRedemptionColDate = 2,
    kRedemptionColDescription = 3,
    kRedemptionColPoints = 4,
    kRedemptionColValue = 5,
};

// The example picture of the parameter dialog, in the report folder.
inline constexpr char kPremiumRedemptionPictureFile[] = "POSRepMember.jpg";
// The layout key this report shares with the point movement report; this report never
// loads a layout saved under it.
inline constexpr char kMemberReportKey[] = "_REPORTMEMBER";

// The statement over the redemption lines: member, document number and date ranges, each
// bound, ordered by member (empty codes first), document number and date.
ReportRangeQuery PremiumRedemptionRangeQuery(DbEngine engine);
ReportViewFrame PremiumRedemptionViewFrame();
ReportDialogFrame PremiumRedemptionDialogFrame(DbEngine engine);
