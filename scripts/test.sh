#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo) and SANITIZE (address,undefined or
# thread) pick the configuration; CTEST_ARGS passes extra arguments to ctest. JOBS (else
# CMAKE_BUILD_PARALLEL_LEVEL, else the processor count) limits the parallel build and test jobs: a
# loaded machine can run out of memory at the full count.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DTROVE_SANITIZE="${SANITIZE:-}" \
  -DTROVE_WITH_SDL="${WITH_SDL:-ON}"
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
cmake --build "$build_dir" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" ${CTEST_ARGS:-}
