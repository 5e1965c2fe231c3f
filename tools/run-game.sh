#!/usr/bin/env bash
# Builds the game (and the online match's loopback service, vantor_net_service)
# and runs it on the sample data root that the project ships.
# Extra arguments are passed to vantor. Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh

out=${VANTOR_BUILD_DIR:-build}/game
cmake -S . -B "$out" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF >/dev/null
cmake --build "$out" -j "$(nproc)" --target vantor kilngpu_gl vantor_net_service

# The gl plug-in falls back to null (with a log line) where there is no GL.
# Pad 0 presses A at the sign-in (frame 120) unless a script is given;
# --screenshot_frames and --screenshot_folder write chosen frames as PNGs.
args=(--game_data_root="$PWD/sample/game" --gpu_plugin=gl "--pad_script=120:0:A;124:0:" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$out/app/vantor" "${args[@]}"
fi
exec "$out/app/vantor" "${args[@]}"
