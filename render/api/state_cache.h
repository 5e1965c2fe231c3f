// The current render state and the cached state setters: every cull, depth,
// blend, filter and texture change of the title goes through here, and with
// caching on a value the device already holds is not sent again.
#pragma once

#include <cstdint>

#include "kiln/gfx/gfx.h"
#include "render/device/render_state.h"

namespace vantor {

struct Texture;

struct RenderStateCache {
  // Every field unknown, so each setter's first call reaches the device.
  RenderStateCache();
  RenderState state;
  uint8_t caching = 0;  // render_caching
};
RenderStateCache& render_state_cache();
// The start-up table's entry: the cache built, released by its exit thunk.
void render_state_cache_init();
bool render_caching_enabled();
void render_caching_set(uint8_t on);

void render_set_cull_mode(int32_t mode);
void render_set_blend_mode(int32_t slot, int32_t mode, const float* colour);
void render_set_filter_mode(int32_t stage, int32_t mode);
void render_set_texture(int32_t stage, Texture* texture);
void render_set_depth_mode(int32_t mode);
// The cull mapping without caching (0 none, 1 clockwise, 2 counter-clockwise).
void render_device_set_cull(int32_t mode);
bool blend_mode_always_reapplied(int32_t mode);

void render_flags_update(uint32_t mask, uint8_t on);
bool render_flags_test(uint32_t mask);
extern uint32_t render_flags;
void render_option_byte_set(uint8_t value);
extern uint8_t render_option_byte;

// The widget toolkit's frame counter, stamped into a texture on every bind.
void render_set_frame_counter_source(const uint32_t* counter);

// The capability record the sampler modes read.
kiln::gfx::Caps& device_caps_copy();

// Puts every cache of the render layers back to "unknown" (a fresh device).
void render_device_caches_reset();

}  // namespace vantor
