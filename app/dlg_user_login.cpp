/*
 * Collects company, user and password, hands them to the log-on service and acts on its answer.
 * The constructor fills in the company and user of the login default, leaving the password to be
 * typed. OnConnect can run any number of times: Connected alone accepts the dialog, while the
 * other results handled keep it open with the focus in the box concerned. During Connect the
 * service can call m_askNewPassword, which opens a second dialog over this one.
 */
#include "dlg_user_login.h"

#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include "app/data_source_list.h"
#include "app/dlg_new_password.h"
#include "framework/core/app_context.h"
#include "platform/core/ui_services.h"

namespace {

QLineEdit* entryBox(QWidget* parent, const QFont& font)
{
    auto* box = new QLineEdit(parent);
    box->setFont(font);
    return box;
}

QLabel* caption(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The company box completes the names of the stored connections.
void offerStoredCompanies(CZDataSource& localDatabase, QLineEdit* box)
{
    QList<StoredConnection> stored;
    // A failed read is passed over silently: the box then merely offers no names, and a company
    // can still be typed.
    if (!LoadStoredConnections(localDatabase, stored, nullptr))
        return;
    QStringList names;
    for (const StoredConnection& connection : stored)
        names << connection.companyName;
    // The box is the completer's parent and frees it. Ignoring case, typing "no" also offers
    // "North".
    auto* completer = new QCompleter(names, box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
}

}  // namespace

CDlgUserLogin::CDlgUserLogin(CLoginService& service, QWidget* parent)
    : QDialog(parent),
      m_service(service),
      m_company(entryBox(this, QToolTip::font())),
      m_user(entryBox(this, QToolTip::font())),
      m_password(entryBox(this, QToolTip::font()))
{
    const CAppContext& app = service.app();
    setWindowTitle(app.GetText(QStringLiteral("LOGIN_TITLE")).arg(app.BuildNumberText));
    m_password->setEchoMode(QLineEdit::Password);
    // The lambda holds this dialog's pointer, so the prompt must not be called once the dialog is
    // gone.
    m_askNewPassword = [this] { return AskNewPassword(m_service.app(), this); };

    const LoginDefault last = ReadLoginDefault();
    m_company->setText(last.company);
    offerStoredCompanies(service.app().LocalDatabase, m_company);
    m_user->setText(last.user);

    QFont bold = QToolTip::font();
    bold.setWeight(QFont::Bold);
    auto* connectButton = new QPushButton(app.GetText(QStringLiteral("LOGIN_CONNECT")), this);
    // As the default button it is also pressed by Enter in the entry boxes.
    connectButton->setDefault(true);
    auto* cancelButton = new QPushButton(app.GetText(QStringLiteral("CANCEL")), this);
    connect(connectButton, &QPushButton::clicked, this, &CDlgUserLogin::OnConnect);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption(app.GetText(QStringLiteral("LOGIN_CONNECTION")), bold, this), 0, 0);
    grid->addWidget(m_company, 0, 1);
    grid->addWidget(caption(app.GetText(QStringLiteral("LOGIN_USER_ID")), bold, this), 1, 0);
    grid->addWidget(m_user, 1, 1);
    grid->addWidget(caption(app.GetText(QStringLiteral("LOGIN_PASSWORD")), bold, this), 2, 0);
    grid->addWidget(m_password, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(connectButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 3, 1);
    m_password->setFocus();
}

void CDlgUserLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // At start the main window is still being maximized: centred on it, the dialog would
    // sit in its corner on a small screen.
    const QRect screen = UiServices().screenGeometry();
    // A 400 by 300 frame has its centre at (199, 149); on a 1920 by 1080 screen, centred at (959,
    // 539), the dialog moves to (760, 390). Without a valid screen rectangle it stays where it was
    // placed.
    if (screen.isValid())
        move(screen.center() - QRect(QPoint(), frameGeometry().size()).center());
}

void CDlgUserLogin::OnConnect()
{
    setCursor(Qt::WaitCursor);
    const LoginResult result =
        m_service.Connect({m_company->text(), m_user->text(), m_password->text()}, m_askNewPassword);
    // The wait cursor is taken off before the result is handled, so a dialog that stays open has
    // its normal cursor back.
    unsetCursor();
    switch (result) {
    case LoginResult::Connected:
        accept();
        return;
    case LoginResult::UserEmpty:
        m_user->setFocus();
        return;
    case LoginResult::Refused:
        // The password is typed again, never into a field that would show it.
        m_password->clear();
        m_password->setFocus();
        return;
    // Unlike after a refusal, the password typed is kept, so Connect can be pressed again straight
    // away.
    case LoginResult::PasswordNotChosen:
        m_password->setFocus();
        return;
    case LoginResult::CompanyEmpty:
    case LoginResult::UnknownCompany:
        m_company->setFocus();
        return;
    }
}
