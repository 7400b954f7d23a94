#pragma once
// The return coupons: the coupons issued for goods returns (type 0), one row each with
// its value, the value used at the till (the sum of all its receipts, read with the
// coupons in one statement), the value remaining and its status, and a closing count.

#include <QStringList>

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

// The report's columns.
enum CnCouponColumn {
    kCouponColCode = 0,
    kCouponColNumber,
    kCouponColName,
    kCouponColBegin,
    kCouponColExpire,
    kCouponColValue,
    kCouponColUsed,
    kCouponColRemaining,
    kCouponColStatus,
};

// The ranges in the order the statement takes them.
enum CnCouponRange { kCouponRangeCode = 0, kCouponRangeNumber, kCouponRangeBegin, kCouponRangeExpire };

// The entries of the status list, in the order it shows them; the first is chosen at first.
enum CnCouponStatusChoice { kCouponChoiceUsed = 0, kCouponChoiceUnused, kCouponChoiceCancelled, kCouponChoiceAll };
inline constexpr int kCouponChoiceCount = 4;

// The stored statuses of a coupon.
enum CnCouponStatus { kCouponUnused = 0, kCouponUsed = 1, kCouponCancelled = 2 };

// The coupon type of a coupon issued for a goods return.
inline constexpr int kReturnCouponType = 0;

// The list's texts, in its order.
QStringList CnCouponStatusChoices(const ReportKeyText& text);

// The stored status a list entry selects; -1 for "show all" (and for no entry).
int CnCouponStatusOfChoice(int choice);

// The ranges alone (the dialog's edits and its date check).
ReportRangeQuery CnCouponRangeQuery();

// The statement and its lines: the ranges, then the chosen status (always a line; a
// condition unless every status is asked for), ordered by code. Every value is bound, the
// coupon type as an integer.
BuiltReportRanges BuildCnCouponQuery(const QList<RangeTexts>& texts, int statusChoice, const RangeContext& context);

// Landscape; its own walk (CCnCouponWalk); no page summary of its own.
ReportViewFrame CnCouponViewFrame();
