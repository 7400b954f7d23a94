#pragma once
// The cash page of the tender dialog: the bill discount word and the cash received. The
// cash goes to the tender dialog as the cashier leaves the field; the discount shows the
// new amount due on the page and the tender's display.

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
    void OnCashChanged();
    void OnDiscountChanged();
    // The field that takes the focus: the discount word where bill discounts are allowed.
    CKMergeEdit* FirstField() const;

    CCashEntry m_Entry;

    CKMergeEdit* m_AmountDueField;      // 10431
    CKMergeEdit* m_TotalReceivedField;  // 10330
    CKMergeEdit* m_ChangeField;         // 10305
    CKMergeEdit* m_DiscountField;       // 10299
    CKMergeEdit* m_CashField;           // 10278
    CKMergeEdit* m_ItemsField;          // 10258
    CKMergeEdit* m_AfterDiscountField;  // 10257

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CCashEntryFields EntryFields() const;

    CDlgTender* m_Tender = nullptr;
};
