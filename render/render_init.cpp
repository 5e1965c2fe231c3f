/*
 * Keeps the frame size and a frame count in one record; the count rises in frame_begin, so
 * render_frame_count already answers 1 during the first frame.
 */
#include "render/render_init.h"

namespace vantor {

namespace {
struct RenderFrameState {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t frames = 0;
  bool in_frame = false;
};
RenderFrameState g_render;
}  // namespace

void render_init(uint32_t width, uint32_t height) {
  g_render.width = width;
  g_render.height = height;
}

void frame_begin() {
  ++g_render.frames;
  g_render.in_frame = true;
}

uint8_t frame_end_present() {
  g_render.in_frame = false;
  return 1;
}

void render_scene_update(float t) {}

uint32_t render_frame_count() { return g_render.frames; }

}  // namespace vantor
