#pragma once
// One coupon row taken as payment of a bill. The coupon dialog shows a list of them as its
// rows, and the sale keeps them with its payment state until the bill is saved.

#include <QList>
#include <QString>

class CCouponPayment {
public:
    CCouponPayment() = default;
    CCouponPayment(const QString& couponType, const QString& couponCode, const QString& couponNo,
                   const QString& toCouponNo, const QString& book, int count, double percentDisc, double value,
                   int rowOrder);

    QString m_CouponCode;
    QString m_CouponType;  // the code chosen in the coupon grid's type column
    QString m_CouponNo;
    QString m_ToCouponNo;  // last number of a range of coupons
    int m_Count = 0;
    QString m_Book;
    double m_Value = 0.0;  // amount of the row
    double m_PercentDisc = 0.0;
    int m_RowOrder = -1;  // the grid row's hidden "RowOrder", -1 when it has none

    bool operator==(const CCouponPayment&) const = default;
};

using CCouponPaymentList = QList<CCouponPayment>;
