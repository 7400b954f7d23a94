#include "bench/support/smoke_run.h"

#include <QtGlobal>

bool SmokeRun()
{
    static const bool smoke = qEnvironmentVariableIntValue("POS_BENCH_SMOKE") == 1;
    return smoke;
}
