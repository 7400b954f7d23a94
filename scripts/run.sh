#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the sample company.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DPOS_BUILD_TESTS=OFF -DPOS_BUILD_BENCH=OFF
# The sample company is created and registered on the first start only.
exec build/app/shoppos --sample-company "$@"
