/*
 * Builds the dialog for a new company and runs its creation. The engine given to the constructor
 * decides which input widgets exist: a file row for SQLite, server rows otherwise, and the
 * pointers of the other set stay null. typedCompany() gathers the widgets into a NewCompany by the
 * same engine, and OnOK() hands that to CreateCompany and reports the outcome. The file path
 * follows the company name until m_fileChosen is set.
 */
#include "app/dlg_create_company.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/save_file_path.h"
#include "platform/core/ui_services.h"

namespace {

// The usual PostgreSQL port. It is only the starting value of the spin box, so another port can be
// typed.
constexpr int kDefaultPostgresPort = 5432;

// Gives back the widget it was handed, with its own type, so that a widget can be made and named
// in one expression, even in the initializer list.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

CDlgCreateCompany::CDlgCreateCompany(CZDataSource& localDatabase, DbEngine engine, ExampleSource example,
                                     QWidget* parent)
    : CBaseDialog(0, parent),
      m_local(localDatabase),
      m_engine(engine),
      m_example(std::move(example)),
      m_name(named(new QLineEdit(this), "companyName")),
      m_progress(named(new QProgressBar(this), "exampleProgress"))
{
    // Each field is made in its place on the screen, top to bottom, which is the order
    // Tab walks them in.
    auto* fields = new QFormLayout;
    fields->addRow(AppText("NEW_COMPANY_NAME"), m_name);
    if (engine == DbEngine::SQLite) {
        setWindowTitle(AppText("NEW_COMPANY_FILE_TITLE"));
        m_file = named(new QLineEdit(this), "file");
        // textEdited comes only from the user's typing, not from setText. The path written by the
        // name handler below therefore doesn't count as a file of the user's own.
        connect(m_file, &QLineEdit::textEdited, this, [this] { m_fileChosen = true; });
        connect(m_name, &QLineEdit::textEdited, this, [this] {
            if (!m_fileChosen)
                m_file->setText(QDir::toNativeSeparators(OfferedFile()));
        });
        auto* browse = named(new QPushButton(AppText("DS_BROWSE"), this), "browse");
        // Push buttons in a dialog are auto-default, so without this Enter in a text field could
        // open the file dialog instead of pressing OK.
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, &CDlgCreateCompany::OnBrowse);
        auto* file = new QHBoxLayout;
        file->addWidget(m_file, 1);
        file->addWidget(browse);
        fields->addRow(AppText("NEW_COMPANY_FILE"), file);
    } else {
        setWindowTitle(AppText("NEW_COMPANY_DATABASE_TITLE"));
        m_host = named(new QLineEdit(QStringLiteral("localhost"), this), "host");
        m_port = named(new QSpinBox(this), "port");
        // Port 0 can't be connected to and 65535 is the highest TCP port, so typedCompany() needs
        // no check of its own.
        m_port->setRange(1, 65535);
        m_port->setValue(kDefaultPostgresPort);
        m_user = named(new QLineEdit(this), "user");
        m_password = named(new QLineEdit(this), "password");
        m_password->setEchoMode(QLineEdit::Password);
        m_database = named(new QLineEdit(this), "database");
        fields->addRow(AppText("NEW_COMPANY_SERVER"), m_host);
        fields->addRow(AppText("NEW_COMPANY_PORT"), m_port);
        fields->addRow(AppText("NEW_COMPANY_SERVER_USER"), m_user);
        fields->addRow(AppText("NEW_COMPANY_SERVER_PASSWORD"), m_password);
        fields->addRow(AppText("NEW_COMPANY_DATABASE"), m_database);
    }
    m_withExample = named(new QCheckBox(AppText("NEW_COMPANY_EXAMPLE_DATA"), this), "exampleData");
    fields->addRow(QString(), m_withExample);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = named(buttons->addButton(AppText("BTN_OK"), QDialogButtonBox::AcceptRole), "ok");
    auto* cancel = named(buttons->addButton(AppText("CANCEL"), QDialogButtonBox::RejectRole), "cancel");
    connect(ok, &QPushButton::clicked, this, &CDlgCreateCompany::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDlgCreateCompany::reject);
    // Hidden explicitly, so that showing the dialog doesn't show the bar too; OnOK() relies on
    // isHidden() to notice the first step.
    m_progress->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
}

QString CDlgCreateCompany::OfferedFile() const
{
    return OfferedFilePath(App().GetDataFolder(), m_name->text(), QStringLiteral("db"));
}

// Connected only in the SQLite branch, since it uses m_file, which is null for a server.
void CDlgCreateCompany::OnBrowse()
{
    // A path already in the box is where the file dialog starts; an empty box falls back on the
    // one made from the name.
    const QString offered = m_file->text().isEmpty() ? OfferedFile() : m_file->text();
    const QString chosen =
        UiServices().saveFileName(this, AppText("NEW_COMPANY_FILE_TITLE"), offered, AppText("NEW_COMPANY_FILE_FILTER"));
    if (chosen.isEmpty())
        return;
    m_file->setText(QDir::toNativeSeparators(chosen));
    // setText doesn't emit textEdited, so the flag has to be set by hand, or the next letter typed
    // in the name would replace the browsed path.
    m_fileChosen = true;
}

NewCompany CDlgCreateCompany::typedCompany() const
{
    NewCompany company;
    company.companyName = m_name->text().trimmed();
    company.engine = m_engine;
    company.exampleData = m_withExample->isChecked();
    if (m_engine == DbEngine::SQLite) {
        // The box shows native separators; the rest of the program gets Qt's forward slashes, so
        // C:\data\a.db becomes C:/data/a.db on Windows.
        company.file = QDir::fromNativeSeparators(m_file->text().trimmed());
        return company;
    }
    company.server.engine = DbEngine::PostgreSQL;
    company.server.fileOrHost = m_host->text().trimmed();
    company.server.port = m_port->value();
    company.server.user = m_user->text().trimmed();
    // Not trimmed, unlike the other texts: a space can be part of a password.
    company.server.password = m_password->text();
    company.database = m_database->text().trimmed();
    return company;
}

void CDlgCreateCompany::OnOK()
{
    // The work runs here, between two events: the bar is painted at each step, and the
    // dialog takes no clicks meanwhile.
    setEnabled(false);
    const auto progress = [this](int done, int steps) {
        m_progress->setRange(0, steps);
        m_progress->setValue(done);
        // The bar appears at the first step reported, so a creation that reports none never shows
        // it. The layout is activated at once because no event loop runs here to give the bar its
        // place.
        if (m_progress->isHidden()) {
            m_progress->show();
            layout()->activate();
        }
        // repaint() paints immediately, while update() would only queue an event that waits until
        // the work is over.
        m_progress->repaint();
    };
    const std::optional<CompanyNotCreated> failure = CreateCompany(m_local, typedCompany(), m_example, progress);
    // Enabled again before the outcome is looked at, so that after a failure the entries can be
    // changed and OK pressed once more.
    setEnabled(true);
    m_progress->hide();
    if (failure) {
        const QString detail = failure->detail.isEmpty() ? QString() : QStringLiteral("\n") + failure->detail;
        ShowMessage(App().GetText(failure->textKey) + detail);
        return;
    }
    ShowMessage(AppText("MSG_NEW_COMPANY_CREATED"));
    accept();
}
