#pragma once
// The rows of the return coupons: one per coupon, with its status's text; a used coupon
// shows the sum of its receipts as used, every other coupon nothing used, so a cancelled
// one keeps its whole value as remaining. A closing row counts the coupons.

#include "reports/core/grouped_walk.h"
#include "reports/core/report_walk.h"

class CCnCouponWalk : public CReportWalk {
public:
    CCnCouponWalk(CReportRowSink& sink, ReportKeyText text, int decimals);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override {}
    int GrandCount() const override { return m_count; }

private:
    void AddCoupon(const CZRowset& rowset);

    CReportRowSink& m_sink;
    ReportKeyText m_text;
    int m_decimals;
    int m_count = 0;
};
