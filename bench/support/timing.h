#pragma once
// Timing helpers the benchmarks share: the seconds since a start and a percentile of the
// times measured.

#include <chrono>
#include <vector>

double secondsSince(std::chrono::steady_clock::time_point start);

// The time at fraction p (0.5 the median, 0.99 the 99th percentile); 0 for no times.
double percentile(std::vector<double> times, double p);
