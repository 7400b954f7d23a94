/*
 * Collects three masked passwords and hands them to CSalePassword, whose ChangePassword decides
 * whether the change is made. m_UserCode must be set before OK is pressed, since it names the
 * record to change. The edits turn typing to capitals as it happens, so OnOK passes their text on
 * as it stands.
 */
#include "dlg_change_password.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "framework/core/app_context.h"
#include "masters/core/sale_password.h"
#include "platform/core/message_service.h"

namespace {

constexpr int kChangePasswordTemplate = 216;

// A masked edit that turns what is typed to capitals, as passwords are kept.
QLineEdit* upperCasePasswordEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // textEdited fires for the user's typing but not for setText, so the handler does not call
    // itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // setText moves the cursor to the end, so it is put back: typing "b" between "A" and "C"
        // gives "ABC" with the cursor still at 2, not 3.
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
    return edit;
}

}  // namespace

CDlgChangePassword::CDlgChangePassword(QWidget* parent)
    : CMyBaseDialog(kChangePasswordTemplate, parent),
      m_old(upperCasePasswordEdit(this)),
      m_new(upperCasePasswordEdit(this)),
      m_retyped(upperCasePasswordEdit(this))
{
    setWindowTitle(App().GetText(QStringLiteral("CHANGE_SALE_PASSWORD")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgChangePassword::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("OLD_PASSWORD$Old password"), this), m_old);
    form->addRow(new QLabel(QStringLiteral("NEW_PASSWORD$New password"), this), m_new);
    form->addRow(new QLabel(QStringLiteral("RETYPE_PASSWORD$Retype password"), this), m_retyped);
    form->addRow(buttons);
}

void CDlgChangePassword::OnOK()
{
    if (m_UserCode.isEmpty()) {
        ShowMessage(AppText("MSG_USERCODE_ERROR"));
        reject();
        return;
    }
    CSalePassword record;
    record.SaleCode = m_UserCode;
    record.Password = m_old->text();
    record.NewPassword = m_new->text();
    record.ConfirmPassword = m_retyped->text();
    if (record.ChangePassword())
        accept();
}
