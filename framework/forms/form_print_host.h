#pragma once
// What document printing and the layout's variables ask of a database form, answered by
// the form's members: the rules (document_print.h, form_variables.h) stay apart from the
// window.

#include <functional>

#include "framework/core/document_print.h"
#include "framework/core/form_variables.h"

class CDlgSelectForm;
class CMyBaseDBFormView;

class CFormPrintHost : public CDocumentPrintHost, public CFormVariableHost {
public:
    explicit CFormPrintHost(CMyBaseDBFormView& form) : m_form(form) {}

    // CDocumentPrintHost
    CDocumentPrintMembers& printMembers() override;
    bool mayPrintDocuments() const override;
    QStringList formFiles() const override;
    QString slipFormFile() const override;
    QString taxFormFile() const override;
    QString currentFormFile() const override;
    void setCurrentFormFile(const QString& file) override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    int runSelectForm(CSelectFormData& data) override;
    bool loadLayout(const QString& file, QString* why) override;
    int GetItemPerPage() const override;
    void AddDocProperty(int pages, int rowOrder, int detailCount) override;
    int OpenFormRowset(const QString& keyField, const QString& from, const QString& to) override;
    CZRowset& printRowset() override;
    int GetPrintDetailCount(int printMode, CZRowset* rowset) override;
    bool runPrintJob(int printChoice, bool askPrinter) override;
    void showMessage(const QString& text) override;
    QString text(const char* key) const override;

    // CFormVariableHost
    const CZRowset& printRowset() const override;
    CZDataSource& dataSource() const override;
    bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) override;
    bool IsEndPageOfCurDoc() const override;
    int CurDocPageCount() const override;
    int CurDocItemMax() const override;
    int PrintSource() const override;

private:
    CMyBaseDBFormView& m_form;
};

// The Select Form dialog's run: exec() unless a test answers for the user.
using SelectFormRunner = std::function<int(CDlgSelectForm& dialog)>;
void SetSelectFormRunner(SelectFormRunner runner);
