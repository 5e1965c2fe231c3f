#!/usr/bin/env bash
# Builds and runs every test: a normal build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, the threading tests under ThreadSanitizer,
# and a short run of every fuzz target. Any failure or sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh

jobs=$(nproc)
out=${VANTOR_BUILD_DIR:-build}
fuzz_seconds=${VANTOR_FUZZ_SECONDS:-10}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

configure() {  # dir, cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
}
run_ctest() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300 --no-tests=error
}

echo "== normal build"
configure "$out/normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$out/normal" -j "$jobs"
run_ctest "$out/normal"

# --- OpenGL back end: read-back tests on Mesa under Xvfb. They skip cleanly
# where no display or GL 3.3 core context can be made.
if command -v xvfb-run >/dev/null 2>&1; then
  echo "== OpenGL back end under Xvfb"
  # Without -noreset the server resets whenever its last client leaves and
  # refuses the next test's connection for a moment (the test then skips).
  xvfb_args="-screen 0 1280x1024x24 -noreset"
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "$xvfb_args" "$out/normal/tests/test_render" \
    --gtest_filter='GlTest*:GlShaderRow*' --gtest_brief=1
  # The running title's frames in the window, read back.
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "$xvfb_args" "$out/normal/tests/test_app" --gtest_filter='GlTitleTest*' --gtest_brief=1
  # The UI element drawn by the title's frame (its own process: a title run
  # leaves its built-in programs bound to that run's context).
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "$xvfb_args" "$out/normal/tests/test_app" --gtest_filter='GlTitleUiTest*' --gtest_brief=1
fi
# --- end of the OpenGL block

echo "== address + undefined-behaviour sanitizer build"
configure "$out/asan" -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON
cmake --build "$out/asan" -j "$jobs"
run_ctest "$out/asan"

echo "== thread sanitizer build (threading tests)"
configure "$out/tsan" -DCMAKE_BUILD_TYPE=Debug -DVANTOR_TSAN=ON
cmake --build "$out/tsan" -j "$jobs"
if [ -n "$(ctest --test-dir "$out/tsan" -N | grep -E '^ +Test +#')" ]; then
  run_ctest "$out/tsan"
fi

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets (${fuzz_seconds}s each)"
  configure "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF \
    -DVANTOR_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$out/fuzz" -j "$jobs"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="$out/fuzz/corpus-$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    "$out/fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      "$corpus" "${seeds[@]}" >"$out/fuzz/$name.log" 2>&1 || { tail -50 "$out/fuzz/$name.log"; exit 1; }
    echo "fuzz_$name: $(grep -c . "$out/fuzz/$name.log") log lines, no crash"
  done
fi
echo "== all tests passed"
