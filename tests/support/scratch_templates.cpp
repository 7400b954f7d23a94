#include "scratch_templates.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>

#include "platform/admin/company_schema.h"
#include "platform/db/schema_description.h"

namespace testdb {
namespace {

bool failed(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

bool execute(CZDataSource& db, const QString& sql, QString* why)
{
    return db.Execute(sql) >= 0 || failed(why, sql + QStringLiteral(": ") + db.lastError());
}

QString hashOf(const QByteArray& seed)
{
    return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(8));
}

// The test program's file: each program makes its own copies.
QString programHash() { return hashOf(QCoreApplication::applicationFilePath().toUtf8()); }

// A new build of the test program makes new copies: the code that fills them may have
// changed. Copies of an older build of the same program are dropped when a new one is made.
QString buildKey()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return programHash() + hashOf(program.absoluteFilePath().toUtf8() + '|' +
                                  QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + '|' +
                                  QByteArray::number(CompanySchema().version));
}

QString contentName(const Content* content) { return content ? content->name : QStringLiteral("empty"); }

// PostgreSQL

QString templateName(const Content* content)
{
    return QStringLiteral("tpl_%1_%2").arg(buildKey(), contentName(content));
}

bool databaseExists(CZDataSource& admin, const QString& name, bool* exists, QString* why)
{
    CZRowset found(&admin);
    if (!found.Open(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}))
        return failed(why, admin.lastError());
    *exists = found.GetFieldValueInt(1) > 0;
    return true;
}

// Older builds' copies of this program; one still in use stays.
void dropOlderBuilds(CZDataSource& admin)
{
    const QString ours = QStringLiteral("tpl_") + programHash();
    QStringList older;
    CZRowset found(&admin);
    if (found.Open(
            QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ? AND left(datname, ?) <> ?"),
            {int(ours.size()), ours, int(ours.size()) + 8, QStringLiteral("tpl_") + buildKey()}))
        for (; !found.IsEOF(); found.FetchRow())
            older << found.GetFieldValue(1);
    found.Close();
    for (const QString& name : older)
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
}

bool fillMade(const ConnectionSpec& spec, const Content* content, QString* why)
{
    CZDataSource made;
    if (!made.Connect(spec))
        return failed(why, made.lastError());
    if (!content)
        return execute(made, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), why) &&
               execute(made, QStringLiteral("CREATE SCHEMA ") + kScratchSchema, why);
    return content->fill(made, why);
}

bool ensureTemplate(CZDataSource& admin, const Content* content, QString* why);

// Made under a name of its own, left by nobody, and renamed into place.
bool makeTemplate(CZDataSource& admin, const Content* content, QString* why)
{
    const QString name = templateName(content);
    const QString making = name + QStringLiteral("_making");
    const QString dropMaking = QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(making);
    if (!execute(admin, dropMaking, why))  // left by a run that died
        return false;
    QString create;
    if (content) {
        if (!ensureTemplate(admin, content->base, why))
            return false;
        create = QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                     .arg(making, templateName(content->base), fileCopyClause(admin));
    } else {
        // Text orders as on SQLite, as in the server's own test database.
        create = QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                     .arg(making);
    }
    if (!execute(admin, create, why))
        return false;
    ConnectionSpec spec = admin.spec();
    spec.database = making;
    spec.schema = content ? kScratchSchema : QString();
    if (!fillMade(spec, content, why)) {
        admin.Execute(dropMaking);
        return false;
    }
    return execute(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(making, name), why);
}

bool ensureTemplate(CZDataSource& admin, const Content* content, QString* why)
{
    bool exists = false;
    if (!databaseExists(admin, templateName(content), &exists, why))
        return false;
    return exists || makeTemplate(admin, content, why);
}

// SQLite

QString templateFile(const Content& content)
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("scratch-%1-%2.db").arg(buildKey(), content.name));
}

bool ensureFile(const Content& content, QString* why)
{
    const QString file = templateFile(content);
    if (QFileInfo::exists(file))
        return true;
    const QString making = file + QStringLiteral(".making");
    QFile::remove(making);  // a run that died
    if (content.base) {
        if (!ensureFile(*content.base, why))
            return false;
        if (!QFile::copy(templateFile(*content.base), making))
            return failed(why, QStringLiteral("cannot copy to ") + making);
    }
    bool filled = false;
    {
        ConnectionSpec spec;
        spec.fileOrHost = making;
        CZDataSource made;
        filled = made.Connect(spec) ? content.fill(made, why) : failed(why, made.lastError());
    }
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(making + suffix);
    if (filled && QFile::rename(making, file))
        return true;
    QFile::remove(making);
    return filled ? failed(why, QStringLiteral("cannot rename ") + making) : false;
}

}  // namespace

QString fileCopyClause(CZDataSource& admin)
{
    CZRowset version(&admin);
    const bool knowsStrategy = version.Open(QStringLiteral("SELECT current_setting('server_version_num')::int")) &&
                               !version.IsEOF() && version.GetFieldValueInt(1) >= 150000;
    return knowsStrategy ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
}

bool postgresTemplate(CZDataSource& admin, const Content* content, QString* name, QString* why)
{
    *name = templateName(content);
    bool exists = false;
    if (!databaseExists(admin, *name, &exists, why))
        return false;
    if (exists)
        return true;
    // Tests of this program running side by side wait here while the first one makes it.
    const QString lock = QStringLiteral("(%1, %2)").arg(0x504f53).arg(int(programHash().toUInt(nullptr, 16)));
    if (!execute(admin, QStringLiteral("SELECT pg_advisory_lock") + lock, why))
        return false;
    dropOlderBuilds(admin);
    const bool made = ensureTemplate(admin, content, why);
    admin.Execute(QStringLiteral("SELECT pg_advisory_unlock") + lock);
    return made;
}

bool sqliteTemplate(const Content& content, QString* file, QString* why)
{
    *file = templateFile(content);
    if (QFileInfo::exists(*file))
        return true;
    const QDir folder(QCoreApplication::applicationDirPath());
    QLockFile lock(folder.filePath(QStringLiteral("scratch-%1.lock").arg(programHash())));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return failed(why, QStringLiteral("cannot lock ") + lock.fileName());
    const QString ours = QStringLiteral("scratch-%1*.db").arg(programHash());
    for (const QString& old : folder.entryList({ours}, QDir::Files))
        if (!old.contains(buildKey()))
            QFile::remove(folder.filePath(old));
    return ensureFile(content, why);
}

}  // namespace testdb
