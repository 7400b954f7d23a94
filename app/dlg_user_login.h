#pragma once
// The log-on dialog: company, user ID and password. Connect hands the entries to the
// log-on service and closes the dialog once the company database is connected. It shows
// in the middle of the screen, whatever size the main window has reached by then.

#include <QDialog>

#include "app/login.h"

class QLineEdit;

class CDlgUserLogin : public QDialog {
    Q_OBJECT
public:
    explicit CDlgUserLogin(CLoginService& service, QWidget* parent = nullptr);

    QLineEdit* companyBox() const { return m_company; }
    QLineEdit* userBox() const { return m_user; }
    QLineEdit* passwordBox() const { return m_password; }
    // Where the administrator's first password comes from (tests answer in place of
    // the small dialog).

public slots:
    void OnConnect();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CLoginService& m_service;
    QLineEdit* m_company;
    QLineEdit* m_user;
    QLineEdit* m_password;
    NewPasswordPrompt m_askNewPassword;
};
