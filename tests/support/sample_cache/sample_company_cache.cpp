#include "support/sample_cache/sample_company_cache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "app/sample/sample_company.h"
#include "platform/admin/company_schema.h"
#include "platform/db/schema_description.h"

namespace testsupport {
namespace {

bool failed(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

// A new build of the test program makes a new sample: its code may have changed.
QString cacheKey()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QByteArray seed = program.absoluteFilePath().toUtf8() + '|' +
                            QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + '|' +
                            QByteArray::number(CompanySchema().version);
    return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(16));
}

// One INSERT ... SELECT per table holding rows, the database's row numbers given anew in
// the same order, as a copy of the company would.
QStringList copyStatements(const QString& cachePrefix)
{
    QStringList statements;
    for (const SchemaTable& table : CompanySchema().tables) {
        QStringList columns;
        for (const SchemaColumn& column : table.columns)
            if (column.kind != SchemaColumnKind::Auto)
                columns << column.name;
        if (columns.isEmpty())
            continue;  // nothing of its own to copy: its row numbers come anew
        const SchemaColumn* rowNumber = table.autoColumn();
        const QString list = columns.join(QStringLiteral(", "));
        statements << QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3%1%4")
                          .arg(table.name, list, cachePrefix,
                               rowNumber ? QStringLiteral(" ORDER BY ") + rowNumber->name : QString());
    }
    return statements;
}

bool makeSample(const ConnectionSpec& spec, QString* why)
{
    CZDataSource made;
    if (!made.Connect(spec))
        return failed(why, made.lastError());
    return ApplyCompanySchema(made, why) && LoadSampleCompany(made, kSampleCompanyFolder, why);
}

bool copyInTransaction(CZDataSource& company, const QStringList& statements, bool oneBatch, QString* why)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return failed(why, tx.lastError());
    if (oneBatch) {
        if (tx.Execute(statements.join(QStringLiteral(";\n"))) < 0)
            return failed(why, tx.lastError());
    } else {
        for (const QString& sql : statements)
            if (tx.Execute(sql) < 0)
                return failed(why, tx.lastError());
    }
    return tx.Commit() || failed(why, tx.lastError());
}

bool loadOnSqlite(CZDataSource& company, QString* why)
{
    const QString key = cacheKey();
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString cache = folder.filePath(QStringLiteral("sample-cache-%1.db").arg(key));
    if (!QFileInfo::exists(cache)) {
        // Made aside and renamed into place whole, so a test beside never reads half of it.
        const QString making = cache + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        ConnectionSpec spec;
        spec.fileOrHost = making;
        if (!makeSample(spec, why)) {
            QFile::remove(making);
            return false;
        }
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(making + suffix);
        if (!QFile::rename(making, cache))
            QFile::remove(making);  // another test put it in place first
        for (const QString& old : folder.entryList({QStringLiteral("sample-cache-*.db")}, QDir::Files))
            if (!old.contains(key))
                QFile::remove(folder.filePath(old));
    }
    if (company.Execute(QStringLiteral("ATTACH DATABASE ? AS samplecache"), {cache}) < 0)
        return failed(why, company.lastError());
    const bool copied = copyInTransaction(company, copyStatements(QStringLiteral("samplecache.")), false, why);
    company.ClearStatementCache();
    company.Execute(QStringLiteral("DETACH DATABASE samplecache"));
    return copied;
}

bool loadOnPostgres(CZDataSource& company, QString* why)
{
    const QString key = cacheKey();
    const QString schema = QStringLiteral("sample_") + key;
    ConnectionSpec adminSpec = company.spec();
    adminSpec.schema.clear();
    CZDataSource admin;
    if (!admin.Connect(adminSpec))
        return failed(why, admin.lastError());
    // Tests running side by side wait here while the first one makes the sample.
    const qint64 lockId = key.left(15).toLongLong(nullptr, 16);
    if (admin.Execute(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(lockId)) < 0)
        return failed(why, admin.lastError());
    CZRowset found(&admin);
    bool ok = found.Open(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = ?"),
                         {schema});
    if (!ok)
        failed(why, admin.lastError());
    else if (found.GetFieldValueInt(1) == 0) {
        const QString making = schema + QStringLiteral("_making");
        ConnectionSpec spec = company.spec();
        spec.schema = making;
        ok = admin.Execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(making)) >= 0 &&
             admin.Execute(QStringLiteral("CREATE SCHEMA %1").arg(making)) >= 0;
        if (!ok)
            failed(why, admin.lastError());
        ok = ok && makeSample(spec, why);
        ok = ok && (admin.Execute(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(making, schema)) >= 0 ||
                    failed(why, admin.lastError()));
    }
    found.Close();
    admin.Execute(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(lockId));
    return ok && copyInTransaction(company, copyStatements(schema + u'.'), true, why);
}

}  // namespace

bool LoadSampleCompanyFromCache(CZDataSource& company, QString* why)
{
    const bool loaded =
        company.engine() == DbEngine::PostgreSQL ? loadOnPostgres(company, why) : loadOnSqlite(company, why);
    company.ClearStatementCache();
    return loaded;
}

}  // namespace testsupport
