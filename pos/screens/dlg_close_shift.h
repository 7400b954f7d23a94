#pragma once
// The close-shift dialog: shows the till's open shift (number, date, shift, cashier,
// remark), takes the cashier's sale password and closes the shift with its totals
// (close_shift.h). OK (Enter, F11) stays open after a wrong password or a close the
// database refused, with the message shown; Esc cancels. Without an open shift the
// dialog stays empty and only Esc leaves it. The caption shows the machine and a
// running clock.

#include <QString>
#include <functional>

#include "framework/forms/my_base_dialog.h"
#include "pos/core/close_shift.h"

class CKMergeEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

class CDlgCloseShift : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgCloseShift(QWidget* parent = nullptr);

    // Opens the receipt printer's serial port the way the till prints (true when its
    // settings took). Tests put their own in place; an empty one puts the real one back.
    using PrinterPortCheck = std::function<bool(const QString& port)>;
    static void SetPrinterPortCheck(PrinterPortCheck check);

    bool OnInitDialog() override;

    // The open shift of the till's settings store, and its totals.
    void LoadShift();
    void ComputeTotals();
    bool CheckCashierPassword();
    // True once the shift row holds its totals.
    bool SaveShiftClose();

    bool IsShiftLoaded() const { return m_ShiftRow.Loaded; }
    const CShiftTotals& Totals() const { return m_Totals; }

    CKMergeEdit* docNoField() const { return m_DocNo; }
    CKMergeEdit* dateField() const { return m_DocDate; }
    CKMergeEdit* shiftField() const { return m_Shift; }
    CKMergeEdit* cashierField() const { return m_Cashier; }
    QLineEdit* passwordField() const { return m_Password; }
    QPlainTextEdit* remarkField() const { return m_Remark; }

public slots:
    // Nothing without an open shift; ends the dialog with OK once the shift is closed.
    void OnOK();
    // The caption with the time of day, once a second.
    void OnTimer();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString baseCaption() const;
    void CheckPrinterPort();

    CKMergeEdit* m_DocNo;
    CKMergeEdit* m_DocDate;
    CKMergeEdit* m_Shift;
    CKMergeEdit* m_Cashier;
    QLineEdit* m_Password;
    QPlainTextEdit* m_Remark;
    QTimer* m_Clock;
    CClosingShift m_ShiftRow;
    CShiftTotals m_Totals;
};
