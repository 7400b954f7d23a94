#pragma once
// Timing helpers the benchmarks share: the seconds since a start, a percentile of the
// times measured, and the figures gathered per engine.

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

double secondsSince(std::chrono::steady_clock::time_point start);

// The time at fraction p (0.5 the median, 0.99 the 99th percentile); 0 for no times.
double percentile(std::vector<double> times, double p);
inline double median(std::vector<double> times) { return percentile(std::move(times), 0.5); }

// The seconds one run of a piece of work takes.
template <typename Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return secondsSince(start);
}

// The times of a piece of work and of its floor, taken in turn on one engine.
struct WorkAndFloorTimes {
    std::vector<double> work;
    std::vector<double> floor;
};

// The figures a benchmark gathers per engine while its cases run, printed once at the end.
template <typename Figures>
std::map<std::string, Figures>& FiguresByEngine()
{
    static std::map<std::string, Figures> all;
    return all;
}
