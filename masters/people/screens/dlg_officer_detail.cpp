/*
 * Edits the further values of a staff line, which pass in and out through public members. The
 * caller sets them before OnInitDialog, which fills the edits but leaves the password edits empty.
 * OK reads address and telephone, then settles the sale password and, when the box is ticked, the
 * price password; a refusal leaves the dialog open. Ticking the box enables the price edits,
 * unticking empties and disables them.
 */
#include "masters/people/screens/dlg_officer_detail.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "masters/people/core/staff_passwords.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kOfficerDetailTemplate = 10865;

QLineEdit* passwordEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setEchoMode(QLineEdit::Password);
    // setText moves the cursor to the end, so its place is saved and put back to let the user type
    // in the middle. textEdited reports only the user's edits, so this setText does not call the
    // lambda again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
    return edit;
}

}  // namespace

CDlgOfficerDetail::CDlgOfficerDetail(QWidget* parent)
    : CMyBaseDialog(kOfficerDetailTemplate, parent),
      m_Address(new QPlainTextEdit(this)),
      m_Telephone(new CKMergeEdit(this)),
      m_Password(passwordEdit(this, kOfficerPasswordEdit)),
      m_PasswordRepeat(passwordEdit(this, kOfficerPasswordRepeat)),
      m_ChangePrice(new QCheckBox(QStringLiteral("CHANGE_PRICE_ALLOWED$"), this)),
      m_PricePassword(passwordEdit(this, kOfficerPricePasswordEdit)),
      m_PricePasswordRepeat(passwordEdit(this, kOfficerPricePasswordRepeat))
{
    m_Address->setObjectName(QString::number(kOfficerAddressEdit));
    m_Telephone->setObjectName(QString::number(kOfficerTelephoneEdit));
    m_ChangePrice->setObjectName(QString::number(kOfficerChangePriceCheck));
    // clicked reports the user's clicks only; setChecked in OnInitDialog does not raise it, which
    // is why ShowPriceEdits is called directly there.
    connect(m_ChangePrice, &QCheckBox::clicked, this, &CDlgOfficerDetail::OnChangePriceClicked);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("OFFICER_ADDRESS$"), m_Address);
    form->addRow(QStringLiteral("OFFICER_TELE$"), m_Telephone);
    form->addRow(QStringLiteral("PASSWORD$"), m_Password);
    form->addRow(QStringLiteral("RETYPE_PASSWORD$"), m_PasswordRepeat);
    form->addRow(m_ChangePrice);
    form->addRow(QStringLiteral("PASSWORD$"), m_PricePassword);
    form->addRow(QStringLiteral("RETYPE_PASSWORD$"), m_PricePasswordRepeat);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("!BTN_OK$OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("!IDCANCEL$Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgOfficerDetail::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool CDlgOfficerDetail::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("OFFICER_DETAIL_TITLE"));
    m_Address->setPlainText(Address);
    m_Telephone->SetData(Telephone);
    m_ChangePrice->setChecked(ChangePriceFlag != 0);
    ShowPriceEdits(ChangePriceFlag != 0);
    return true;
}

// Finds an edit by the object name that passwordEdit gave it; null for an id that belongs to none
// of the four.
QLineEdit* CDlgOfficerDetail::PasswordEdit(int id) const
{
    for (QLineEdit* edit : {m_Password, m_PasswordRepeat, m_PricePassword, m_PricePasswordRepeat})
        if (edit->objectName() == QString::number(id))
            return edit;
    return nullptr;
}

void CDlgOfficerDetail::ShowPriceEdits(bool on)
{
    for (QLineEdit* edit : {m_PricePassword, m_PricePasswordRepeat}) {
        // Emptying them keeps a half-typed price password from coming back when the box is ticked
        // again.
        if (!on)
            edit->clear();
        edit->setEnabled(on);
    }
    if (on)
        m_PricePassword->setFocus();
}

void CDlgOfficerDetail::OnChangePriceClicked() { ShowPriceEdits(m_ChangePrice->isChecked()); }

bool CDlgOfficerDetail::TakePassword(QLineEdit* typed, QLineEdit* repeat, const QString& stored, QString* hash)
{
    const CPasswordEntry entry = CheckPasswordEntry(typed->text(), repeat->text(), stored);
    switch (entry.outcome) {
    case CPasswordEntry::Keep:
        *hash = stored;
        return true;
    case CPasswordEntry::Set:
        *hash = entry.Hash;
        return true;
    case CPasswordEntry::Empty:
        ShowMessage(AppText("MSG_EMPTY_PASSWORD"));
        (entry.focusRepeat ? repeat : typed)->setFocus();
        return false;
    case CPasswordEntry::Mismatch:
        ShowMessage(AppText("MSG_PASSWORD_MISMATCH"));
        // The edits mask their text, so the user cannot see which of the two is wrong; both are
        // typed again.
        typed->clear();
        repeat->clear();
        typed->setFocus();
        return false;
    }
    // Reached only by a value outside the four outcomes, since each case above returns.
    return false;
}

bool CDlgOfficerDetail::CheckPasswords()
{
    QString password;
    // The results wait in locals until both pairs pass, so a refused price password leaves the
    // sale hash as it was.
    if (!TakePassword(m_Password, m_PasswordRepeat, Password, &password))
        return false;
    // Unticked, the price pair is not checked and the stored price hash survives with the flag at
    // 0; a later tick with both edits left empty keeps that hash.
    QString pricePassword = PricePassword;
    const bool ticked = m_ChangePrice->isChecked();
    if (ticked && !TakePassword(m_PricePassword, m_PricePasswordRepeat, PricePassword, &pricePassword))
        return false;
    Password = password;
    PricePassword = pricePassword;
    ChangePriceFlag = ticked ? 1 : 0;
    return true;
}

void CDlgOfficerDetail::OnOK()
{
    Address = m_Address->toPlainText();
    Telephone = m_Telephone->GetData();
    if (CheckPasswords())
        accept();
}

void CDlgOfficerDetail::keyPressEvent(QKeyEvent* event)
{
    // F11 goes through the same checks as the OK button and is not passed on to the base.
    if (event->key() == Qt::Key_F11) {
        OnOK();
        event->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
