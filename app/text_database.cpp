/*
 * Builds a SQLite file of program texts from tab-separated sources and loads it, together with the
 * local database, at start-up. The sources are read whole and hashed; only when the hash differs
 * from the one stored in the file are they parsed and the table written anew. Parsing ends before
 * writing begins, so a bad row is reported without touching the table. Errors travel up as strings
 * through the result structures, and the loading step shows or returns them.
 */
#include "text_database.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>

#include "app/local_config_db.h"
#include "framework/core/text_tables.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"

namespace {

// These limits match the column sizes in the table below. SQLite does not enforce a declared
// length such as TEXT(49), so the parser has to.
constexpr int kMaxKeyLength = 49;
constexpr int kMaxTextLength = 1005;

// NOCASE with UNIQUE makes the table refuse keys that differ only in the case of ASCII letters.
const char kCreateTextTable[] =
    "CREATE TABLE myresource ("
    " keycode TEXT(49) NOT NULL COLLATE NOCASE UNIQUE,"
    " thaires TEXT(1005), engres TEXT(1005),"
    " userres1 TEXT(1005), userres2 TEXT(1005), userres3 TEXT(1005),"
    " userres4 TEXT(1005), userres5 TEXT(1005), userres6 TEXT(1005),"
    " userres7 TEXT(1005), userres8 TEXT(1005), userres9 TEXT(1005),"
    " menuid REAL NOT NULL DEFAULT 0)";

struct SourceFile {
    QString name;
    QByteArray content;
};

struct TextRow {
    QString keycode;
    double menuid = 0;
    QString thai;
    QString english;
};

bool connectFile(CZDataSource& db, const QString& path)
{
    ConnectionSpec spec;
    spec.engine = DbEngine::SQLite;
    spec.fileOrHost = path;
    return db.Connect(spec);
}

bool readSourceFiles(const QString& folder, QList<SourceFile>& files, QString* error)
{
    const QDir dir(folder);
    // Sorting by name gives the files a fixed order, on which the checksum depends.
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot be read").arg(file.fileName());
            return false;
        }
        files.append({name, file.readAll()});
    }
    // No source at all is an error; otherwise an empty list would be built into an empty text
    // table.
    if (files.isEmpty()) {
        *error = QStringLiteral("%1: no text source (*.tsv) found").arg(folder);
        return false;
    }
    return true;
}

QString checksumOf(const QList<SourceFile>& files)
{
    // The names are hashed too, so renaming a file causes a rebuild. The zero byte after each name
    // and content marks where it ends; without it, characters moved from the end of one content to
    // the start of the next name could give the same hash.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const SourceFile& file : files) {
        hash.addData(file.name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(file.content);
        hash.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Reads the rows of one source file, checking every row and its key and id against the
// rows read before.
bool parseSourceFile(const SourceFile& file, QList<TextRow>& rows, QSet<QString>& keys, QSet<QString>& ids,
                     QString* error)
{
    const QStringList lines = QString::fromUtf8(file.content).split(QLatin1Char('\n'));
    const QStringList header = lines.value(0).trimmed().split(QLatin1Char('\t'));
    // Holds the positions of keycode, menuid, thaires and engres in this order, whatever their
    // order in the file. Other columns are ignored.
    QList<qsizetype> columns;
    for (const char* name : {"keycode", "menuid", "thaires", "engres"}) {
        const qsizetype column = header.indexOf(QString::fromLatin1(name));
        if (column < 0) {
            *error = QStringLiteral("%1: the first line names no column %2").arg(file.name, QLatin1String(name));
            return false;
        }
        columns.append(column);
    }
    // With the four names at positions 0, 1, 3 and 2 the highest is 3, so a row needs at least 4
    // fields.
    const qsizetype needed = *std::max_element(columns.begin(), columns.end()) + 1;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        // Only the carriage return is cut. Trimming the whole line would also drop a trailing tab,
        // and with it an empty last text, leaving the row a field short.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(file.name).arg(i + 1).arg(why);
            return false;
        };
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < needed)
            return fail(QStringLiteral("%1 columns expected").arg(needed));

        TextRow row;
        row.keycode = fields[columns[0]].trimmed();
        const QString id = fields[columns[1]].trimmed();
        row.thai = fields[columns[2]];
        row.english = fields[columns[3]];
        bool numeric = true;
        // An empty id becomes 0 and leaves numeric true, so it passes the check below.
        row.menuid = id.isEmpty() ? 0 : id.toDouble(&numeric);

        if (row.keycode.isEmpty() || row.keycode.size() > kMaxKeyLength)
            return fail(QStringLiteral("a key needs 1 to %1 characters").arg(kMaxKeyLength));
        if (!numeric || row.menuid < 0)
            return fail(QStringLiteral("menuid %1 is not a number of 0 or more").arg(id));
        if (row.thai.size() > kMaxTextLength || row.english.size() > kMaxTextLength)
            return fail(QStringLiteral("a text holds more than %1 characters").arg(kMaxTextLength));
        // Compared in upper case, so "Save" and "SAVE" clash here with a file and line in the
        // message, before the table's own UNIQUE rule could refuse them.
        if (keys.contains(row.keycode.toUpper()))
            return fail(QStringLiteral("the key %1 is given twice").arg(row.keycode));
        // Four fixed decimals make 12.5 and 12.50 the same id, "12.5000"; ids that differ only
        // beyond the fourth decimal clash as well. An id of 0 may repeat.
        const QString idText = QString::number(row.menuid, 'f', 4);
        if (row.menuid > 0 && ids.contains(idText))
            return fail(QStringLiteral("the menuid %1 is given twice").arg(id));
        keys.insert(row.keycode.toUpper());
        if (row.menuid > 0)
            ids.insert(idText);
        rows.append(row);
    }
    return true;
}

bool parseSource(const QList<SourceFile>& files, QList<TextRow>& rows, QString* error)
{
    // Both sets are shared by all files, so a key or id repeated in another file is found too.
    QSet<QString> keys;
    QSet<QString> ids;
    for (const SourceFile& file : files)
        if (!parseSourceFile(file, rows, keys, ids, error))
            return false;
    return true;
}

// The checksum of the source the file was built from; empty for a new file.
QString storedChecksum(CZDataSource& db)
{
    CZRowset rows(&db);
    // A new file has no such table, so its presence is checked before the checksum is selected. An
    // empty answer never equals a SHA-256 value in hex and therefore leads to a rebuild.
    if (!rows.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'textsource'")) ||
        rows.GetRecordCount() == 0)
        return {};
    if (!rows.Open(QStringLiteral("SELECT checksum FROM textsource")))
        return {};
    return rows.GetFieldValue(QStringLiteral("checksum"));
}

bool writeTexts(CZDataSource& db, const QList<TextRow>& rows, const QString& checksum, QString* error)
{
    CZTransaction transaction(db);
    // The steps are chained, so the first failure skips the rest, including Commit. Creating,
    // dropping and deleting may report 0 rows and pass with >= 0, while each insert must report a
    // row.
    bool written =
        transaction.StartTransaction() && transaction.Execute(QStringLiteral("DROP TABLE IF EXISTS myresource")) >= 0 &&
        transaction.Execute(QString::fromLatin1(kCreateTextTable)) >= 0 &&
        transaction.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS textsource (checksum TEXT NOT NULL)")) >= 0 &&
        transaction.Execute(QStringLiteral("DELETE FROM textsource")) >= 0;
    for (qsizetype i = 0; written && i < rows.size(); ++i) {
        const TextRow& row = rows[i];
        written = transaction.Execute(
                      QStringLiteral("INSERT INTO myresource (keycode, menuid, thaires, engres) VALUES (?, ?, ?, ?)"),
                      QVariantList{row.keycode, row.menuid, row.thai, row.english}) > 0;
    }
    // The checksum is committed together with the texts, so it cannot vouch for rows that were not
    // written.
    written = written &&
              transaction.Execute(QStringLiteral("INSERT INTO textsource (checksum) VALUES (?)"),
                                  QVariantList{checksum}) > 0 &&
              transaction.Commit();
    if (!written)
        *error = db.lastError();
    return written;
}

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single setting.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool loadTextTables(TextTables& texts, const QString& dataFolder, int languageIndex)
{
    // Emptied first, so the failure return below leaves no texts of an earlier load.
    texts.Clear();
    const TextDatabaseBuild build = BuildTextDatabase(dataFolder);
    CZDataSource textDatabase;
    // Any build error ends the loading, even if a file from an earlier build exists. The builder
    // closed over its own connection, so the file is opened again here.
    if (!build.error.isEmpty() || !connectFile(textDatabase, build.path)) {
        const QString why = build.error.isEmpty() ? textDatabase.lastError() : build.error;
        ShowMessage(QStringLiteral("Can't open resource file ") + build.path + QLatin1Char('\n') + why);
        return false;
    }
    texts.Load(textDatabase, languageIndex);
    return true;
}

}  // namespace

TextDatabaseBuild BuildTextDatabase(const QString& dataFolder, const QString& sourceFolder)
{
    TextDatabaseBuild result;
    result.path = QDir(dataFolder).filePath(QString::fromLatin1(kTextDatabaseFile));
    // An empty folder name is refused because QDir would take it as the current directory.
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder)) {
        result.error = QStringLiteral("The folder %1 cannot be created.").arg(dataFolder);
        return result;
    }
    QList<SourceFile> files;
    if (!readSourceFiles(sourceFolder, files, &result.error))
        return result;

    CZDataSource db;
    if (!connectFile(db, result.path)) {
        result.error = db.lastError();
        return result;
    }
    const QString checksum = checksumOf(files);
    // The same source was built before; the empty error tells the caller that the file is ready.
    if (storedChecksum(db) == checksum)
        return result;

    QList<TextRow> rows;
    // After a parse error the old checksum stays in the file, so the next call tries the source
    // again.
    if (parseSource(files, rows, &result.error))
        writeTexts(db, rows, checksum, &result.error);
    return result;
}

LoadTextsResult LoadTexts(TextTables& texts, CZDataSource& localDatabase, const QString& dataFolder,
                          const QString& configFolder, int languageIndex)
{
    LoadTextsResult result;
    // Loaded first so that a failure of the local database can be reported in the user's language.
    // A false result here does not stop the steps that follow.
    result.textsLoaded = loadTextTables(texts, dataFolder, languageIndex);

    QString why;
    if (!OpenLocalDatabase(localDatabase, dataFolder, &why)) {
        QString message = texts.GetText(QStringLiteral("LOCAL_DB_CANNOT_OPEN"));
        if (message.isEmpty())  // no texts either: the message must still say what went wrong
            message = QStringLiteral("The configuration database of this workstation cannot be opened or created.");
        result.localDatabaseError = message + QStringLiteral("\n\n") + why;
        return result;
    }
    // A missing script is reported by the upgrade itself when it is needed.
    InstallUpgradeScript(configFolder, &why);
    const WaitCursor waitCursor;
    CheckLocalSchema(localDatabase, UpgradeScriptPath(configFolder));
    return result;
}
