/*
 * Fills a payment row from its arguments without checking them; type comes before code here, the
 * reverse of the field order, and swapped texts would still compile.
 */
#include "posting/core/coupon_payment.h"

CCouponPayment::CCouponPayment(const QString& couponType, const QString& couponCode, const QString& couponNo,
                               const QString& toCouponNo, const QString& book, int count, double percentDisc,
                               double value, int rowOrder)
    : m_CouponCode(couponCode),
      m_CouponType(couponType),
      m_CouponNo(couponNo),
      m_ToCouponNo(toCouponNo),
      m_Count(count),
      m_Book(book),
      m_Value(value),
      m_PercentDisc(percentDisc),
      m_RowOrder(rowOrder)
{
}
