/*
 * Measures elapsed seconds on a clock that never goes back, and picks percentiles by rank without
 * interpolating.
 */
#include "bench/support/timing.h"

#include <algorithm>

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> times, double p)
{
    if (times.empty())
        return 0;
    // Four times at p 0.5 give index 2, the upper middle one; the min keeps p 1 inside the vector.
    const size_t at = std::min(times.size() - 1, size_t(p * double(times.size())));
    std::nth_element(times.begin(), times.begin() + long(at), times.end());
    return times[at];
}
