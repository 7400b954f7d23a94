#pragma once
// Creating a new company from the File menu: a company file, or a database on a
// PostgreSQL server, with the whole schema and, when asked, the sample company's rows,
// then registered among the stored connections under the name the user logs on with.
// A company that cannot be both made and registered is removed again: nothing half-made
// stays behind.

#include <QString>
#include <functional>
#include <optional>

#include "platform/admin/czcreatedb.h"
#include "platform/db/zoledb.h"

struct NewCompany {
    QString companyName;  // what the user types at log-on
    DbEngine engine = DbEngine::SQLite;
    QString file;           // SQLite: the new company file
    ConnectionSpec server;  // PostgreSQL: host, port, user and password of an account that may create databases
    QString database;       // PostgreSQL: the new database's name
    bool exampleData = false;
};

// Why a company was not made: the text key of the message and the database's detail.
struct CompanyNotCreated {
    QString textKey;
    QString detail;
};

// How far the example rows are: steps done of all steps.
using ExampleProgress = std::function<void(int done, int steps)>;

// Where the example rows come from, and the loader that writes them and tells how far it
// is; the program passes the shipped sample company.
struct ExampleSource {
    QString folder;
    std::function<bool(CZDataSource& company, const QString& folder, QString* error, const ExampleProgress& progress)>
        loader;
};

// Creates and registers the company; nothing when it is done. The entries are checked
// before anything is made. progress follows the example rows, which take a while.
std::optional<CompanyNotCreated> CreateCompany(CZDataSource& localDatabase, const NewCompany& company,
                                               const ExampleSource& example, const ExampleProgress& progress = {});
// The shipped sample company as the example rows.
ExampleSource ShippedExample();
