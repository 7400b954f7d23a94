/*
 * Opens the workstation's SQLite file and raises its schema to the level this build expects. A
 * script is split into statements, and each is compared with what the file already has: a new
 * object is created, an existing table only gains columns, an existing index is passed over.
 * OpenLocalDatabase must succeed before CheckLocalSchema is called, and InstallUpgradeScript must
 * have put the script in place before it is read. The level is written last, so an upgrade that
 * stopped halfway is repeated, which works because objects already made are recognised.
 */
#include "local_config_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"

namespace {

// The ":/" prefix names a file in the program's resources; QFile opens it like one on disk, so
// RunUpgradeScript takes either path.
const char kShippedScript[] = ":/local/dodududu.sql";

// The only tables the upgrade may alter.
const QStringList& localTables()
{
    // A table the script creates must be listed here too, or AddMissingColumns refuses it once the
    // table exists.
    static const QStringList tables{
        QStringLiteral("dbUpdate"),         QStringLiteral("DBCONNECTION"),       QStringLiteral("KXUSER"),
        QStringLiteral("KXUserGroup"),      QStringLiteral("UserAuthorization"),  QStringLiteral("GroupAuthorization"),
        QStringLiteral("UserShortcut"),     QStringLiteral("UserDesktop"),        QStringLiteral("TipsHelp"),
        QStringLiteral("ReportUserLayout"), QStringLiteral("ReportPrintSetting"), QStringLiteral("PasswordRefusal"),
        QStringLiteral("AdministratorSet"),
    };
    return tables;
}

// The columns the table has; empty when it does not exist.
QStringList columnsOf(CZDataSource& db, const QString& table)
{
    QStringList names;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT name FROM pragma_table_info(?)"), QVariantList{table}))
        return names;
    for (int row = 0; row < rows.GetRecordCount() && rows.MoveTo(row); ++row)
        names << rows.value(0).toString();
    return names;
}

// Column definitions of a column list: split at the commas that stand outside
// parentheses and quotes, so that NUMERIC(18,2) or DEFAULT ',' stays whole.
QStringList splitColumnDefinitions(const QString& columnList)
{
    QStringList definitions;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : columnList) {
        // A doubled quote inside a text flips the state twice and so leaves it unchanged. The
        // quote itself is still appended below.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        // "A INT, B NUMERIC(18,2)" gives "A INT" and " B NUMERIC(18,2)": the second comma is met
        // at depth 1. The blank after the split stays, and the caller trims it.
        if (c == QLatin1Char(',') && depth == 0 && !quoted) {
            definitions << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // No comma follows the last definition, so it is added here; an empty list gives one empty
    // piece, which the caller skips.
    definitions << current;
    return definitions;
}

// The level the file records; -1 when it records none (no dbUpdate table or no row).
int recordedLevel(CZDataSource& db)
{
    // Asked first, so that a new file does not run a SELECT that must fail. The -1 lies below
    // every real level and leads to the upgrade.
    if (columnsOf(db, QStringLiteral("dbUpdate")).isEmpty())
        return -1;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT LastUpdate FROM dbUpdate")) || rows.GetRecordCount() == 0)
        return -1;
    return rows.GetFieldValueInt(QStringLiteral("LastUpdate"));
}

// Whether the statement creates a table or an index that the file has already: such a
// statement is not run (it would only fail, and every failure is logged), a table gets
// its missing columns instead.
enum class Creates { Other, ExistingTable, ExistingIndex };
Creates whatItCreates(CZDataSource& db, const QString& sql)
{
    // Only a bare name directly after TABLE or INDEX is read. A quoted name, or one after IF NOT
    // EXISTS, is not recognised, so the statement counts as Other and is executed.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(TABLE|INDEX)\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = create.match(sql);
    if (!match.hasMatch())
        return Creates::Other;
    const bool table = match.captured(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
    CZRowset rows(&db);
    // SQLite ignores letter case in table names, but a plain comparison of texts does not, hence
    // NOCASE. If this lookup fails, the statement is run and its own result decides.
    if (!rows.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                   {table ? QStringLiteral("table") : QStringLiteral("index"), match.captured(2)}) ||
        rows.IsEOF())
        return Creates::Other;
    return table ? Creates::ExistingTable : Creates::ExistingIndex;
}

bool recordLevel(CZDataSource& db)
{
    const QVariantList level{kLocalSchemaLevel};
    const int updated = db.Execute(QStringLiteral("UPDATE dbUpdate SET LastUpdate = ?"), level);
    // Execute answers the number of rows changed, negative on failure. Zero means the table has no
    // row yet, so only then is one inserted; a failed UPDATE is not followed by an INSERT.
    if (updated != 0)
        return updated > 0;
    return db.Execute(QStringLiteral("INSERT INTO dbUpdate (LastUpdate) VALUES (?)"), level) > 0;
}

}  // namespace

int LocalErrorNumber(const QString& errorText)
{
    // SQLite words these failures as "table KXUSER already exists", which gives kErrorTableExists;
    // the same sentence with "index" gives kErrorIndexExists.
    static const QRegularExpression exists(QStringLiteral("\\b(table|index)\\s+\\S+\\s+already exists"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = exists.match(errorText);
    if (!match.hasMatch())
        return 0;
    return match.captured(1).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0 ? kErrorTableExists
                                                                                       : kErrorIndexExists;
}

bool OpenLocalDatabase(CZDataSource& db, const QString& dataFolder, QString* error)
{
    const QString path = QDir(dataFolder).filePath(QString::fromLatin1(kLocalDatabaseFile));
    // The empty name is tested before mkpath, because QDir takes an empty path as the current
    // directory and the file would land there.
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder)) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be created.").arg(dataFolder);
        return false;
    }
    ConnectionSpec spec;
    spec.engine = DbEngine::SQLite;
    spec.fileOrHost = path;
    if (db.Connect(spec))
        return true;
    if (error)
        *error = path + QLatin1Char('\n') + db.lastError();
    return false;
}

QString UpgradeScriptPath(const QString& configFolder)
{
    return QDir(configFolder).filePath(QString::fromLatin1(kUpgradeScriptFile));
}

bool InstallUpgradeScript(const QString& configFolder, QString* error)
{
    const QString target = UpgradeScriptPath(configFolder);
    // QFile::copy does not overwrite, so without this test a script already in place would be
    // reported as a failure.
    if (QFileInfo::exists(target))
        return true;
    if (!QDir().mkpath(configFolder) || !QFile::copy(QString::fromLatin1(kShippedScript), target)) {
        if (error)
            *error = QStringLiteral("The upgrade script cannot be written to %1.").arg(target);
        return false;
    }
    // A file copied out of the program's resources is read-only; this copy is the
    // workstation's own.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return true;
}

QList<ScriptStatement> ParseUpgradeScript(const QString& scriptText)
{
    static const QRegularExpression createTable(QStringLiteral("\\bCREATE\\s+TABLE\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QList<ScriptStatement> statements;
    QString pending;
    QString table;
    int lineNumber = 0;
    for (QString line : scriptText.split(QLatin1Char('\n'))) {
        ++lineNumber;
        const qsizetype comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        // Blank and comment lines are counted for the line number but do not end a statement.
        if (line.isEmpty())
            continue;
        pending += QLatin1Char(' ') + line;
        const QRegularExpressionMatch match = createTable.match(line);
        // The name stays set until the next CREATE TABLE, so an index or insert after it carries
        // the same table.
        if (match.hasMatch())
            table = match.captured(1).toUpper();
        if (line.contains(QLatin1Char(';'))) {
            statements.append({lineNumber, table, pending});
            pending.clear();
        }
    }
    return statements;
}

bool RunUpgradeScript(CZDataSource& db, const QString& scriptPath)
{
    if (!db.IsConnect())
        return false;
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowMessage(QStringLiteral("Error to read script file  "));
        return false;
    }
    const QList<ScriptStatement> statements = ParseUpgradeScript(QString::fromUtf8(file.readAll()));

    // A statement that still fails because its table or index exists (a name the check
    // above does not read) is no failure either; only the others reach the user.
    const bool traceErrors = db.traceErrors();
    // Failures are expected from here on and are judged below. No return stands between this line
    // and the one that restores the caller's setting; keep it so.
    db.SetTraceErrors(false);
    bool clean = true;
    for (const ScriptStatement& statement : statements) {
        const Creates creates = whatItCreates(db, statement.sql);
        if (creates == Creates::ExistingTable) {
            // The call stands left of &&, so it runs even after an earlier failure; the other way
            // round, the remaining tables would be skipped.
            clean = AddMissingColumns(db, statement.table, statement.sql) && clean;
            continue;
        }
        // Only a negative result is a failure; a statement that changes no rows is fine.
        if (creates == Creates::ExistingIndex || db.Execute(statement.sql) >= 0)
            continue;
        const QString error = db.lastError();
        const int number = LocalErrorNumber(error);
        if (number == kErrorTableExists) {
            clean = AddMissingColumns(db, statement.table, statement.sql) && clean;
        } else if (number != kErrorIndexExists) {
            // The number shown here is 0, since the two known ones were handled above.
            ShowMessage(QStringLiteral("Line=%1 \nCode=%2\n%3").arg(statement.lineNumber).arg(number).arg(error));
            clean = false;
        }
    }
    db.SetTraceErrors(traceErrors);
    return clean;
}

bool AddMissingColumns(CZDataSource& db, const QString& table, const QString& statement)
{
    // The table name becomes part of the ALTER TABLE text, where it cannot be bound as a value, so
    // it must pass the list first. An empty column list also stops here, as it means a table that
    // is missing or unreadable.
    const QStringList existing = IsAllowedIdentifier(table, localTables()) ? columnsOf(db, table) : QStringList();
    if (existing.isEmpty()) {
        ShowMessage(QStringLiteral("The table %1 of the upgrade script cannot be read.").arg(table));
        return false;
    }
    QString text = statement;
    // The column name is read up to the first blank below, so a tab after it would otherwise
    // become part of the name.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.remove(QLatin1Char(';'));
    // From the first opening to the last closing parenthesis lies the whole column list, with
    // inner pairs such as (18,2) kept.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    // A statement without a column list has nothing to add, which is no failure.
    if (open < 0 || close <= open)
        return true;

    bool added = true;
    for (const QString& piece : splitColumnDefinitions(text.mid(open + 1, close - open - 1))) {
        const QString definition = piece.trimmed();
        const QString column = definition.section(QLatin1Char(' '), 0, 0);
        if (definition.isEmpty() || existing.contains(column, Qt::CaseInsensitive))
            continue;
        // If the table has A and the list is "A INT, B TEXT", A is skipped and "ADD B TEXT" is
        // run. A failure is shown, and the next column is still tried.
        const QString alter = QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, definition);
        if (db.Execute(alter) < 0) {
            ShowMessage(alter + QLatin1Char('\n') + db.lastError());
            added = false;
        }
    }
    return added;
}

SchemaCheckResult CheckLocalSchema(CZDataSource& db, const QString& scriptPath)
{
    // At level 20 or above no script is read, so a changed script reaches existing files only when
    // kLocalSchemaLevel is raised with it.
    if (recordedLevel(db) >= kLocalSchemaLevel)
        return SchemaCheckResult::UpToDate;
    // A workstation keeps its own copy of the script, which an older program may have
    // installed: the shipped script runs after it, so every table this build needs is
    // there before its level is recorded. Both only add what is missing.
    const bool ownScriptClean = RunUpgradeScript(db, scriptPath);
    // When the caller passed the shipped script itself, it has just run and its result is already
    // in ownScriptClean.
    const bool shippedScriptClean =
        scriptPath == QLatin1String(kShippedScript) || RunUpgradeScript(db, QString::fromLatin1(kShippedScript));
    // recordLevel is reached only when both runs were clean; if it fails too, the old level stays
    // and the result is UpgradeFailed.
    if (ownScriptClean && shippedScriptClean && recordLevel(db))
        return SchemaCheckResult::Upgraded;
    return SchemaCheckResult::UpgradeFailed;
}
