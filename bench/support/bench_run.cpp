/*
 * Runs the registered benchmarks through a console reporter whose failure flag, once set, stays
 * set through later good runs.
 */
#include "bench/support/bench_run.h"

#include <cstdio>

void ErrorNotingReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
        if (run.error_occurred)
            m_failed = true;
    benchmark::ConsoleReporter::ReportRuns(runs);
}

bool RunBenchmarks()
{
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return !reporter.failed();
}

int WorkFailed()
{
    // Buffered figures go out first, ahead of the stderr line.
    std::fflush(stdout);
    std::fprintf(stderr, "a benchmark's work failed: no figures are printed\n");
    benchmark::Shutdown();
    return 1;
}
