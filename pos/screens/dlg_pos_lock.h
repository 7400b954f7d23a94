#pragma once
// The POS lock: a supervisor approves what the till may not do alone (a price change,
// leaving a changed bill, a reprint), which the dialog names under its title. The user
// list holds the salespeople allowed to change prices, code and name, preset to the
// till's cashier when the cashier is one of them; OK passes only with the chosen user's
// price-change password, otherwise the dialog stays open. Enter is OK, Esc cancels.

#include <QDialog>
#include <QString>

#include "pos/core/pos_lock.h"

class CKMergeEdit;
class QLabel;
class QLineEdit;

class CDlgPosLock : public QDialog {
    Q_OBJECT
public:
    explicit CDlgPosLock(TillApproval what, QWidget* parent = nullptr);

    CKMergeEdit* userField() const { return m_User; }
    QLineEdit* passwordField() const { return m_Password; }
    QLabel* purposeLabel() const { return m_Purpose; }

    QString m_ApprovedUser;  // the code whose price password was accepted; empty until then

public slots:
    void OnOK();

private:
    QLabel* m_Purpose;
    CKMergeEdit* m_User;
    QLineEdit* m_Password;
};
