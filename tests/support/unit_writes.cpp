/*
 * Logs the data-changing statements of a connection through its observer, and picks from such a
 * log the positions to refuse.
 */
#include "support/unit_writes.h"

#include <set>
#include <utility>

#include "platform/db/zoledb.h"

namespace testdb {

namespace {

bool changesData(const QString& sql)
{
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE");
}

}  // namespace

UnitWritesRecorder::UnitWritesRecorder(CZDataSource& db, QStringList& writes) : m_db(db)
{
    // The observer keeps a reference, so writes must outlive the recorder.
    m_db.SetStatementObserver([&writes](const QString& sql) {
        if (changesData(sql))
            writes << sql;
    });
}

UnitWritesRecorder::~UnitWritesRecorder() { m_db.SetStatementObserver({}); }

std::vector<int> WritesToRefuse(const QStringList& writes)
{
    std::vector<int> chosen;
    std::set<std::pair<QString, QString>> met;
    // For A, B, B, B, C the result is 1, 2, 3, 5: the second pair B, B is already met.
    for (qsizetype n = 0; n < writes.size(); ++n)
        if (met.insert({n > 0 ? writes.at(n - 1) : QString(), writes.at(n)}).second || n + 1 == writes.size())
            chosen.push_back(int(n + 1));
    return chosen;
}

}  // namespace testdb
