#pragma once
// The workstation's own configuration database "DODUDUDU.db" in the data folder: the
// stored company connections, users, groups and rights, shortcuts, desktop icons and
// field help texts. The program keeps its schema up to date itself: when the level the
// file records is below the level this build expects, the upgrade script
// "dodududu.sql" of the configuration folder runs, and a CREATE TABLE of a table that
// exists already adds only the columns the table lacks.
//
// Script format: "//" starts a comment; a statement is made of consecutive non-empty
// lines and ends at the line that holds ";"; a line holding "CREATE TABLE name" makes
// name the table the following statements refer to.

#include <QList>
#include <QString>

class CZDataSource;

inline constexpr int kLocalSchemaLevel = 20;
inline constexpr char kLocalDatabaseFile[] = "DODUDUDU.db";
inline constexpr char kUpgradeScriptFile[] = "dodududu.sql";

// Error numbers the upgrade reports: a table, or an index, that exists already. Both are
// expected when the script runs on a file that has part of the schema.
inline constexpr int kErrorTableExists = 3010;
inline constexpr int kErrorIndexExists = 3375;
// The number for a failure text; 0 for any failure other than the two above.
int LocalErrorNumber(const QString& errorText);

// Opens the local database of the data folder, creating folder and file when missing.
// False with the reason when it cannot be opened or is not a database.
bool OpenLocalDatabase(CZDataSource& db, const QString& dataFolder, QString* error);

// The script the upgrade reads, in the configuration folder.
QString UpgradeScriptPath(const QString& configFolder);
// Copies the script shipped with the program into the configuration folder unless a
// script is there already (a workstation may keep its own).
bool InstallUpgradeScript(const QString& configFolder, QString* error);

// One statement of the script, with the line it ended on and the table named last.
struct ScriptStatement {
    int lineNumber = 0;
    QString table;
    QString sql;
};
QList<ScriptStatement> ParseUpgradeScript(const QString& scriptText);

// Runs every statement of the script on the database, except one that creates a table or
// an index the database has: that table gets its missing columns instead, and nothing is
// logged for either. Each failure is shown with its line, number and text, and the next
// statement follows. True when every statement ran or failed only because its table or
// index exists; false when the database is not open, the script cannot be read, or any
// other failure happened.
bool RunUpgradeScript(CZDataSource& db, const QString& scriptPath);

// Adds to the table the columns of the CREATE TABLE statement that it lacks, each with
// the definition the statement gives. False (and shown) when the table is not one of the
// local tables or a column could not be added.
bool AddMissingColumns(CZDataSource& db, const QString& table, const QString& statement);

// Brings the database to kLocalSchemaLevel: the workstation's script, then the one shipped
// with the program. The level is recorded only after the script
// ran with no failure; otherwise the file keeps its level and the next start tries again.
enum class SchemaCheckResult { UpToDate, Upgraded, UpgradeFailed };
SchemaCheckResult CheckLocalSchema(CZDataSource& db, const QString& scriptPath);
