#!/usr/bin/env bash
# Measures the title idle at its front end on the sample root: process CPU
# time over wall time (cpu_per_wall, 1.0 is one core), presented frames a
# second and fixed steps a second (game time at real time is about 60).
# Runs headless on the null plug-in, and on gl under Xvfb when xvfb-run is
# there. On gl under Xvfb the process time includes Mesa's software
# rasteriser (llvmpipe threads), which does the GPU's work on the CPU; its
# part is rasteriser_cpu_per_wall.
#   VANTOR_IDLE_SECONDS  length of each run (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the runs use: the bench (the title in its host) and the gl
# plug-in, in the game's own tree (tools/run-game.sh makes it: no tests),
# which is reused where it exists; the build's steps go to its log.
out=${VANTOR_BUILD_DIR:-build}/game
cmake -S . -B "$out" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON >/dev/null
log="$out/measure-idle-build.log"
targets=(bench_idle_front_end kilngpu_gl)
cmake --build "$out" -j "${VANTOR_JOBS:-$(nproc)}" --target "${targets[@]}" >"$log" 2>&1 || { cat "$log"; exit 1; }
echo "built ${targets[*]} in $out: $(grep -c '^\[' "$log" || true) build steps (log $log)"
bench="$out/bench/bench_idle_front_end"
export VANTOR_IDLE_SECONDS=${VANTOR_IDLE_SECONDS:-5}

report() {  # label, then the benchmark's output on stdin
  local label=$1
  grep -o 'cpu_per_wall=[^ ]* frames_per_s=[^ ]* rasteriser_cpu_per_wall=[^ ]* steps_per_s=[^ ]*' | sed "s/^/$label: /" \
    || { echo "$label: no result"; return 1; }
}

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VANTOR_IDLE_GPU_PLUGIN=null "$bench" 2>/dev/null | report "null, headless"
if command -v xvfb-run >/dev/null 2>&1; then
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VANTOR_IDLE_GPU_PLUGIN=gl \
    xvfb-run -a -s "-screen 0 1280x720x24" "$bench" 2>/dev/null | report "gl, Xvfb"
fi
