/*
 * Asks the cashier who holds the till for the sale password again. The constructor reads the code
 * from the open shift once and keeps it in m_cashierCode; OnOK checks the password against that
 * copy through CheckMachineLogin, which can also be called without the dialog.
 */
#include "dlg_machine_login.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "masters/core/sale_password.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/shift_state.h"

bool CheckMachineLogin(const QString& cashierCode, const QString& password)
{
    // An empty code is refused before any password is looked at, so the cashier sees the reason
    // instead of a password message.
    if (XIsStringEmpty(cashierCode)) {
        ShowMessage(AppText("MSG_NOBODY_HOLDS_TILL"));
        return false;
    }
    CSalePassword cashier;
    cashier.SaleCode = cashierCode;
    cashier.Password = password;
    return cashier.CheckPassword();
}

CDlgMachineLogin::CDlgMachineLogin(QWidget* parent)
    : QDialog(parent),
      m_cashierCode(TillOpenShift(App().MainDataSource).cashierCode),
      m_cashier(new CKMergeEdit(this)),
      m_password(new QLineEdit(this))
{
    setWindowTitle(AppText("MACHINE_LOGIN_TITLE").arg(AppText("POS_NO"), App().posConfig.MachineNo));
    m_cashier->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXSale"), QString());
    m_cashier->SetData(m_cashierCode);
    // The field is for display only: OnOK uses m_cashierCode and does not read it back.
    m_cashier->setEnabled(false);
    m_password->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(AppText("KEY_ENTER_OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(AppText("KEY_ESC_CANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMachineLogin::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(AppText("USER_ID"), m_cashier);
    form->addRow(AppText("PASSWORD"), m_password);
    form->addRow(buttons);
    // The password is the one thing to type, so the cursor starts there.
    m_password->setFocus();
}

void CDlgMachineLogin::OnOK()
{
    // A failed check returns without closing, and the typed password stays in the field.
    if (CheckMachineLogin(m_cashierCode, m_password->text()))
        accept();
}
