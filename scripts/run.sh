#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the sample company.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
POS_BUILD_TESTS=OFF scripts/build.sh -DPOS_BUILD_TESTS=OFF -DPOS_BUILD_BENCH=OFF
exec build/app/shoppos "$@"
