#pragma once
// Running the registered benchmarks as the console shows them, noting whether any stopped
// with an error. A benchmark whose work failed has partial figures or none: its program
// prints no ratio then and exits non-zero.

#include <benchmark/benchmark.h>

// The console's report, noting the runs that ended in an error.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

// Runs every registered benchmark (benchmark::Initialize called before); false, with the
// failure said on stderr, when one of them stopped with an error.
bool RunBenchmarks();

// A benchmark program's end when its work failed: says so, prints no figures, exits non-zero.
int WorkFailed();
