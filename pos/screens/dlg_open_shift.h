#pragma once
// The open-shift dialog: the cashier picks the shift, the date, the starting change and a
// remark, names themselves by code or name (the field shows "code / name") and types
// their sale password. OK (F11) checks the
// entry and opens the shift (open_shift.h); a refusal or a shift row the database would
// not store leaves the dialog open with what was typed. Esc cancels. "..." changes the
// chosen cashier's sale password. The caption shows the machine and a running clock.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "pos/core/open_shift.h"

class CKMergeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class CDlgOpenShift : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgOpenShift(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // What the fields hold.
    OpenShiftEntry Entry() const;

    CKMergeEdit* docNoField() const { return m_docNo; }
    CKMergeEdit* dateField() const { return m_date; }
    CKMergeEdit* shiftField() const { return m_shift; }
    CKMergeEdit* beginAmountField() const { return m_beginAmount; }
    CKMergeEdit* cashierField() const { return m_cashier; }
    QLineEdit* passwordField() const { return m_password; }
    QPlainTextEdit* remarkField() const { return m_remark; }

public slots:
    // Ends the dialog with OK once the shift is open; otherwise it stays open.
    void OnOK();
    void OnChangePassword();
    // The caption with the time of day, once a second.
    void OnTimer();
    // The cashier field was left: it shows the cashier the typed text names.
    void OnCashierTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString baseCaption() const;
    void showCashiers();
    QString chosenCashier() const;
    QWidget* fieldOf(OpenShiftField field) const;

    CKMergeEdit* m_docNo;
    CKMergeEdit* m_date;
    CKMergeEdit* m_shift;
    CKMergeEdit* m_beginAmount;
    CKMergeEdit* m_cashier;
    QLineEdit* m_password;
    QPlainTextEdit* m_remark;
    QTimer* m_clock;
    QList<ShiftCashier> m_cashiers;
};
