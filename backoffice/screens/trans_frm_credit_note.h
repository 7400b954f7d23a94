#pragma once
// The goods return (credit note): goods sold at the till taken back against the sale. The
// user names the sale (a till bill, or a full tax invoice made from one), the form brings
// up the sale's lines that may still be returned, the user sets the quantities taken back
// and chooses the refund (cash or a return coupon). The form shows one CGoodsReturnNote and
// forwards every change to the goods-return core, which computes, saves (the note first,
// then its voucher once the stock job has taken the note up), deletes and cancels it.
//
// Keys: F2 the GL lines, F3 the return coupon, F5 the document details (Ctrl+F5 cancels
// the note, Shift+F5 confirms it), F7 the refund, Page Down and Ctrl+Enter in the address
// go to the lines, Ctrl+Delete in the lines removes a line not taken back; Page Up and F6
// do nothing. The record toolbar's Key button lists them.

#include <memory>

#include "backoffice/core/goods_return_note.h"
#include "backoffice/core/goods_return_print.h"
#include "backoffice/core/goods_return_save.h"
#include "posting/screens/my_especially_form_view.h"

class CGLStartWaiter;
class CKInputListWnd;
class CKMergeEdit;
class CKRunningEdit;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class CTransFrmCreditNote : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    explicit CTransFrmCreditNote(QWidget* parent = nullptr);
    ~CTransFrmCreditNote() override;

    void OnInitialUpdate() override;
    bool onCommand(int id) override;

    // The record operations.
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    void OnRecFind() override;
    void GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount) override;

    // Posting the note once the stock job has marked it (after a save, and on the stock
    // job's completion); false when it was left unposted (with a message).
    bool PostGL() override;
    // The note's own rows after its header was marked cancelled.
    bool BeforeCancelDocument(const QString& docNo) override;
    bool AfterCancelDocument(const QString& docNo) override;
    // Cancels the note through the cancel dialog, unless its voucher is confirmed.
    virtual bool CancelReturn(const QString& table, const QString& docNo);

    // Printing: the note's layouts and, once it has a voucher, the voucher's GL slip; then
    // (after a print, not a preview) its coupon.
    void PrintDocument() override;
    int OpenFormRowset(const QString& keyField, const QString& from, const QString& to) override;
    int MoveToRowOrder(int rowOrder) override;
    int GetPrintDetailCount(int printMode, CZRowset* rowset) override;
    int FillPrintTable(CKXTableItem* table, const QString& tableName) override;
    bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) override;
    // Prints the note's return coupon after the user's yes; nothing without a coupon.
    void PrintReturnCoupon();

    // The returned sale: its number left on a new note, or a pick from the list.
    void OnSourceNumberKillFocus();
    void OnSourceLookup();
    // The lines: a quantity typed, a row removed (Ctrl+Delete), a row's command (its details).
    void OnGridEndEdit(int column, int row);
    void OnGridRowDeleted(int row);
    void OnGridRowDetail(int row);
    void OnDiscountKillFocus();

    void ShowDocDetailDialog();
    void ShowRefundDialog();
    // The key menu at the mouse.
    void OnKeyMenu();
    // F2, F3, F5 (with Ctrl or Shift), F6, F7, Page Up and Page Down: true when handled.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    // The waiter of the save's wait for the stock job (the program's wait window when none
    // is given).
    void SetGLStartWaiter(CGLStartWaiter* waiter) { m_waiter = waiter; }

    const CGoodsReturnNote& Note() const { return m_note; }
    CKRunningEdit* DocNoField() const { return m_docNo; }
    CKMergeEdit* DocDateField() const { return m_docDate; }
    CKRunningEdit* TaxNoField() const { return m_taxNo; }
    CKMergeEdit* TaxDateField() const { return m_taxDate; }
    CKMergeEdit* SourceKindField() const { return m_sourceKind; }
    CKMergeEdit* SourceNoField() const { return m_sourceNo; }
    CKMergeEdit* CustomerNameField() const { return m_customerName; }
    QPlainTextEdit* AddressField() const { return m_address; }
    CKMergeEdit* DiscountField() const { return m_discount; }
    CKInputListWnd* Grid() const { return m_grid; }
    QMenu* KeyMenu() const { return m_keyMenu; }

protected:
    void OnSaveCommitted() override;
    // The note being stored joins what a save, delete or cancel starts again from.
    std::function<void()> KeepRecordState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildKeyMenu();
    void onGridNotify(int code, int column, int row);
    // The note's header and lines into the fields and the grid.
    void showHeader();
    void showLines();
    void showLine(int row);
    void showTotals();
    // The fields into the note (what the user may have typed).
    void takeFields();
    void loadNote(const QString& docNo);
    void afterSourceChosen();
    // The field a refusal for a missing name or address names; nullptr for any other.
    QWidget* nameOrAddressField(GoodsReturnRefusal refusal) const;
    // The field of the name or address the save would refuse the note for; nullptr when
    // the note has both.
    QWidget* missingNameOrAddressField() const { return nameOrAddressField(MissingNameOrAddress(m_note)); }
    CReturnPrintRefs printRefs() const;

    CGoodsReturnNote m_note;
    CGoodsReturnNote m_saving;  // the note as the save in progress stores it
    CGLStartWaiter* m_waiter = nullptr;
    QString m_printFrom, m_printTo;  // the notes of the print job

    CKRunningEdit* m_docNo = nullptr;
    CKMergeEdit* m_docDate = nullptr;
    CKRunningEdit* m_taxNo = nullptr;
    CKMergeEdit* m_taxDate = nullptr;
    CKMergeEdit* m_sourceKind = nullptr;
    CKMergeEdit* m_sourceNo = nullptr;
    QLabel* m_taxType = nullptr;
    QLabel* m_depart = nullptr;
    CKMergeEdit* m_customerName = nullptr;
    QPlainTextEdit* m_address = nullptr;
    CKMergeEdit* m_discount = nullptr;
    QPushButton* m_refundButton = nullptr;
    QPushButton* m_couponButton = nullptr;
    CKInputListWnd* m_grid = nullptr;
    QMenu* m_keyMenu = nullptr;
};
