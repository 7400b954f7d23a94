#pragma once
// The POS lock: a supervisor approves what the till may not do alone (a price change,
// leaving a changed bill). The user list holds the salespeople allowed to change prices,
// preset to the till's cashier when the cashier is one of them; OK passes only with the
// chosen user's price-change password, otherwise the dialog stays open. Enter is OK, Esc
// cancels.

#include <QDialog>
#include <QString>

class CKMergeEdit;
class QLineEdit;

class CDlgPosLock : public QDialog {
    Q_OBJECT
public:
    explicit CDlgPosLock(QWidget* parent = nullptr);

    CKMergeEdit* userField() const { return m_User; }
    QLineEdit* passwordField() const { return m_Password; }

    QString m_ApprovedUser;  // the code whose price password was accepted; empty until then

public slots:
    void OnOK();

private:
    CKMergeEdit* m_User;
    QLineEdit* m_Password;
};
