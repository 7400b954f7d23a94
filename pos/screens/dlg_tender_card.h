#pragma once
// The card page of the tender dialog: one card with its type, number, approval, bank and
// the amount put on it; the card type's charge word gives the charge. The page keeps the
// bill's card list in step with the card it stores, so the card rows written with the
// sale always match the card amounts of the bill.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "pos/screens/card_fields.h"
#include "pos/core/payment_records.h"

class CDlgTender;

class CDlgTenderCard : public CMyBaseDialog, public CCardFields {
    Q_OBJECT
public:
    explicit CDlgTenderCard(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void SetTender(CDlgTender* tender) { m_Tender = tender; }

    void ShowValues();
    void StoreValues();
    bool ValidateEntry();
    void RecalcCharge();
    void OnCardTypeChosen();
    void OnAmountChanged();

    CCardPaymentList m_Cards;   // the bill's card payments
    double m_BillTotal = 0.0;   // given by the caller, not used by the page
    double m_AmountDue = 0.0;   // likewise
    int m_IncludeCharge = 0;
    QString m_CardType;
    QString m_CardNo;
    double m_AmountWithCharge = 0.0;
    double m_BaseAmount = 0.0;  // without charge
    QString m_ApproveNo;
    QString m_SettleDate;
    double m_ChargeAmount = 0.0;
    QString m_ChargeWord;
    QString m_BankCode;
    QString m_BankBranch;
    double m_CouponAmount = 0.0;  // given by the caller, not used by the page

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void KeepCardList(const CCardPayment& given);
    CCardPayment StoredCard() const;

    CDlgTender* m_Tender = nullptr;
    QString m_ReportedAmountText;  // the amount field's text when it was last reported
};
