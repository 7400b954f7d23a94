#pragma once
// The company connections dialog: the stored connections of the local configuration
// database in a list, and the fields of one: provider, server or file, database and
// company name. Save writes the fields under their company name, Delete removes the
// marked connection after asking, Test Connect tries the fields with the user and
// password typed, on a connection of its own. Each change is written at once.

#include <QList>

#include "app/connection_spec.h"
#include "platform/db/zoledb.h"
#include "platform/ui/base_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

constexpr int kCreateDataSourceTemplate = 10751;

enum CreateDataSourceControl {
    kDataSourceCancel = 2,
    kDataSourceSave = 10111,
    kDataSourceDelete = 10159,
    kDataSourceTest = 10228,
    kDataSourceList = 10229,
    kDataSourceDatabase = 10235,
    kDataSourceName = 10238,
    kDataSourceServer = 10253,
    kDataSourceBrowse = 10500,
    kDataSourceProvider = 10624,
    kDataSourceServerLabel = 10706,
    // Only for Test Connect; never stored.
    kDataSourceUser = 10707,
    kDataSourcePassword = 10708,
};

class CDlgCreateDataSource : public CBaseDialog {
    Q_OBJECT
public:
    explicit CDlgCreateDataSource(CZDataSource& localDatabase, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    QWidget* Control(int id) const;

    void LoadList();
    // A click on a row of the list: its fields into the edit boxes.
    void OnSelectRow(int row);
    void OnProviderChanged();
    void OnBrowse();
    void OnSave();
    void OnDelete();
    void OnTestConnect();

private:
    QString chosenProvider() const;
    StoredConnection typedConnection() const;

    CZDataSource& m_local;
    CZProvider m_providers;
    QList<StoredConnection> m_connections;
    QComboBox* m_provider;
    QLabel* m_serverLabel;
    QLineEdit* m_server;
    QPushButton* m_browse;
    QLineEdit* m_database;
    QLineEdit* m_name;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QTreeWidget* m_list;
};
