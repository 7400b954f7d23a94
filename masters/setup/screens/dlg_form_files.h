#pragma once
// The forms page of the transaction configuration: the printed-form layouts a
// transaction's documents may be printed with, and the layouts of its slip and of its
// withholding-tax certificate. Each field and grid line picks its layout from the
// layouts in the printed-form folder.

#include <QString>

#include "masters/setup/core/trans_config.h"
#include "platform/ui/base_dialog.h"

class CKInputListWnd;
class CKMergeEdit;

// The page's fields, by the ids they answer to.
enum FormFilesField { kFormSlip = 10350, kFormWTax = 10442 };

class CDlgFormFiles : public CBaseDialog {
    Q_OBJECT
public:
    explicit CDlgFormFiles(QWidget* parent = nullptr);

    // The page operations of the form.
    void LoadConfig(const QString& key);
    bool SaveConfig(const QString& key);
    void ClearConfig();

    // Offers the layouts in a pop-up beside the widget that asks (the focused one when
    // none is given); true, with the chosen name, when the user chose one.
    bool PickFormFile(QString& chosen, QWidget* asking = nullptr);

    CFormFilesConfig Config() const;
    CKMergeEdit* Field(FormFilesField id) const;
    CKInputListWnd* Grid() const { return m_Grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const CFormFilesConfig& config);
    bool PickAt(QString& chosen, const QRect& asking);

    CKMergeEdit* m_Slip;
    CKMergeEdit* m_WTax;
    CKInputListWnd* m_Grid;
};
