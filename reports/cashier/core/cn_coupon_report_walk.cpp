/*
 * Turns the rowset of the return coupons into report rows. Run goes through the rows and hands
 * each to AddCoupon, which works out the amounts, writes the cells and raises the count that the
 * closing row and GrandCount read.
 */
#include "reports/cashier/core/cn_coupon_report_walk.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/cn_coupon_report.h"
#include "reports/core/exact_total.h"

namespace {

constexpr int kCouponWeight = 400;

}  // namespace

CCnCouponWalk::CCnCouponWalk(CReportRowSink& sink, ReportKeyText text, int decimals)
    : m_sink(sink), m_text(std::move(text)), m_decimals(decimals)
{
}

void CCnCouponWalk::Run(CZRowset& rowset)
{
    // The walk can run again, so the count starts over.
    m_count = 0;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        AddCoupon(rowset);
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // An empty result gets no closing row.
    if (m_count == 0)
        return;
    m_sink.InsertRowData(kCouponColName, m_text(QStringLiteral("CNCOUPON_ROW_COUNT")).arg(m_count));
    m_sink.AddRow(QString(), 0, 1, kCouponWeight);
}

void CCnCouponWalk::AddCoupon(const CZRowset& rowset)
{
    const int status = rowset.GetFieldValueInt(QStringLiteral("COUPONSTATUS"));
    // Amounts are taken as whole units of the last decimal, so the subtraction below is exact:
    // with two decimals, 100.00 less 30.50 is 10000 - 3050 = 6950, shown as 69.50.
    const qint64 value = ExactTotal::UnitsOf(rowset.value(QStringLiteral("COUPONVAL")).toDouble(), m_decimals);
    qint64 used = 0;
    QString statusText;
    switch (status) {
    case kCouponUsed:
        statusText = m_text(QStringLiteral("CNCOUPON_USED"));
        // USEDVAL is read for this status only; for the others, receipts that may exist do not
        // lower the remaining value.
        used = ExactTotal::UnitsOf(rowset.value(QStringLiteral("USEDVAL")).toDouble(), m_decimals);
        break;
    case kCouponUnused:
        statusText = m_text(QStringLiteral("CNCOUPON_UNUSED"));
        break;
    case kCouponCancelled:
        statusText = m_text(QStringLiteral("CNCOUPON_CANCELLED"));
        break;
    // An unknown status leaves its text empty and counts nothing as used, but the coupon still
    // gets its row.
    default:
        break;
    }
    m_sink.InsertRowData(kCouponColCode, rowset.GetFieldValue(QStringLiteral("CODE")));
    m_sink.InsertRowData(kCouponColNumber, rowset.GetFieldValue(QStringLiteral("STARTNO")));
    m_sink.InsertRowData(kCouponColName, rowset.GetFieldValue(QStringLiteral("NAME")));
    m_sink.InsertRowData(kCouponColBegin, rowset.GetFieldValue(QStringLiteral("BEGINDATE")));
    m_sink.InsertRowData(kCouponColExpire, rowset.GetFieldValue(QStringLiteral("EXPIREDATE")));
    m_sink.InsertRowData(kCouponColValue, AmountUnitsView(value, m_decimals));
    m_sink.InsertRowData(kCouponColUsed, AmountUnitsView(used, m_decimals));
    m_sink.InsertRowData(kCouponColRemaining, AmountUnitsView(value - used, m_decimals));
    m_sink.InsertRowData(kCouponColStatus, statusText);
    m_sink.InsertOwnerRowData(rowset, 0);
    m_sink.AddRow(QString(), 0, 0, kCouponWeight);
    ++m_count;
}
