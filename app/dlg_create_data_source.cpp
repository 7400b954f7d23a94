/*
 * Edits the stored company connections through one set of fields and a list. LoadList() fills
 * m_connections and the list in the same order, so a row number is valid in both, and
 * OnSelectRow() copies that entry into the fields. OnProviderChanged() fits the fields to a file
 * or a server provider and has to run after each change of provider. Saving and deleting go to the
 * local database first and then call LoadList(), so the list shows what is stored.
 */
#include "app/dlg_create_data_source.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/command_table.h"
#include "app/data_source_list.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/menu_translation.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/fit_columns.h"

namespace {

// The list's columns: their captions and widths, and which field each shows.
enum ListColumn { kColumnDatabase, kColumnName, kColumnServer, kColumnProvider };
// The entries stand in the order of ListColumn, and LoadList() passes the texts of a row in that
// order too; a column moved in one place has to move in all three.
const struct {
    const char* caption;
    int width;
} kColumns[] = {
    {"DS_COLUMN_DATABASE", 100}, {"DS_COLUMN_NAME", 200}, {"DS_COLUMN_SERVER", 150}, {"DS_COLUMN_PROVIDER", 150}};

// The control's number in decimal becomes its object name, so 10253 is named "10253" and
// Control(10253) finds it.
template <typename Widget>
Widget* dataSourceControl(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Not auto-default, so that Enter in a text field doesn't set off a test, a deletion or a save.
QPushButton* dataSourceButton(const char* key, int id, QWidget* parent)
{
    auto* b = dataSourceControl(new QPushButton(AppText(key), parent), id);
    b->setAutoDefault(false);
    return b;
}

// The provider as the user reads it; the layer's own words when no text has it.
QString providerText(const CZProviderInfo& provider)
{
    // The key is built in upper case: a provider named "abc" is looked up as DS_PROVIDER_ABC.
    const QString text = App().GetText(QStringLiteral("DS_PROVIDER_") + provider.name.toUpper());
    return text.isEmpty() ? provider.description : text;
}

}  // namespace

// Only builds and connects the controls. The providers, column captions and stored connections
// come in OnInitDialog().
CDlgCreateDataSource::CDlgCreateDataSource(CZDataSource& localDatabase, QWidget* parent)
    : CBaseDialog(kCreateDataSourceTemplate, parent),
      m_local(localDatabase),
      m_provider(dataSourceControl(new QComboBox(this), kDataSourceProvider)),
      m_serverLabel(dataSourceControl(new QLabel(this), kDataSourceServerLabel)),
      m_server(dataSourceControl(new QLineEdit(this), kDataSourceServer)),
      m_browse(dataSourceButton("DS_BROWSE", kDataSourceBrowse, this)),
      m_database(dataSourceControl(new QLineEdit(this), kDataSourceDatabase)),
      m_name(dataSourceControl(new QLineEdit(this), kDataSourceName)),
      m_user(dataSourceControl(new QLineEdit(this), kDataSourceUser)),
      m_password(dataSourceControl(new QLineEdit(this), kDataSourcePassword)),
      m_list(dataSourceControl(new QTreeWidget(this), kDataSourceList))
{
    m_password->setEchoMode(QLineEdit::Password);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);

    auto* fields = new QGridLayout;
    const auto addRow = [fields, this](int row, const char* key, QWidget* field) {
        fields->addWidget(new QLabel(AppText(key), this), row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, "DS_PROVIDER", m_provider);
    fields->addWidget(m_serverLabel, 1, 0);
    auto* server = new QHBoxLayout;
    server->addWidget(m_server, 1);
    server->addWidget(m_browse);
    fields->addLayout(server, 1, 1);
    addRow(2, "DS_DATABASE", m_database);
    addRow(3, "DS_NAME", m_name);
    addRow(4, "DS_USER", m_user);
    addRow(5, "DS_PASSWORD", m_password);

    QPushButton* test = dataSourceButton("DS_TEST_CONNECT", kDataSourceTest, this);
    QPushButton* remove = dataSourceButton("DS_DELETE", kDataSourceDelete, this);
    QPushButton* save = dataSourceButton("DS_SAVE", kDataSourceSave, this);
    QPushButton* cancel = dataSourceButton("CANCEL", kDataSourceCancel, this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {test, remove, save, cancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    // Connected before the box has items. The first item added becomes current by itself, so
    // OnProviderChanged() already runs while OnInitDialog() is still filling the box.
    connect(m_provider, &QComboBox::currentIndexChanged, this, &CDlgCreateDataSource::OnProviderChanged);
    connect(m_browse, &QPushButton::clicked, this, &CDlgCreateDataSource::OnBrowse);
    connect(test, &QPushButton::clicked, this, &CDlgCreateDataSource::OnTestConnect);
    connect(remove, &QPushButton::clicked, this, &CDlgCreateDataSource::OnDelete);
    connect(save, &QPushButton::clicked, this, &CDlgCreateDataSource::OnSave);
    connect(cancel, &QPushButton::clicked, this, &CDlgCreateDataSource::reject);
    // itemClicked comes from a mouse click only, so LoadList() can refill the list without
    // overwriting what is typed in the fields.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnSelectRow(m_list->indexOfTopLevelItem(item)); });
}

// Searches nested children as well and gives null when no control has that number.
QWidget* CDlgCreateDataSource::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

bool CDlgCreateDataSource::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The title is taken from the menu command's caption, so the two stay alike. The result of
    // FindCommand is used directly, so the command has to be in the table.
    setWindowTitle(MenuCaptionTitle(App().texts, QString::fromUtf8(FindCommand(kCmdCompanyConnections)->caption)));
    // The translated text is only for display; the provider's own name travels as item data.
    // chosenProvider() and findData() work on that name, so the language never affects what is
    // stored.
    for (int i = 0; i < m_providers.GetCount(); ++i)
        m_provider->addItem(providerText(m_providers.at(i)), m_providers.at(i).name);
    // With no provider the index is -1 and chosenProvider() is empty, which makes OnSave() and
    // OnTestConnect() return at once.
    m_provider->setCurrentIndex(m_providers.GetCount() > 0 ? 0 : -1);
    m_provider->setMinimumWidth(200);
    // Called directly because setCurrentIndex emits nothing when the index stays the same, as it
    // does here once the first item has made itself current.
    OnProviderChanged();

    QStringList captions;
    for (const auto& column : kColumns)
        captions << AppText(column.caption);
    m_list->setHeaderLabels(captions);
    for (int column = 0; column < int(std::size(kColumns)); ++column)
        m_list->setColumnWidth(column, kColumns[column].width);
    KeepColumnsFitted(*m_list, *m_list->header());
    LoadList();
    return true;
}

void CDlgCreateDataSource::LoadList()
{
    // Read into a local list first: when loading fails, m_connections and the rows on screen both
    // keep their former content and still match.
    QString error;
    QList<StoredConnection> connections;
    if (!LoadStoredConnections(m_local, connections, &error)) {
        ShowMessage(error);
        return;
    }
    m_connections = connections;
    m_list->clear();
    // An item made with the tree as parent is appended to it and owned by it, so row n shows
    // m_connections[n].
    for (const StoredConnection& connection : m_connections)
        new QTreeWidgetItem(
            m_list, {connection.databaseName, connection.companyName, connection.serverDsn, connection.provider});
}

void CDlgCreateDataSource::OnSelectRow(int row)
{
    // The click handler passes -1 for an item that is not a top-level row, and that is ignored
    // here.
    if (row < 0 || row >= m_connections.size())
        return;
    const StoredConnection& connection = m_connections[row];
    m_list->setCurrentItem(m_list->topLevelItem(row));
    m_server->setText(connection.serverDsn);
    m_database->setText(connection.databaseName);
    m_name->setText(connection.companyName);
    // A stored provider that isn't among the known ones leaves the current choice as it is; the
    // other fields are still filled.
    const CZProviderInfo* provider = m_providers.find(connection.provider.trimmed());
    if (provider)
        m_provider->setCurrentIndex(m_provider->findData(provider->name));
    // Needed when the provider didn't change and no signal came. It runs after the texts are set,
    // so for a file provider the database name just filled in is cleared again.
    OnProviderChanged();
}

// With nothing selected the item data is invalid and converts to an empty string.
QString CDlgCreateDataSource::chosenProvider() const { return m_provider->currentData().toString(); }

void CDlgCreateDataSource::OnProviderChanged()
{
    const bool file = IsFileProvider(chosenProvider());
    m_browse->setEnabled(file);
    m_database->setEnabled(!file);
    // A company file holds no accounts: the log-on checks the user before it opens it.
    m_user->setEnabled(!file);
    m_password->setEnabled(!file);
    // Disabled fields are emptied too, so no value from an earlier server choice lingers unseen.
    // The server field serves both kinds and holds the path for a file, so it is kept.
    if (file) {
        m_database->clear();
        m_user->clear();
        m_password->clear();
    }
    m_serverLabel->setText(AppText(file ? "DS_FILE_NAME" : "DS_SERVER"));
}

void CDlgCreateDataSource::OnBrowse()
{
    const QString path = UiServices().openFileName(this, AppText("DS_OPEN_FILE_TITLE"), App().GetDataFolder(),
                                                   AppText("DS_FILE_FILTER"));
    if (!path.isEmpty())
        m_server->setText(path);
}

StoredConnection CDlgCreateDataSource::typedConnection() const
{
    const bool file = IsFileProvider(chosenProvider());
    // The values go by position: server or file, database, provider, company name. They are all
    // texts, so a swapped pair would compile and be stored wrongly.
    return {m_server->text().trimmed(), file ? QString() : m_database->text().trimmed(), chosenProvider(),
            m_name->text().trimmed()};
}

// The checks run in order and stop at the first gap, putting the focus on the field to fill. The
// database name may be empty for either kind of provider.
void CDlgCreateDataSource::OnSave()
{
    if (chosenProvider().isEmpty())
        return;
    const StoredConnection connection = typedConnection();
    if (connection.companyName.isEmpty()) {
        ShowMessage(AppText("DS_ENTER_NAME"));
        m_name->setFocus();
        return;
    }
    if (connection.serverDsn.isEmpty()) {
        ShowMessage(AppText("DS_ENTER_SERVER"));
        m_server->setFocus();
        return;
    }
    QString error;
    if (!SaveStoredConnection(m_local, connection, &error)) {
        ShowMessage(error);
        return;
    }
    LoadList();
}

// Works on the list's current row, not on the name in the fields. With no current item the index
// is -1 and nothing happens.
void CDlgCreateDataSource::OnDelete()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_connections.size())
        return;
    const QString name = m_connections[row].companyName;
    // For a company named Acme the question reads: first text, "[Acme] ", second text.
    if (!AskYesNo(AppText("MESS_CREDITDATESOURCE_01") + QStringLiteral("[") + name + QStringLiteral("] ") +
                  AppText("MESS_CREDITDATESOURCE_02")))
        return;
    QString error;
    if (!DeleteStoredConnection(m_local, name, &error)) {
        ShowMessage(error);
        return;
    }
    // Only the list is refilled. The fields keep their content, so a connection whose row was
    // clicked before deletion can be saved again.
    LoadList();
}

void CDlgCreateDataSource::OnTestConnect()
{
    if (chosenProvider().isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    QString error;
    // User and password are passed exactly as typed, and only here; typedConnection() leaves them
    // out.
    const bool connected = TestStoredConnection(typedConnection(), m_user->text(), m_password->text(), &error);
    // The normal cursor returns before a message is shown, since the wait is over whichever way
    // the test ended.
    unsetCursor();
    if (connected)
        ShowMessage(AppText("DS_TEST_SUCCEEDED"));
    else
        ShowMessage(error.isEmpty() ? AppText("DS_TEST_FAILED")
                                    : AppText("DS_TEST_FAILED") + QLatin1Char('\n') + error);
}
