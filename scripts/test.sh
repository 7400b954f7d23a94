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
# The tests' own files (each test's SQLite company, exports, the program's settings) go to
# memory when the machine has 2 GB free there: a commit's sync to disk is no part of what
# they check, and on a 2-core machine it was a third of the SQLite tests' time.
tests_tmp=""
if [ -d /dev/shm ] && [ "$(df --output=avail -k /dev/shm 2>/dev/null | tail -n 1)" -gt 2000000 ] 2>/dev/null &&
    tests_tmp=$(mktemp -d /dev/shm/pos-tests.XXXXXX 2>/dev/null); then
  export TMPDIR="$tests_tmp"
fi
trap 'cups_private_stop; pg_private_stop; [ -z "$tests_tmp" ] || rm -rf "$tests_tmp"' EXIT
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
