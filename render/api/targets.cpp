/*
 * Clears and resolves the bound targets, passes viewport and stencil settings on to the device
 * layer, and keeps a stack of 24-byte records whose new top is handed to render_stack24_apply
 * after each push or successful pop.
 */
#include "render/api/targets.h"

#include <cstring>

#include "kiln/gfx/gfx.h"
#include "platform/system/exit_table.h"
#include "render/device/sampler_modes.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace gfx = kiln::gfx;

namespace {
constinit FirstUseObject<std::vector<RenderRecord24>> g_render_record_stack{"render_record_stack"};
}  // namespace

std::vector<RenderRecord24>& render_record_stack() { return g_render_record_stack.get(); }

void render_clear_targets(uint32_t flags) {
  colour_surface_clear(render_get_render_target(0), flags);
  render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
}

void render_target_resolve(Texture* texture, ColourSurface* surface) {
  ColourSurface* previous = render_get_render_target(0);
  bool changed = previous != surface;
  // The surface takes slot 0 only for the resolve, then the previous one returns; if it is bound
  // already, both switches are saved.
  if (changed) render_set_render_target(0, surface);
  gfx::d3d_resolve(0, nullptr, texture ? texture->device_texture : nullptr);
  if (changed) render_set_render_target(0, previous);
}

void render_set_viewport_transform(uint8_t on) { gfx::d3d_set_viewport_transform_enable(on ? 1 : 0); }

void render_stack24_push(const uint8_t* record) {
  // Copied to a local first, so a record pointing into the stack itself survives the reallocation
  // push_back may do.
  RenderRecord24 r{};
  std::memcpy(r.data(), record, r.size());
  render_record_stack().push_back(r);
  render_stack24_apply(render_record_stack().back().data());
}

const uint8_t* render_stack24_pop() {
  auto& stack = render_record_stack();
  // The bottom record is never popped. The pointer returned lies inside the vector, so it holds
  // only until the stack next changes.
  if (stack.size() < 2) return nullptr;
  stack.pop_back();
  render_stack24_apply(stack.back().data());
  return stack.back().data();
}

void render_stack24_apply(const uint8_t*) {}

void render_set_stencil_mode(int32_t mode, uint8_t reference, uint8_t mask) {
  stencil_mode_apply(mode, reference, mask);
}

}  // namespace vantor
