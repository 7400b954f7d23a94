/*
 * Fills a card payment record with values the caller has worked out: nothing is checked or
 * calculated here, so the amount with charge has to agree already with the base amount and the
 * charge.
 */
#include "pos/core/payment_records.h"

CCardPayment::CCardPayment(const QString& cardType, const QString& chargeWord, double chargeAmount,
                           const QString& cardNo, const QString& approveNo, double baseAmount, double amountWithCharge,
                           const QString& bankCode, const QString& bankBranch, const QString& dueDate)
    : m_CardType(cardType),
      m_ChargeWord(chargeWord),
      m_ChargeAmount(chargeAmount),
      m_CardNo(cardNo),
      m_ApproveNo(approveNo),
      m_BaseAmount(baseAmount),
      m_AmountWithCharge(amountWithCharge),
      m_BankCode(bankCode),
      m_BankBranch(bankBranch),
      m_DueDate(dueDate)
{
}
