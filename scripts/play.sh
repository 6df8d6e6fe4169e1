#!/usr/bin/env bash
# Installs what is missing, builds the game with its sample pack and opens the window.
# Arguments go to the game (build/bin/quibbletrove --help lists them), e.g. --size 1125x2436.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --window
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROVE_WITH_SDL=ON
cmake --build build -j "$(nproc)" --target quibbletrove
exec build/bin/quibbletrove --assets build/assets "$@"
