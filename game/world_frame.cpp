/*
 * Waits for the render worker before starting the passes with frame_delta; both arguments go
 * unused.
 */
#include "game/world_frame.h"

#include "game/frame.h"
#include "render/passes/render_workers.h"

namespace vantor {

void world_frame_update(PlaySessionObject*, float) {
  render_worker_wait_idle();
  render_passes_frame(0, frame_delta);
}

}  // namespace vantor
