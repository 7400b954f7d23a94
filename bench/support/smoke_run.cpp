/*
 * Settles on the first call whether the process is a smoke run, and skips ANALYZE if so.
 */
#include "bench/support/smoke_run.h"

#include <QtGlobal>

#include "platform/db/zoledb.h"

bool SmokeRun()
{
    static const bool smoke = qEnvironmentVariableIntValue("POS_BENCH_SMOKE") == 1;
    return smoke;
}

bool GatherPlannerStatistics(CZDataSource& db) { return SmokeRun() || db.Execute(QStringLiteral("ANALYZE")) >= 0; }
