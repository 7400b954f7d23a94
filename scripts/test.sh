#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. The PostgreSQL suites and the
# print-server tests run against private servers that this script starts on loopback and
# stops again.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/deps.sh
scripts/build.sh -DPOS_BUILD_TESTS=ON -DPOS_BUILD_BENCH=ON -DPOS_DEBUG_INFO=OFF

source scripts/pg_private.sh
source scripts/cups_private.sh
trap 'cups_private_stop; pg_private_stop' EXIT
pg_private_start
cups_private_start

export QT_QPA_PLATFORM=offscreen
export POS_TEST_PG_REQUIRED=1
cd "$root/${BUILD_DIR:-build}"
# A test waits on the database server about as long as it computes, so twice as many
# tests as cores keep the cores busy: 82 tests pinned to 2 cores of a machine busy with
# other work took 70-129 s at -j2 and 55-75 s at -j4 in four runs of each. TEST_JOBS
# sets the number; JOBS the cores.
ctest --output-on-failure -j "${TEST_JOBS:-$((${JOBS:-$(nproc)} * 2))}" --timeout 600
