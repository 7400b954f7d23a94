#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the sample company.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Without debug information, as scripts/test.sh builds: the two share build/ and the
# compile cache, so whichever runs second compiles nothing the first compiled.
scripts/build.sh -DPOS_BUILD_TESTS=OFF -DPOS_BUILD_BENCH=OFF -DPOS_DEBUG_INFO=OFF
# The words the till speaks money with, made once beside the program; the program copies
# them into the till's sound folder when it starts.
words=build/app/sounds
mkdir -p "$words"
while IFS= read -r word; do
  if [ -n "$word" ] && [ ! -s "$words/$word.wav" ]; then
    espeak-ng -v th -w "$words/$word.wav" "$word"
  fi
done < resources/sounds/words.txt
# The sample company is created and registered on the first start only.
exec build/app/shoppos --sample-company "$@"
