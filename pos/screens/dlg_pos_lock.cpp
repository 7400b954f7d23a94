/*
 * Asks for a user and a password and closes as accepted only when CheckPosLockApproval agrees. The
 * constructor builds and fills everything, so the dialog is ready to run at once, and the caller
 * reads m_ApprovedUser afterwards.
 */
#include "pos/screens/dlg_pos_lock.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

CDlgPosLock::CDlgPosLock(TillApproval what, QWidget* parent)
    : QDialog(parent),
      m_Purpose(new QLabel(App().GetText(PosLockPurposeKey(what)), this)),
      m_User(new CKMergeEdit(this)),
      m_Password(new QLineEdit(this))
{
    setWindowTitle(AppText("POS_LOCK_TITLE"));
    m_Purpose->setWordWrap(true);
    m_User->InitialComboTable(&App().MainDataSource,
                              QStringLiteral("SELECT Code, Name FROM KXSale WHERE CHANGEPRICE = 1 ORDER BY Code"),
                              QStringLiteral("CODE_ID$Code,Code,80^LIST_NAME$Name,Name,200"));
    m_User->SetData(PosLockPresetUser());
    m_Password->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(AppText("BTN_OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(AppText("CANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // The accepted signal goes to OnOK and not straight to accept, which is what lets a refused
    // password keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPosLock::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(m_Purpose);
    form->addRow(AppText("USER_ID"), m_User);
    form->addRow(AppText("PASSWORD"), m_Password);
    form->addRow(buttons);
    // The user may already be preset, so typing starts at the password.
    m_Password->setFocus();
}

void CDlgPosLock::OnOK()
{
    QString approver;
    if (CheckPosLockApproval(m_User->GetComboData(), m_Password->text(), &approver)) {
        // The code comes from the check, not from the list field, and is stored before accept so
        // that it is there when the dialog returns.
        m_ApprovedUser = approver;
        accept();
        return;
    }
    // The cursor goes where the refusal points: the list when nobody was chosen.
    if (m_User->GetComboData().trimmed().isEmpty())
        m_User->setFocus();
    else
        m_Password->setFocus();
}
