#pragma once
// The cash page of the tender dialog: the bill discount word and the cash received. The
// cash goes to the tender dialog as the cashier types it, and the page's total received
// and change follow it and the other tenders at once; the discount shows the new amount
// due on the page and the tender's display.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "pos/screens/cash_entry.h"

class CDlgTender;
class CKMergeEdit;

class CDlgTenderCash : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgTenderCash(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void SetTender(CDlgTender* tender) { m_Tender = tender; }

    void ShowValues();
    void StoreValues();
    // Whether the cash typed fits the room the shift's till has left (CashFitsShift).
    bool CashFits(double otherPayments, double room) const;
    // Whether the bill discount typed (where the till allows one) is a word it takes; a
    // refused one is said, naming the field.
    bool ReadDiscount();
    void OnCashChanged();
    void OnDiscountChanged();
    // The total received (cash, card and coupons as the bill counts them) and the change,
    // from the cash typed so far and the other tenders the dialog holds.
    void ShowCount();
    // The field that takes the focus: the cash received, as in the cash dialog; a bill
    // discount is typed by going back to its field.
    CKMergeEdit* FirstField() const { return m_CashField; }

    CCashEntry m_Entry;

    CKMergeEdit* m_AmountDueField;      // items total less the bill discount
    CKMergeEdit* m_TotalReceivedField;  // cash as counted
    CKMergeEdit* m_ChangeField;         // cash less the amount due
    CKMergeEdit* m_DiscountField;       // the bill discount word, typed
    CKMergeEdit* m_CashField;           // the cash received, typed
    CKMergeEdit* m_ItemsField;          // items total before the discount
    CKMergeEdit* m_AfterDiscountField;  // items total after the discount

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CCashEntryFields EntryFields() const;

    CDlgTender* m_Tender = nullptr;
};
