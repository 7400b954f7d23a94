#pragma once
// The full tax invoice: a till bill chosen by its number (typed, or picked from the list
// of bills), the customer's name and address and a tax-invoice number given, and saved
// as a full tax invoice (tax_invoice.h). The form also shows the saved ones, cancels one
// (the record's delete), shows its VAT lines (F3) and prints it.

#include <QString>

#include "posting/screens/my_especially_form_view.h"

class CKInputListWnd;
class CKMergeEdit;
class CKRunningEdit;
class QPlainTextEdit;
class QPushButton;
struct CTaxInvoiceEntry;

class CTransFrmTaxInvoice : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    explicit CTransFrmTaxInvoice(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    // The saved line names the invoice, not the bill it was made from.
    QString SavedDocumentName() override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    bool OnSaveData() override;
    // The cancel of the shown tax invoice, with the whole bill.
    bool OnDeleteData() override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void OnRecFind() override;
    int GetPrintDetailCount(int printMode, CZRowset* rowset) override;
    int FillPrintTable(CKXTableItem* table, const QString& tableName) override;
    bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) override;
    void GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount) override;

    // The typed bill number, taken when the field is left after an edit or on Enter: the
    // bill is loaded as a new tax invoice, or the number refused.
    void OnBillNoKillFocus();
    // The list of uncancelled bills; the chosen one is loaded as a new tax invoice.
    void OnBillNoBrowse();
    // The customer list; the chosen customer's code, name and address are taken.
    void OnChooseCustomer();
    void LoadBillHeader();
    void LoadBillLines();

    CKMergeEdit* BillNoField() const { return m_billNo; }
    CKRunningEdit* TaxNoField() const { return m_taxNo; }
    CKMergeEdit* TaxDateField() const { return m_taxDate; }
    CKMergeEdit* CustomerNameField() const { return m_customerName; }
    QPlainTextEdit* CustomerAddressField() const { return m_customerAddress; }
    CKMergeEdit* BillDateField() const { return m_billDate; }
    CKMergeEdit* NetAmountField() const { return m_netAmount; }
    CKInputListWnd* LineGrid() const { return m_grid; }
    QPushButton* CustomerButton() const { return m_customerButton; }

    QString LoadedDocNo;
    QString CustomerCode;
    QString CustomerName;
    QString CustomerAddress;

protected:
    void OnSaveCommitted() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildFields();
    void buildGrid();
    // Takes the name and address controls' texts into the form's members.
    void takeCustomerTexts();
    void showCustomerTexts();
    // Clears the form for the chosen bill and shows it as a new tax invoice.
    void startNewInvoice(const QString& docNo);
    CTaxInvoiceEntry shownEntry() const;
    QString billNoText() const;

    CKMergeEdit* m_billNo = nullptr;
    CKRunningEdit* m_taxNo = nullptr;
    CKMergeEdit* m_taxDate = nullptr;
    CKMergeEdit* m_customerName = nullptr;
    QPlainTextEdit* m_customerAddress = nullptr;
    QPushButton* m_customerButton = nullptr;
    CKMergeEdit* m_billDate = nullptr;
    CKMergeEdit* m_itemsAmount = nullptr;
    CKMergeEdit* m_discount = nullptr;
    CKMergeEdit* m_beforeTax = nullptr;
    CKMergeEdit* m_taxAmount = nullptr;
    CKMergeEdit* m_totalAmount = nullptr;
    CKMergeEdit* m_exceptTax = nullptr;
    CKMergeEdit* m_zeroTax = nullptr;
    CKMergeEdit* m_netAmount = nullptr;
    CKInputListWnd* m_grid = nullptr;
    bool m_billNoChanged = false;  // the bill number was edited since it was last taken
};
