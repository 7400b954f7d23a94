#pragma once
// What the goods-return form's dialogs share: their fields in captioned rows, the buttons
// "F11=Ok" and "Esc=Cancel" below them, and F11 running the dialog's OK.

#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QFormLayout;
class QVBoxLayout;

class CDlgReturnBase : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgReturnBase(int templateId, QWidget* parent = nullptr);

    // Reads the fields back and closes with OK when they are acceptable.
    virtual void OnOK() = 0;

protected:
    // A captioned row ("KEY$Default") with a new field named by its control id.
    CKMergeEdit* addField(int id, const QString& caption, bool enabled = true);
    // The rows go here, the buttons below them (added by finishLayout).
    QFormLayout* rows() const { return m_rows; }
    void finishLayout();
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    QFormLayout* m_rows = nullptr;
};
