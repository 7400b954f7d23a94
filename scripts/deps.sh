#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and test.
# Skips apt entirely when everything is present, so a second run is quick.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config lld python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  libgl-dev libx11-dev
  libsqlite3-dev libpq-dev libcups2-dev libicu-dev fonts-thai-tlwg
  qt6-serialport-dev qt6-multimedia-dev espeak-ng cups-daemon cups-client poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev libzint-dev libzxing-dev
  postgresql postgresql-contrib
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
