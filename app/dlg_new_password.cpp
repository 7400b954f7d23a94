/*
 * Shows two masked boxes and hands back both texts just as they were typed. They are not compared
 * or checked for being empty here, so the caller can receive two that differ.
 */
#include "dlg_new_password.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "framework/core/app_context.h"

namespace {

QLineEdit* passwordBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

class CDlgNewPassword : public QDialog {
public:
    CDlgNewPassword(const CAppContext& app, QWidget* parent, const QString& title)
        : QDialog(parent), m_first(passwordBox(this)), m_second(passwordBox(this))
    {
        setWindowTitle(title.isEmpty() ? app.GetText(QStringLiteral("LOGIN_CHOOSE_PASSWORD")) : title);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* form = new QFormLayout(this);
        form->addRow(app.GetText(QStringLiteral("LOGIN_NEW_PASSWORD"), true), m_first);
        form->addRow(app.GetText(QStringLiteral("LOGIN_CONFIRM_PASSWORD"), true), m_second);
        form->addRow(buttons);
        // The box is reached first by the keyboard, so typing can start at once.
        m_first->setFocus();
    }

    NewPassword typed() const { return {m_first->text(), m_second->text()}; }

private:
    QLineEdit* m_first;
    QLineEdit* m_second;
};

}  // namespace

// Any end other than Accepted, such as Esc, gives nullopt, which keeps a cancelled dialog apart
// from one accepted with both boxes empty. The texts are copied out before the local dialog is
// destroyed.
std::optional<NewPassword> AskNewPassword(const CAppContext& app, QWidget* parent, const QString& title)
{
    CDlgNewPassword dialog(app, parent, title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.typed();
}
