/*
 * Runs the dialogs that cancel, confirm or edit an accounting document and carries their results
 * back into the lists, totals and marks the form keeps. Cancelling is one piece of record work:
 * the hook before it, the header's mark and the hook after it stand or fall together. The VAT and
 * GL dialogs are handed the form's lists by pointer, and the lists are replaced only after
 * Accepted. Each dialog goes through RunDialog, and posting is left to the document detail.
 */
#include "posting/screens/my_especially_form_view.h"

#include <QDialog>

#include "framework/core/app_context.h"
#include "framework/core/user_options.h"
#include "framework/forms/color_label.h"
#include "platform/core/message_service.h"
#include "posting/core/document_marks.h"
#include "posting/screens/dlg_cancel_doc.h"
#include "posting/screens/dlg_confirm_doc.h"
#include "posting/screens/dlg_gl_journal.h"
#include "posting/screens/dlg_tax_lines.h"

namespace {

// Options are numbered from 1 and the flags from 0, so option 14 reads flag 13; an option below 1
// must not be passed.
bool userHasOption(int option) { return App().UserOptionFlags[size_t(option - 1)] != 0; }

}  // namespace

CMyEspeciallyFormView::CMyEspeciallyFormView(int templateId, QWidget* parent)
    : CMyBaseDBFormView(templateId, parent), CDocumentDetail(&App().MainDataSource)
{
}

CMyEspeciallyFormView::~CMyEspeciallyFormView() = default;

void CMyEspeciallyFormView::SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

int CMyEspeciallyFormView::RunDialog(QDialog& dialog) { return m_runDialog ? m_runDialog(dialog) : dialog.exec(); }

bool CMyEspeciallyFormView::BeforeCancelDocument(const QString&) { return true; }

bool CMyEspeciallyFormView::AfterCancelDocument(const QString&) { return true; }

std::function<void()> CMyEspeciallyFormView::KeepRecordState()
{
    // Both states are taken here, while the lambda is built, not when it is later called.
    return [form = CMyBaseDBFormView::KeepRecordState(), lists = KeepLists()] {
        form();
        lists();
    };
}

void CMyEspeciallyFormView::LoadFormRights(int menuId, int skip)
{
    // All rights are withdrawn first, so the early return below leaves the form with none.
    SetUserAuthorization(App().UserCode, false, false, false);
    if (skip != 0 || menuId == -1)
        return;
    SetFormCommand(menuId);
}

bool CMyEspeciallyFormView::CancelDocument(const QString& table, const QString& docNo)
{
    if (!userHasOption(kOptionCancelDocuments)) {
        ShowMessage(AppText("MSG_DOC_NO_AUTHORITY"));
        return false;
    }
    if (DocumentCancelMark(detailSource(), table, docNo) == 1) {
        ShowMessage(AppText("MSG_CANNOT_CANCEL"));
        return false;
    }
    CDlgCancelDoc dialog(this);
    dialog.Table = table;
    dialog.DocNo = docNo;
    // Holding docNo by reference is enough, since the dialog that keeps this function ends within
    // this call.
    dialog.RunMark = [this, &docNo](const std::function<bool()>& markHeader, QString& error) {
        bool marked = false;
        const bool kept = RunRecordWork(kWorkCancel, [&] {
            // The hook comes first so that its locks are held before the header is written; when
            // it refuses, the header is not touched. The flag later tells a failure after the mark
            // from one before it.
            marked = BeforeCancelDocument(docNo) && markHeader();
            if (!marked)
                return false;
            // Emptied so that an earlier operation's text is not given as the reason for this
            // failure.
            LastError.clear();
            if (AfterCancelDocument(docNo))
                return true;
            error = LastError;
            return false;
        });
        // A failure after the mark (the document's own rows, the user log, the commit)
        // is always named, even when nothing said why.
        if (!kept && WorkConflicted())
            error = ConflictText(docNo);
        // The hook's own text or the conflict text wins, then the data source's, then the general
        // message.
        if (!kept && marked && error.isEmpty())
            error = detailSource().lastError();
        if (!kept && marked && error.isEmpty())
            error = AppText("MSG_DOC_CANCEL_NOT_KEPT");
        return kept;
    };
    if (RunDialog(dialog) != kCancelDocDone)
        return false;
    OnClearData();
    // Set after the clearing, so the form ends as an unmodified new record whatever the clearing
    // touched.
    NewRecord = true;
    Modified = false;
    return true;
}

bool CMyEspeciallyFormView::ConfirmDocument(const QString& table, const QString& docNo, const QString& keyColumn)
{
    if (!userHasOption(kOptionConfirmDocuments)) {
        ShowMessage(AppText("MSG_DOC_NO_AUTHORITY"));
        return false;
    }
    CDlgConfirmDoc dialog(this);
    dialog.Table = table;
    dialog.DocNo = docNo;
    dialog.KeyColumn = keyColumn;
    return RunDialog(dialog) == QDialog::Accepted;
}

void CMyEspeciallyFormView::ShowDocStatus(int isConfirm, int isCancel, double balance)
{
    // Kept before the label is looked up, so a form without one still has the marks for a later
    // repaint.
    m_docMarks = {isConfirm, isCancel, balance};
    CColorLabel* label = statusLabel();
    if (!label)
        return;
    label->show();
    ::ShowDocStatus(*label, isConfirm, isCancel, balance);
}

void CMyEspeciallyFormView::UpdateDocStatus()
{
    ShowDocStatus(m_docMarks.isConfirm, m_docMarks.isCancel, m_docMarks.balance);
}

void CMyEspeciallyFormView::OnClearData()
{
    // The default balance is 1.0, not 0, so a cleared document shows "N" rather than the settled
    // "0.00".
    m_docMarks = {};
    ClearAllLines();
}

void CMyEspeciallyFormView::ShowTaxLinesDialog(int isPurchase)
{
    CDlgTaxLines dialog(this);
    dialog.PurchaseFlag = isPurchase;
    dialog.Lines = &TaxLines;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // The count covers rows with a tax number while the list takes every row: three rows, one
    // unnumbered, give 2 and 3.
    TaxLineCount = dialog.RowCount;
    TaxLines = dialog.GridRows();
}

void CMyEspeciallyFormView::ShowGLLinesDialog()
{
    CDlgGLJournal dialog(this);
    dialog.FormatCode = GLFormatCode;
    dialog.ManualFlag = ManualGL;
    dialog.DebitTotal = GLDebitTotal;
    dialog.CreditTotal = GLCreditTotal;
    dialog.Lines = &GLLines;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    GLDebitTotal = dialog.DebitTotal;
    GLCreditTotal = dialog.CreditTotal;
    GLFormatCode = dialog.FormatCode;
    ManualGL = dialog.ManualFlag != 0 ? 1 : 0;
    // The old lines go first, as AddGLLine would otherwise append the dialog's lines to them.
    ClearGLLines();
    for (const _ACCOUNT_LIST& line : dialog.GridLines())
        AddGLLine(line.AccountCode, line.ExtDescription, line.DepartCode, line.ProjectCode, line.AllocateCode,
                  line.Debit, line.Credit, line.RowOrder);
}

bool CMyEspeciallyFormView::PostGL() { return PostDocumentGL(); }
