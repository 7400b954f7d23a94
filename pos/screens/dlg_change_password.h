#pragma once
// Changes a cashier's sale password: the old one, the new one and the new one again.
// The caller sets m_UserCode to the cashier's code before it runs the dialog; the dialog
// ends with OK once the new password is stored.

#include <QString>

#include "framework/forms/my_base_dialog.h"

class QLineEdit;

class CDlgChangePassword : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgChangePassword(QWidget* parent = nullptr);

    QString m_UserCode;

    QLineEdit* oldPasswordField() const { return m_old; }
    QLineEdit* newPasswordField() const { return m_new; }
    QLineEdit* retypedPasswordField() const { return m_retyped; }

public slots:
    // Without a user code: says so and ends the dialog without a change. Otherwise stores
    // the new password and ends with OK, or stays open after the refusal's message.
    void OnOK();

private:
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_retyped;
};
