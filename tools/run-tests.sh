#!/usr/bin/env bash
# Builds and runs every test: a normal build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, the threading tests under ThreadSanitizer,
# and a short run of every fuzz target. Any failure or sanitizer report fails.
#
# Every step prints its wall time and, for a build, its compiler-cache hits.
# Each configuration builds only what its step runs: the normal build is the
# whole program (game, tools, benchmarks, tests), the sanitizer builds make
# the test executables (TSan: only the threading tests and what they link),
# the fuzz build only the fuzz targets. ccache is keyed so that a fresh
# checkout in another folder hits what an earlier checkout compiled.
#
# Wall time per step, measured with VANTOR_JOBS=4 on four cores of a shared
# 15-core machine, a fresh checkout with the compiler cache warm from another
# checkout (before the title's test runs went unpaced and the fuzz targets
# one per job, in parentheses):
#   normal build + tests               2.1 min  (14.7 min)
#   OpenGL back end under Xvfb         3.1 min  (4.6 min)
#   ASan + UBSan build + tests         7.3 min  (22.3 min)
#   TSan build + threading tests       0.7 min  (1 min)
#   fuzz build + 10 s per target       3.4 min  (12.2 min)
#   whole run                          16.8 min (55 min)
# With every core (VANTOR_JOBS unset, 15 jobs), the same kind of checkout:
# normal 1.5 min, OpenGL 1.1 min, ASan + UBSan 4.6 min, TSan 0.5 min, fuzz
# 1.8 min, whole run 9.6 min (25.4 min before).
#
# A new step: write a step_<name> function and add one `step` line at the end.
#
#   VANTOR_BUILD_DIR     build folders' parent (default build)
#   VANTOR_JOBS          parallel compile and test jobs (default nproc)
#   VANTOR_FUZZ_SECONDS  run time of each fuzz target (default 10)
#   VANTOR_PRUNE_BUILDS  1: a build folder is removed once no later step needs
#                        it, so the run's disk peak is one build (CI sets it)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh

jobs=${VANTOR_JOBS:-$(nproc)}
out=${VANTOR_BUILD_DIR:-build}
fuzz_seconds=${VANTOR_FUZZ_SECONDS:-10}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
# Paths below the checkout are hashed relative to it and the build folder is
# not hashed: another checkout of the same sources finds the same objects.
case "$PWD/" in "${CCACHE_BASEDIR:-/nonexistent}"/*) ;; *) export CCACHE_BASEDIR=$PWD ;; esac
export CCACHE_NOHASHDIR=1
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

configure() {  # dir, cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
}
build() {  # dir, targets...: builds them and reports the compiler cache's hits
  local dir=$1; shift
  local log
  log=$(realpath -m "$dir/ccache-stats.log")
  rm -f "$log"
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  CCACHE_STATSLOG=$log cmake --build "$dir" -j "$jobs" "${targets[@]}"
  if [ -s "$log" ] && command -v ccache >/dev/null 2>&1; then
    echo "ccache: $(CCACHE_STATSLOG=$log ccache --show-log-stats | grep -m1 'Hits:' | tr -s ' ')"
  fi
}
run_ctest() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300 --no-tests=error
}

# Drops a finished step's build folder when asked to (keeps the fuzz logs).
prune() {  # dir
  if [ "${VANTOR_PRUNE_BUILDS:-0}" = 1 ]; then rm -rf "$1"; fi
}

summary=()
step() {  # title, function: runs one step and prints its wall time
  local title=$1 fn=$2 start end
  echo "== $title"
  start=$(date +%s)
  "$fn"
  end=$(date +%s)
  local s=$((end - start))
  local line
  printf -v line '%-34s %3dm%02ds' "$title" $((s / 60)) $((s % 60))
  echo "== $line"
  summary+=("$line")
}

step_normal() {
  # Every service operation that keeps a body is named in its table.
  python3 tools/check-service-noops.py
  configure "$out/normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  build "$out/normal"
  run_ctest "$out/normal"
}

# The GL title tests as one gtest filter per shard: each test weighs its
# measured seconds (tests/gl_test_seconds.txt; 30 for one not listed) and
# goes, longest first, to the shard that has the least so far, so the
# shards end at about the same time.
gl_title_shards() {  # shards: prints one filter per shard that got tests
  "$out/normal/tests/test_app" --gtest_list_tests --gtest_filter='GlTitle*' | awk '
    FNR == NR { if ($0 !~ /^#/ && NF >= 2) seconds[$1] = $2; next }
    /^[^ ]/ { suite = $1; next }
    { name = suite $1; print ((name in seconds) ? seconds[name] : 30), name }
  ' tests/gl_test_seconds.txt - | sort -k1,1nr -k2,2 | awk -v shards="$1" '
    {
      best = 0
      for (i = 1; i < shards; ++i) if (load[i] < load[best]) best = i
      load[best] += $1
      list[best] = list[best] (list[best] == "" ? "" : ":") $2
    }
    END { for (i = 0; i < shards; ++i) if (list[i] != "") print list[i] }'
}

# Read-back tests of the OpenGL back end on Mesa under Xvfb. They skip cleanly
# where no display or GL 3.3 core context can be made.
step_gl() {
  # Without -noreset the server resets whenever its last client leaves and
  # refuses the next test's connection for a moment (the test then skips).
  local xvfb_args="-screen 0 1280x1024x24 -noreset"
  # The running title's frames in the window, read back: the title's own
  # run, its UI elements, widgets and menu, the HUD in play, the play field's
  # mesh and the main menu, one title run after another in each process.
  # A title run on Mesa keeps about two cores busy: half the jobs run side
  # by side on one display, each a share of the runs packed by their times,
  # beside the back end's own tests. Each writes its own log; they are shown
  # one after another.
  local shards=$((jobs / 2)) failed=0 log filters
  rm -f "$out"/normal/gl-*.log
  [ "$shards" -ge 1 ] || shards=1
  mapfile -t filters < <(gl_title_shards "$shards")
  if [ "${#filters[@]}" -eq 0 ]; then
    echo "test_app lists no GL title tests"
    return 1
  fi
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "$xvfb_args" bash -c '
    out=$1
    shift
    "$out/normal/tests/test_render" --gtest_filter="GlTest*:GlShaderRow*" --gtest_brief=1 \
      >"$out/normal/gl-render.log" 2>&1 &
    pids=($!)
    i=0
    for filter in "$@"; do
      "$out/normal/tests/test_app" --gtest_filter="$filter" --gtest_brief=1 >"$out/normal/gl-title-$i.log" 2>&1 &
      pids+=($!)
      i=$((i + 1))
    done
    failed=0
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    exit $failed' gl "$out" "${filters[@]}" || failed=1
  for log in "$out/normal/gl-render.log" "$out"/normal/gl-title-*.log; do cat "$log"; done
  [ "$failed" -eq 0 ]
}

step_asan() {
  configure "$out/asan" -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON
  build "$out/asan" vantor_test_executables
  run_ctest "$out/asan"
}

step_tsan() {
  configure "$out/tsan" -DCMAKE_BUILD_TYPE=Debug -DVANTOR_TSAN=ON
  build "$out/tsan" vantor_test_executables
  if [ -n "$(ctest --test-dir "$out/tsan" -N | grep -E '^ +Test +#')" ]; then
    run_ctest "$out/tsan"
  fi
}

fuzz_one() {  # name: runs one target for fuzz_seconds on its seeds
  local name=$1
  local corpus="$out/fuzz/corpus-$name"
  mkdir -p "$corpus"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  if ! "$out/fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=0 "$corpus" "${seeds[@]}" >"$out/fuzz/$name.log" 2>&1; then
    echo "fuzz_$name failed:"
    tail -50 "$out/fuzz/$name.log"
    return 1
  fi
  echo "fuzz_$name: $(grep -c . "$out/fuzz/$name.log") log lines, no crash"
}

step_fuzz() {
  configure "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF \
    -DVANTOR_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  build "$out/fuzz" vantor_fuzz_targets
  # Each target runs on one core for its fixed time: as many run side by
  # side as there are jobs.
  local parallel=$jobs pids=() pid failed=0
  for src in fuzz/*.cpp; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    fuzz_one "$(basename "$src" .cpp)" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ]
}

run_start=$(date +%s)
step "normal build + tests" step_normal
if command -v xvfb-run >/dev/null 2>&1; then
  step "OpenGL back end under Xvfb" step_gl
fi
prune "$out/normal"
step "ASan + UBSan build + tests" step_asan
prune "$out/asan"
step "TSan build + threading tests" step_tsan
prune "$out/tsan"
if ls fuzz/*.cpp >/dev/null 2>&1; then
  step "fuzz build + ${fuzz_seconds}s per target" step_fuzz
fi

total=$(($(date +%s) - run_start))
echo "== step times"
printf '%s\n' "${summary[@]}"
printf '%-34s %3dm%02ds\n' "whole run" $((total / 60)) $((total % 60))
echo "== all tests passed"
