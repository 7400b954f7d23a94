#pragma once
// The card dialog of the sale screen: the card payments of the bill in a list, and an
// entry to add a card or change the one clicked in the list. The card type's charge word
// gives the charge. The list is a working copy; OK alone writes it to the caller's cards.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "pos/screens/card_fields.h"
#include "pos/core/payment_records.h"

class QTreeWidget;

class CDlgPosCreditCard : public CMyBaseDialog, public CCardFields {
    Q_OBJECT
public:
    explicit CDlgPosCreditCard(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The charge of the entry from its charge word and amount.
    void RecalcCharge();
    void OnCardTypeChosen();
    // The first selected row goes into the entry, which then edits that row.
    void OnRowClicked();
    void ClearEntry();                      // F5
    void OnDeleteRow();                     // F6: the row being edited
    void OnUpdateEntry();                   // F9: adds the entry, or writes the edited row
    void OnOK();                            // F11, Enter: the rows become the caller's cards
    bool ValidateEntry();
    void SetRow(const CCardPayment& card);  // no row for a card without type or number
    void RecalcTotals();
    void ShowValues();

    // Given without card charges; after OK, that plus the charges of the rows.
    double m_AmountDue = 0.0;
    int m_Editing = 0;   // 1 while the entry holds the row m_EditRow
    int m_EditRow = 0;
    CCardPaymentList* m_Cards = nullptr;  // read at opening, rewritten by OK
    int m_IncludeCharge = 0;              // 1 after OK
    QString m_CardType;
    QString m_CardNo;
    double m_CardAmount = 0.0;      // on the cards, charges included
    double m_CardBaseAmount = 0.0;  // on the cards, charges excluded
    QString m_ApproveNo;
    QString m_SettleDate;
    double m_ChargeAmount = 0.0;    // the charges
    QString m_ChargeWord;
    QString m_BankCode;
    QString m_BankBranch;

    const CCardPaymentList& Rows() const { return m_Rows; }

    QTreeWidget* m_List;             // 1303

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CCardPayment Entry() const;
    void ShowRow(int row);

    CCardPaymentList m_Rows;        // what the list shows, row for row
    double m_GivenAmountDue = 0.0;  // m_AmountDue as the caller gave it
};
