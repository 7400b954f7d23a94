#!/usr/bin/env bash
# Writes tests/costs/costs.txt from the timings ctest kept of its last runs in a build
# (Testing/Temporary/CTestCostData.txt): every test of 3 seconds or more, the longest
# first. Take them from a whole run on two cores, as CI runs: tests that wait on each
# other take longer there, and the order is what counts.
set -euo pipefail
cd "$(dirname "$0")/.."
data="${BUILD_DIR:-build}/Testing/Temporary/CTestCostData.txt"
{
  sed -n '1,/^$/p' tests/costs/costs.txt | grep '^#'
  echo
  # A line is the name (a parameterised test's holds spaces), its runs and its seconds.
  sed -n '/^---$/q; s/^\(.*\) [0-9]* \([0-9.]*\)$/\2 \1/p' "$data" |
    awk '$1 >= 3 { printf "%.0f%s\n", $1, substr($0, length($1) + 1) }' | sort -k1,1nr -k2
} > tests/costs/costs.txt.new
mv tests/costs/costs.txt.new tests/costs/costs.txt
