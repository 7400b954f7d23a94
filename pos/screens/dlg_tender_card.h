#pragma once
// The card page of the tender dialog: one card with its type, number, approval, bank and
// the amount put on it; the card type's charge word gives the charge. The page keeps the
// bill's card list in step with the card it stores, so the card rows written with the
// sale always match the card amounts of the bill.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "pos/core/payment_records.h"
#include "pos/screens/card_fields.h"

class CDlgTender;

class CDlgTenderCard : public CMyBaseDialog, public CCardFields {
    Q_OBJECT
public:
    explicit CDlgTenderCard(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void SetTender(CDlgTender* tender) { m_Tender = tender; }

    void ShowValues();
    void StoreValues();
    void RecalcCharge();
    void OnCardTypeChosen();
    void OnAmountChanged();

    CCardPaymentList m_Cards;  // the bill's card payments
    CCardEntry m_Entry;        // the page carries the amount due through unchanged

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void KeepCardList(const CCardPayment& given);

    CDlgTender* m_Tender = nullptr;
    QString m_ReportedAmountText;  // the amount field's text when it was last reported
};
