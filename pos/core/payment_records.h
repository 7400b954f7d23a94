#pragma once
// The list records of a bill's payments: card payments here, coupon rows in posting/
// (the coupon dialog there takes a list of them).

#include "posting/core/coupon_payment.h"

#include <QList>
#include <QString>

// One card payment of the bill.
class CCardPayment {
public:
    CCardPayment() = default;
    CCardPayment(const QString& cardType, const QString& chargeWord, double chargeAmount, const QString& cardNo,
                 const QString& approveNo, double baseAmount, double amountWithCharge, const QString& bankCode,
                 const QString& bankBranch, const QString& dueDate);

    QString m_CardType;    // code of a TRMCreditType row
    QString m_ChargeWord;  // the card type's charge word
    double m_ChargeAmount = 0.0;
    QString m_CardNo;
    QString m_ApproveNo;
    double m_BaseAmount = 0.0;        // put on the card, charge excluded
    double m_AmountWithCharge = 0.0;  // put on the card, charge included
    QString m_BankCode;               // code of a KXBank row
    QString m_BankBranch;             // code of a KXBankBranch row
    QString m_DueDate;                // the settle date as the date field shows it

    bool operator==(const CCardPayment&) const = default;
};

using CCardPaymentList = QList<CCardPayment>;
