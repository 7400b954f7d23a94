#include "support/refused_writes.h"

#include <QStringList>

#include "platform/db/zoledb.h"

namespace testdb {

namespace {

QString triggerName(const QString& table, const QString& event)
{
    return QStringLiteral("refuse_%1_%2").arg(table, event).toLower();
}

::testing::AssertionResult executeAll(CZDataSource& db, const QStringList& statements)
{
    for (const QString& statement : statements)
        if (db.Execute(statement) < 0)
            return ::testing::AssertionFailure() << statement.toStdString() << ": " << db.lastError().toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult RefuseWrites(CZDataSource& db, const QString& table, const QString& event)
{
    const QString name = triggerName(table, event);
    return executeAll(
        db, db.engine() == DbEngine::SQLite
                ? QStringList{QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN "
                                             "SELECT RAISE(ABORT, 'refused by the test'); END")
                                  .arg(name, event, table)}
                : QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'refused by the test'; END $$ LANGUAGE plpgsql")
                                  .arg(name),
                              QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                                  .arg(name, event, table)});
}

::testing::AssertionResult AllowWrites(CZDataSource& db, const QString& table, const QString& event)
{
    const QString name = triggerName(table, event);
    return executeAll(db, {db.engine() == DbEngine::SQLite ? QStringLiteral("DROP TRIGGER %1").arg(name)
                                                           : QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)});
}

}  // namespace testdb
