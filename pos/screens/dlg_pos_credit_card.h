#pragma once
// The card dialog of the sale screen: the card payments of the bill in a list, and an
// entry to add a card or change the one clicked in the list. The card type's charge word
// gives the charge. The list is a working copy; OK alone writes it to the caller's cards.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "pos/core/payment_records.h"
#include "pos/screens/card_fields.h"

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
    void SetRow(const CCardPayment& card);  // no row for a card without type or number
    void RecalcTotals();
    void ShowValues();

    // The amount due is given without card charges; after OK it is that plus the charges of
    // the rows, the card's amounts are the totals of the rows and IncludeCharge is 1.
    CCardEntry m_Entry;
    int m_Editing = 0;  // 1 while the entry holds the row m_EditRow
    int m_EditRow = 0;
    CCardPaymentList* m_Cards = nullptr;  // read at opening, rewritten by OK

    const CCardPaymentList& Rows() const { return m_Rows; }

    QTreeWidget* m_List;  // the bill's card payments, one row each

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CCardPayment Entry() const;
    void ShowRow(int row);

    CCardPaymentList m_Rows;        // what the list shows, row for row
    double m_GivenAmountDue = 0.0;  // the amount due as the caller gave it
};
