#pragma once
// The base of the accounting-document forms (the goods return, the full tax invoice).
// Beside the framework's database form it carries the document's detail rows and their
// operations (CDocumentDetail: VAT, withholding tax, hand-keyed GL lines, serials, lots),
// the ledger posting engine, the VAT and GL lines dialogs, the cancel and confirm
// dialogs and the status badge. It is never shown by itself.
//
// A derived form:
// - calls LoadFormRights(its command id, 0) in its constructor;
// - loads, saves, deletes or cancels its rows with the CDocumentDetail operations from
//   its own OnLoadData, OnSaveData and OnDeleteData (they run inside the record
//   transaction, so a failed row fails the save);
// - sets GLEngine's selection (VoucherDocNo, DocNo, DocDate, Source, GLDocType) and calls
//   PostGL() to post; with ManualGL the hand-keyed lines are written instead;
// - overrides AfterCancelDocument to cancel its own rows: it runs in the same transaction
//   as the header's cancel mark, and returning false (with LastError set) undoes both;
// - overrides OnClearData, calling this one, to reset its own fields.
//
// Dialogs run through the dialog runner (SetDialogRunner), so tests answer them.

#include <QString>
#include <functional>

#include "framework/forms/my_base_db_form_view.h"
#include "posting/core/document_detail.h"

class QDialog;

class CMyEspeciallyFormView : public CMyBaseDBFormView, public CDocumentDetail {
    Q_OBJECT
public:
    explicit CMyEspeciallyFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CMyEspeciallyFormView() override;

    // Runs a modal dialog and answers its result; by default exec().
    using DialogRunner = std::function<int(QDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner);

    // Posts the document: with ManualGL 1 the hand-keyed lines under GLEngine's voucher
    // number, document number, date and Source; otherwise the engine's routine of its
    // GLDocType (indexes without a routine post nothing). False when a write failed,
    // with LastError set.
    virtual bool PostGL();
    // Inside the cancel's transaction, before the header is marked: a document that hangs
    // off others (a goods return off its sale) locks them first, in the order every
    // writer takes them (ARCHITECTURE.md, "Lock order"); nothing here.
    virtual bool BeforeCancelDocument(const QString& docNo);
    // After the header was marked cancelled, inside the same transaction; nothing here.
    virtual bool AfterCancelDocument(const QString& docNo);
    // The user's insert, edit and delete rights on the form's command, as every form of
    // the framework reads them (the administrator has all three). None with skip not 0 or
    // the command -1.
    virtual void LoadFormRights(int menuId, int skip);

    // Cancels the document after the user's yes (user option 14 needed; a document
    // already cancelled is refused). The cancel mark and AfterCancelDocument run in one
    // transaction; once it is committed the form is cleared for a new record. True when
    // the document was cancelled.
    bool CancelDocument(const QString& table, const QString& docNo);
    // Confirms the document after the user's yes (user option 8 needed); the form is not
    // reloaded. True when the row was confirmed.
    bool ConfirmDocument(const QString& table, const QString& docNo, const QString& keyColumn);
    // The status badge: "CC" cancelled, "0.00" settled, "CF" confirmed, else "N". The
    // marks are kept as the document's, so a later repaint shows the same badge.
    void ShowDocStatus(int isConfirm, int isCancel, double balance);

    // The VAT lines dialog on TaxLines; OK rebuilds TaxLines from the grid.
    void ShowTaxLinesDialog(int isPurchase);
    void EditTaxLines() { ShowTaxLinesDialog(0); }
    // The GL lines dialog on GLLines; OK takes back the format, the manual flag, the
    // totals and the lines.
    void ShowGLLinesDialog();

    // The badge of the marks the document last showed (a new or cleared one: "N"),
    // whenever the base repaints it.
    void UpdateDocStatus() override;
    // What the document's core said when it refused the write.
    QString FailureReason() const override { return LastError; }
    // Empties every detail list and forgets the document's marks; the format, the manual
    // flag and the engine stay.
    void OnClearData() override;

protected:
    int RunDialog(QDialog& dialog);
    // The detail lists join what a save, delete or cancel starts again from.
    std::function<void()> KeepRecordState() override;

private:
    struct DocMarks {
        int isConfirm = 0;
        int isCancel = 0;
        double balance = 1.0;
    };

    DialogRunner m_runDialog;
    DocMarks m_docMarks;
};
