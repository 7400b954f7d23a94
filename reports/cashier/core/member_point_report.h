#pragma once
// The members' bills with their point counters: member by member, each saved, not
// cancelled front-store bill of a customer who carries a member id, with its total and
// the four counters the sale stored on it (points and value at normal and special price),
// and a subtotal per member. A member is a customer whose member id holds some text: NULL
// and '' alike are no member id. Points show as whole numbers, totals and values at the
// company's decimals; sums are exact.

#include <array>

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"
#include "reports/core/report_walk.h"

// The condition that a customer row of KXAr is a member's.
inline constexpr char kMemberCondition[] = "(KXAr.MemberID IS NOT NULL AND KXAr.MemberID <> '')";

// The report's ranges, in the order the statement takes them.
enum MemberPointRange { kMemberPointRangeMember = 0, kMemberPointRangeDate };

// Row levels and the bill band's columns.
enum MemberPointLevel { kMemberPointHeaderLevel = 0, kMemberPointBillLevel = 1 };
enum MemberPointColumn {
    kMemberPointColDate = 0,
    kMemberPointColDocNo,
    kMemberPointColTotal,
    kMemberPointColPoints1,
    kMemberPointColValue1,
    kMemberPointColPoints2,
    kMemberPointColValue2,
};

// The example picture of the parameter dialog, in the report folder.
inline constexpr char kMemberPointPictureFile[] = "POSRepMemberPoint.jpg.jpg";

// The statement over the members' bills: a member range, then a date range, ordered by
// member (empty codes first), date and bill number.
ReportRangeQuery MemberPointRangeQuery(DbEngine engine);
ReportViewFrame MemberPointViewFrame();
ReportDialogFrame MemberPointDialogFrame(DbEngine engine);

// The walk of the report: a bold header per member (code and name), the member's bills,
// and a subtotal under each member. A member followed by another closes with "total, n
// lines"; the last member of the report closes with the total alone. No page summary and
// no grand total.
class CMemberPointWalk : public CReportWalk {
public:
    CMemberPointWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override {}
    int GrandCount() const override { return m_count; }

private:
    // Sums of the bill total (in units of the decimals) and the four counters (points as
    // whole numbers, values in units of the decimals), in column order.
    using Sums = std::array<qint64, 5>;

    void AddSubtotal(bool last);

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    Sums m_group{};
    int m_groupCount = 0;
    int m_count = 0;
};
