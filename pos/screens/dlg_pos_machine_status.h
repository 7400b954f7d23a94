#pragma once
// The machine status dialog: a supervisor chooses a till, sees its description and
// whether it is in use, and sets its status. OK (F11) asks first, writes the status
// (machine_status.h) and empties the fields for the next till; the dialog stays open
// until Esc.

#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QLineEdit;

class CDlgPosMachineStatus : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPosMachineStatus(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    CKMergeEdit* machineField() const { return m_Machine; }
    CKMergeEdit* statusField() const { return m_Status; }
    QLineEdit* descriptionField() const { return m_Description; }

public slots:
    // Shows the chosen till's description and status.
    void OnMachineChosen();
    void OnOK();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateMachineStatus();

    CKMergeEdit* m_Machine;
    CKMergeEdit* m_Status;
    QLineEdit* m_Description;
};
