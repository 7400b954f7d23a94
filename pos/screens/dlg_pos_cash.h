#pragma once
// The cash dialog of the sale screen: the items total, the bill discount word and the cash
// received, with the amount due worked out when the discount is left and the change and
// total received as each key of the cash is typed. The caller fills the members, runs it
// and reads them back after OK.

#include <QFont>
#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "platform/db/amount_columns.h"
#include "pos/screens/cash_entry.h"

class CKMergeEdit;
class CNumberStatic;
class QLabel;

class CDlgPosCash : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPosCash(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The discount field was left: the amount due follows the word, then the change.
    void OnDiscountChanged();
    // The cash was typed or its field left: the payments counted to the quarter baht and the
    // change.
    void OnCashChanged();
    // Save (button, F11, Enter): works the fields out from what is typed, reads them into
    // the members and ends the dialog accepted.
    void OnSave();
    // The entry as given; OnInitDialog then works out the amount due and the change.
    void ShowFields();

    double m_CardBaseAmount = 0.0;  // paid by card, without the card charge
    double m_CouponAmount = 0.0;
    double m_CashRoom = zoledb::kKeptSumLimit;  // the most cash the shift's till can still keep
    CCashEntry m_Entry;

    QLabel* m_ChangeCaption;            // what the large digits are: the change, or what is still due
    CNumberStatic* m_ChangeDisplay;     // large digits: the change, or what the payments still lack
    CKMergeEdit* m_ItemsField;          // items total before the discount
    CKMergeEdit* m_DiscountField;       // the bill discount word, typed
    CKMergeEdit* m_SumField;            // items total after the discount
    CKMergeEdit* m_CashField;           // the cash received, typed
    CKMergeEdit* m_AmountDueField;      // the bill's amount due after the discount
    CKMergeEdit* m_PaidOtherwiseField;  // paid by card (without its charge) and coupons
    CKMergeEdit* m_ReceivedField;       // cash as counted
    CKMergeEdit* m_ChangeField;         // payments less the amount due

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CCashEntryFields EntryFields() const;
    void showChange(double change);

    QFont m_Font;
};
