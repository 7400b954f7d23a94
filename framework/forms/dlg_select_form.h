#pragma once
// The Select Form dialog of document printing: the layout of the document form, the
// range of document numbers, and which kinds of form to print (the document form, the
// GL slip, the withholding-tax form). Preview takes exactly one kind, Print at least one;
// the kinds the form does not offer stay disabled. Ends with 5 (Print), 6 (Preview) or
// 7 (Cancel).

#include <QString>

#include "framework/core/document_print.h"
#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;

constexpr int kSelectFormTemplate = 3012;

// Control ids of the dialog.
enum SelectFormControl {
    kSelectFormList = 1062,
    kSelectFormFrom = 1063,
    kSelectFormTo = 1064,
    kSelectFormDoEdit = 1065,
    kSelectFormPreview = 1077,
    kSelectFormPrinterSetup = 1078,
    kSelectFormPrint = 1111,
    kSelectFormPrintDo = 2097,
    kSelectFormDocument = 8000,
    kSelectFormSlip = 8001,
    kSelectFormTax = 8002,
};

class CDlgSelectForm : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgSelectForm(QWidget* parent = nullptr);

    // What the dialog shows; read back when it ends with Print or Preview.
    CSelectFormData Data;

    bool OnInitDialog() override;
    QWidget* Control(int id) const;

    void OnPrint();
    void OnPreview();
    void OnCheckChanged();
    void OnPrintDoChanged();
    // Cancel, Escape and the window's close button end with 7.
    void reject() override;

private:
    void readBack();
    void finish(int result);

    CKMergeEdit* m_FormList;
    CKMergeEdit* m_DoForm;
    QLineEdit* m_From;
    QLineEdit* m_To;
    QCheckBox* m_Document;
    QCheckBox* m_Slip;
    QCheckBox* m_Tax;
    QCheckBox* m_PrintDo;
    QPushButton* m_Print;
    QPushButton* m_Preview;
    QPushButton* m_PrinterSetup;
    QPushButton* m_Cancel;
};
