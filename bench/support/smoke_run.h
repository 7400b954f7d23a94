#pragma once
// The smoke run: with POS_BENCH_SMOKE=1 in the environment every benchmark runs its work
// and its floor once, on the smallest data, and still exits non-zero when its work fails,
// so that the test command finds a benchmark that no longer runs on either engine. Its
// figures say nothing of speed. The generators of bench/support make no more than a
// smoke run's share of any size asked of them, so a benchmark written on them runs small
// without asking; a benchmark takes its runs and iterations, and its own counts of work,
// through Runs and Sized.

#include <algorithm>

class CZDataSource;

bool SmokeRun();

// Gathers the statistics the engine plans by (ANALYZE over the whole database), which a
// shop's database has long had; a smoke run, whose figures say nothing of speed, has its
// work planned without them. False on failure, with the error on db.
bool GatherPlannerStatistics(CZDataSource& db);

// The runs or iterations of a benchmark: full, once in a smoke run.
inline int Runs(int full) { return SmokeRun() ? std::min(full, 1) : full; }

// A count of a benchmark's data or work: full, at most smoke in a smoke run.
inline int Sized(int full, int smoke) { return SmokeRun() ? std::min(full, smoke) : full; }
