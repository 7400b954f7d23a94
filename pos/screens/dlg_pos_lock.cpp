#include "pos/screens/dlg_pos_lock.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/pos_lock.h"

CDlgPosLock::CDlgPosLock(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_User(new CKMergeEdit(this)),
      m_Password(new QLineEdit(this))
{
    m_User->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXSale WHERE CHANGEPRICE = 1"),
                              QString());
    m_User->SetData(PosLockPresetUser());
    m_Password->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(AppText("BTN_OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(AppText("CANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPosLock::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(AppText("USER_ID"), m_User);
    form->addRow(AppText("PASSWORD"), m_Password);
    form->addRow(buttons);
    m_Password->setFocus();
}

void CDlgPosLock::OnOK()
{
    QString approver;
    if (CheckPosLockApproval(m_User->GetComboData(), m_Password->text(), &approver)) {
        m_ApprovedUser = approver;
        accept();
    }
}
