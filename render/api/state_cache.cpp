/*
 * Remembers the render state last set, so that a cull, depth, blend, filter or texture call can be
 * dropped when it repeats. While caching is on, a setter compares its argument with the remembered
 * value; if they differ, it calls the device layer and records the new one. The setters share the
 * one object behind render_state_cache(), built at first use. Flag bits, an option byte, the
 * capability record and a common reset live here too.
 */
#include "render/api/state_cache.h"

#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/device/blend_mode.h"
#include "render/constants.h"
#include "render/device/sampler_modes.h"
#include "render/device/shader_object.h"
#include "render/device/surfaces.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace ac = render_api_constants;

uint32_t render_flags = 0;
uint8_t render_option_byte = 0;

namespace {
// Null until a source is given, and binds then stamp 0. The count is read through this pointer at
// each bind, so the counter must outlive its use here.
const uint32_t* g_frame_counter = nullptr;

// A value no setter is asked for, so the first call of each reaches the device.
void mark_cache_unknown(RenderState* s) {
  render_state_set_filter_bits(s, -1);
  render_state_set_blend_bits(s, -1);
  render_state_set_depth_bits(s, -1);
  render_state_set_cull_bits(s, -1);
  s->texture = nullptr;
  s->program = nullptr;
}

constinit FirstUseObject<RenderStateCache> g_state_cache("render_state_cache");
}  // namespace

RenderStateCache::RenderStateCache() {
  mark_cache_unknown(&state);
  caching = ac::kRenderCachingInitial;
}

RenderStateCache& render_state_cache() { return g_state_cache.get(); }

void render_state_cache_init() { (void)render_state_cache(); }

bool render_caching_enabled() { return render_state_cache().caching != 0; }

void render_caching_set(uint8_t on) {
  RenderStateCache& c = render_state_cache();
  if (c.caching == on) return;
  // With caching at 0 the setters skip their comparisons, so whatever the apply sends through them
  // reaches the device even if the cache already holds it. The requested value is stored only
  // afterwards.
  c.caching = 0;
  RenderState copy;
  render_state_copy_construct(&copy, &render_state_defaults()[1]);
  // Before the built-in set exists there is no program to apply.
  if (copy.program != nullptr) render_state_apply(&copy);
  c.caching = on;
  render_state_destroy(&copy);
}

void render_device_set_cull(int32_t mode) {
  // Modes 0, 1 and 2 become device values 0, 2 and 6; another mode sends nothing, so the table is
  // not read out of range.
  static const uint32_t kCull[3] = {0, 2, 6};
  if (mode >= 0 && mode <= 2) gfx::d3d_set_cull_mode(kCull[mode]);
}

void render_set_cull_mode(int32_t mode) {
  RenderStateCache& c = render_state_cache();
  if (c.caching && c.state.cull() == mode) return;
  render_device_set_cull(mode);
  render_state_set_cull_bits(&c.state, mode);
}

void render_set_depth_mode(int32_t mode) {
  RenderStateCache& c = render_state_cache();
  if (c.caching && c.state.depth() == mode) return;
  depth_mode_apply(mode);
  render_state_set_depth_bits(&c.state, mode);
}

void render_set_blend_mode(int32_t slot, int32_t mode, const float* colour) {
  RenderStateCache& c = render_state_cache();
  if (slot == 0 && c.caching && c.state.blend() == mode) return;
  if (slot >= 0) blend_mode_apply(uint32_t(slot), mode, colour);
  // The field holds the most recent mode, whatever its slot.
  render_state_set_blend_bits(&c.state, mode);
}

void render_set_filter_mode(int32_t stage, int32_t mode) {
  // Only stage 0 is mirrored in the cache: higher stages go straight to the sampler layer and
  // negative ones are ignored.
  if (stage != 0) {
    if (stage > 0) sampler_filter_apply(uint32_t(stage), mode);
    return;
  }
  RenderStateCache& c = render_state_cache();
  if (c.caching && c.state.filter() == mode) return;
  render_state_set_filter_bits(&c.state, mode);
  sampler_filter_apply(0, mode);
}

void render_set_texture(int32_t stage, Texture* t) {
  // Stamped before the cache check, so a texture that stays bound still counts as used in each
  // frame that sets it again.
  if (t != nullptr) t->last_used_frame = g_frame_counter ? int32_t(*g_frame_counter) : 0;
  RenderStateCache& c = render_state_cache();
  if (stage == 0 && c.caching && c.state.texture == t) return;
  if (stage < 0) return;
  render_bind_texture_stage(uint32_t(stage), t);
  // The word mirrors stage 0 and records an unbind too, so it never names a
  // texture the device does not hold there.
  if (stage == 0) c.state.texture = t;
}

bool blend_mode_always_reapplied(int32_t mode) { return mode == 7 || mode == 9; }

void render_flags_update(uint32_t mask, uint8_t on) {
  if (on)
    render_flags |= mask;
  else
    render_flags &= ~mask;
}
bool render_flags_test(uint32_t mask) { return (render_flags & mask) != 0; }
void render_option_byte_set(uint8_t value) { render_option_byte = value; }

void render_set_frame_counter_source(const uint32_t* counter) { g_frame_counter = counter; }

gfx::Caps& device_caps_copy() {
  static gfx::Caps caps;
  return caps;
}

// These copies have to be forgotten together: a value left from the old device would let a setter
// skip a call the fresh one needs. The frame counter source is kept.
void render_device_caches_reset() {
  RenderStateCache& c = render_state_cache();
  mark_cache_unknown(&c.state);
  c.caching = ac::kRenderCachingInitial;
  render_binding_caches_reset();
  current_shader_object = nullptr;
  current_shader_program = nullptr;
  for (auto& m : slot_blend_modes) m = render_constants::kUnsetMode;
  blend_factor_support = {};
  for (auto& m : sampler_filter_modes) m = -1;
  depth_mode_word = -1;
  stencil_mode_word = -1;
  render_target_cache() = RenderTargetCache{};
  device_caps_copy() = {};
  render_flags = 0;
  render_option_byte = 0;
}

}  // namespace vantor
