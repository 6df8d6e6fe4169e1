#!/usr/bin/env bash
# Installs what is missing, builds the game with its sample pack and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --window
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ ! -x build/bin/quibbletrove ]; then
  echo "The desktop window is not built yet: only the tests run for now (scripts/test.sh)." >&2
  exit 1
fi
exec build/bin/quibbletrove --assets build/assets "$@"
