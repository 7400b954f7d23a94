#pragma once
// The dialog that cancels an abbreviated tax invoice: the user types a bill number (or
// picks it from the list of the till's bills), sees the bill and confirms; the bill is
// cancelled (posting/core/cancel_abb_tax_invoice.h) and its slip printed when the till
// prints them. The dialog stays open for the next bill; Cancel closes it.

#include <QString>

#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
struct CAbbBill;

class CDlgCancelAbbTaxInvoice : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgCancelAbbTaxInvoice(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // The list of the till's bills: a picked bill is shown unless a goods return stands
    // against it.
    void OnBrowseBill();
    // The number field lost the focus: a changed, non-empty number is loaded.
    void OnNumberKillFocus();
    // Shows the bill of the typed number, or says it is not found or refused.
    void LoadBill();
    // Empties the six bill fields (not the number).
    void ClearBillFields();
    // Asks, then cancels the bill of the typed number; the dialog stays open.
    void OnOK();

    CKMergeEdit* NumberField() const { return m_DocNo; }
    // A bill field by its caption key ("DOCDATE", "CUSTOMER", "AMOUNT", "SMALL_CHANGE",
    // "SALE_ID", "CASHIER"); nullptr for another key.
    CKMergeEdit* BillField(const QString& key) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showBill(const CAbbBill& bill);

    CKMergeEdit* m_DocNo = nullptr;
    CKMergeEdit* m_DocDate = nullptr;
    CKMergeEdit* m_Customer = nullptr;
    CKMergeEdit* m_Amount = nullptr;
    CKMergeEdit* m_Change = nullptr;
    CKMergeEdit* m_SaleCode = nullptr;
    CKMergeEdit* m_Cashier = nullptr;
};
