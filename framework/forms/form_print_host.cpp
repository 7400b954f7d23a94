/*
 * Hands the questions of document printing and of the layout variables on to the form's members
 * and its form engine. Most answers are plain forwards; the work done here is checking the print
 * right, running the Select Form dialog and loading a layout file. The host holds a reference and
 * no state of its own, so the form must outlive it. The dialog runner is the exception: it is one
 * static object shared by all hosts.
 */
#include "framework/forms/form_print_host.h"

#include <QDir>
#include <QFileInfo>

#include "framework/core/app_context.h"
#include "framework/core/user_options.h"
#include "framework/forms/dlg_select_form.h"
#include "framework/forms/my_base_db_form_view.h"
#include "platform/core/message_service.h"

namespace {

SelectFormRunner& selectFormRunner()
{
    // Built on the first call, so SetSelectFormRunner may run at any time; until then the runner
    // is empty and runSelectForm uses exec().
    static SelectFormRunner runner;
    return runner;
}

}  // namespace

void SetSelectFormRunner(SelectFormRunner runner) { selectFormRunner() = std::move(runner); }

CDocumentPrintMembers& CFormPrintHost::printMembers() { return m_form; }

bool CFormPrintHost::mayPrintDocuments() const
{
    // Options are numbered from 1 and the flags are indexed from 0, hence the - 1. Both the form
    // and the user's option must allow printing.
    return m_form.Printable && App().UserOptionFlags[kOptionPrintDocuments - 1] == 1;
}

QStringList CFormPrintHost::formFiles() const { return m_form.FormFiles; }
QString CFormPrintHost::slipFormFile() const { return m_form.SlipFormFile; }
QString CFormPrintHost::taxFormFile() const { return m_form.TaxFormFile; }
QString CFormPrintHost::currentFormFile() const { return m_form.CurrentFormFile; }
void CFormPrintHost::setCurrentFormFile(const QString& file) { m_form.CurrentFormFile = file; }

int CFormPrintHost::GetPrepareFormData(QString& keyField, QString& docNo)
{
    // Emptied first, so text from an earlier call cannot stay behind when the form sets neither.
    keyField.clear();
    docNo.clear();
    return m_form.GetPrepareFormData(keyField, docNo);
}

int CFormPrintHost::runSelectForm(CSelectFormData& data)
{
    CDlgSelectForm dialog(&m_form);
    dialog.Data = data;
    const SelectFormRunner& runner = selectFormRunner();
    const int result = runner ? runner(dialog) : dialog.exec();
    // Copied back whatever the result, so a caller must look at the returned choice before using
    // data.
    data = dialog.Data;
    // Any result but Print or Preview counts as closed, including an odd one from a scripted
    // runner.
    return result == kPrintChoicePrint || result == kPrintChoicePreview ? result : kPrintChoiceClosed;
}

bool CFormPrintHost::loadLayout(const QString& file, QString* why)
{
    // Dropped before any check, so a refused or unreadable file does not leave the previous layout
    // loaded.
    m_form.FormEngine.DeleteContents();
    // The configuration names a file of the form folder, never a path elsewhere.
    if (file.isEmpty() || QFileInfo(file).fileName() != file) {
        *why = file;
        return false;
    }
    if (m_form.FormEngine.GetFileData(QDir(App().GetFormFolder()).filePath(file)))
        return true;
    *why = m_form.FormEngine.LastError();
    return false;
}

int CFormPrintHost::GetItemPerPage() const { return m_form.FormEngine.GetItemPerPage(); }

void CFormPrintHost::AddDocProperty(int pages, int rowOrder, int detailCount)
{
    m_form.FormEngine.AddDocProperty(pages, rowOrder, detailCount);
}

int CFormPrintHost::OpenFormRowset(const QString& keyField, const QString& from, const QString& to)
{
    return m_form.OpenFormRowset(keyField, from, to);
}

CZRowset& CFormPrintHost::printRowset() { return *m_form.PrintRowset; }

int CFormPrintHost::GetPrintDetailCount(int printMode, CZRowset* rowset)
{
    return m_form.GetPrintDetailCount(printMode, rowset);
}

bool CFormPrintHost::runPrintJob(int printChoice, bool askPrinter)
{
    return m_form.runPrintJob(printChoice, askPrinter);
}

void CFormPrintHost::showMessage(const QString& text) { ShowMessage(text); }

QString CFormPrintHost::text(const char* key) const { return App().GetText(QString::fromLatin1(key)); }

const CZRowset& CFormPrintHost::printRowset() const { return *m_form.PrintRowset; }

CZDataSource& CFormPrintHost::dataSource() const { return *m_form.dataSource(); }

bool CFormPrintHost::GetCustomFormVariable(QString& name, bool lastPageOfDocument)
{
    return m_form.GetCustomFormVariable(name, lastPageOfDocument);
}

bool CFormPrintHost::IsEndPageOfCurDoc() const { return m_form.FormEngine.IsEndPageOfCurDoc(); }
int CFormPrintHost::CurDocPageCount() const { return m_form.FormEngine.CurDocPageCount(); }
int CFormPrintHost::CurDocItemMax() const { return m_form.FormEngine.CurDocItemMax(); }
int CFormPrintHost::PrintSource() const { return m_form.PrintSource; }
