#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ (AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for FUZZ_SECONDS (default 25) from its committed corpus fuzz/corpus/NAME plus the built
# sample pack. A crash, a hang (FUZZ_TIMEOUT seconds on one input, default 10) or a sanitizer report
# stops with a non-zero exit; the input is kept in BUILD_DIR/fuzz-artifacts/ (add it to the
# target's corpus so that every test run replays it). FUZZ_TARGETS limits the run to some targets.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-fuzz}
case $build_dir in /*) ;; *) build_dir="$PWD/$build_dir" ;; esac
seconds=${FUZZ_SECONDS:-25}
timeout=${FUZZ_TIMEOUT:-10}
scripts/deps.sh --fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTROVE_FUZZ=ON -DTROVE_SANITIZE=address,undefined -DTROVE_WITH_SDL=OFF -DTROVE_WITH_JNI=OFF -DTROVE_BUILD_TESTS=OFF -DTROVE_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "$(nproc)"

targets=${FUZZ_TARGETS:-"table_file table_source settings level_readers editor_file plist backend_replies cloud_backup script"}
work="$build_dir/fuzz-corpus"
artifacts="$build_dir/fuzz-artifacts"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/trove_fuzz_run_XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# The targets that write files do it on a memory file system when there is one.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=()
for t in $targets; do
  mkdir -p "$work/$t"
  cp -f fuzz/corpus/"$t"/* "$work/$t"/
  # Seeds from the built pack: the whole table file, every editor file and sheet.
  case $t in
    table_file) cp -f "$build_dir/assets/Game_Default/xlsx.dat" "$work/$t/pack" ;;
    editor_file) find "$build_dir/assets" -name '*.csb' -exec cp -f {} "$work/$t"/ \; ;;
    plist) find "$build_dir/assets" -name '*.plist' -exec cp -f {} "$work/$t"/ \; ;;
  esac
  log="$scratch/$t.log"
  echo "== fuzz_$t for $seconds s"
  # Run in a scratch folder: libFuzzer may leave files in the working folder.
  if (cd "$scratch" && "$build_dir/bin/fuzz_$t" -max_total_time="$seconds" -timeout="$timeout" \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$work/$t") >"$log" 2>&1; then
    runs=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    cov=$(grep -a -o 'cov: [0-9]*' "$log" | tail -1)
    echo "   $runs runs, $cov, corpus $(ls "$work/$t" | wc -l) inputs"
  else
    tail -n 60 "$log"
    echo "fuzz_$t failed; the input is in $artifacts/ (add it to fuzz/corpus/$t/)" >&2
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
