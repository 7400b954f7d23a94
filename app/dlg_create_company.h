#pragma once
// The dialog that creates a new company: its name at log-on, the new company file or the
// PostgreSQL server and database, and whether the sample company's rows come with it.
// The company file follows the name typed (a file of that name in the data folder) until
// the user types or browses a file of their own.
// OK creates and registers the company, its bar following the example rows, which take a
// while; a failure is said and the dialog stays open with the entries, so they can be
// mended.

#include "app/company_creation.h"
#include "platform/ui/base_dialog.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QSpinBox;

class CDlgCreateCompany : public CBaseDialog {
    Q_OBJECT
public:
    // engine: SQLite or PostgreSQL.
    CDlgCreateCompany(CZDataSource& localDatabase, DbEngine engine, ExampleSource example = ShippedExample(),
                      QWidget* parent = nullptr);

    void OnBrowse();
    void OnOK();

private:
    NewCompany typedCompany() const;
    QString OfferedFile() const;

    CZDataSource& m_local;
    DbEngine m_engine;
    ExampleSource m_example;
    QLineEdit* m_name;
    QLineEdit* m_file = nullptr;
    bool m_fileChosen = false;  // the user typed or browsed the file: the name no longer sets it
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_database = nullptr;
    QCheckBox* m_withExample = nullptr;
    QProgressBar* m_progress;  // shown while the example rows are written
};
