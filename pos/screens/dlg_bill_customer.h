#pragma once
// The bill customer: the name and address that the full tax invoice of the walk-in
// customer carries. The cashier types them, chooses a customer from the customer list
// ("..." or F4), or types "**" and a customer code or member number (or swipes a member
// card) into the name field, which is looked up when the field loses the focus after the
// cashier changed it. OK (F11) takes what the fields hold; Cancel and Esc leave the bill
// as it was.
//
// The caller sets m_Name and m_Address before running the dialog and reads m_Code,
// m_Name and m_Address after OK. The name field is a plain line edit because its look-up
// must tell the cashier's typing from the dialog's own filling of it.

#include <QString>
#include <functional>

#include "framework/forms/my_base_dialog.h"

class CTillSession;
class QLineEdit;
class QPlainTextEdit;

class CDlgBillCustomer : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgBillCustomer(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    QString m_Code;  // the customer chosen or found here; empty unless one was
    QString m_Name;
    QString m_Address;  // lines separated by CR LF

    QLineEdit* nameField() const { return m_NameEdit; }
    QPlainTextEdit* addressField() const { return m_AddressEdit; }

public slots:
    void OnBrowseCustomer();
    void OnOkButton();
    // The name field lost the focus: a name the cashier changed is looked up.
    void OnNameKillFocus();
    void LookUpCustomerCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCustomer(const QString& code, const QString& name, const QString& address);

    QLineEdit* m_NameEdit;
    QPlainTextEdit* m_AddressEdit;
};

// "030" and the bill-customer button: runs the dialog (through the runner, which tests
// script) on the bill's customer name and address and hands what OK returns to the bill.
// A bill that is only shown is not changed: the command is refused.
void OpenBillCustomer(CTillSession& session, const std::function<int(QDialog&)>& runner);
