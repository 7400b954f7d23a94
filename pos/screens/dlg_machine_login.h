#pragma once
// The machine log-in: while a shift stays open on this machine, the cashier recorded
// with it types the sale password again before the sale screen opens. The cashier is
// shown and cannot be changed; Enter is OK, Esc cancels.

#include <QDialog>
#include <QString>

class CKMergeEdit;
class QLineEdit;

// True when the password is the cashier's sale password. An empty cashier code (no one
// holds the till) shows the lock message and never passes.
bool CheckMachineLogin(const QString& cashierCode, const QString& password);

class CDlgMachineLogin : public QDialog {
    Q_OBJECT
public:
    explicit CDlgMachineLogin(QWidget* parent = nullptr);

    QLineEdit* passwordField() const { return m_password; }
    const QString& cashierCode() const { return m_cashierCode; }

public slots:
    // Ends the dialog with OK when the password passes; otherwise it stays open.
    void OnOK();

private:
    QString m_cashierCode;
    CKMergeEdit* m_cashier;
    QLineEdit* m_password;
};
