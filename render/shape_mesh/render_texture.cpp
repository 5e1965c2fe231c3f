/*
 * Redirects drawing to a render target's surface, then resolves it into the texture. The target
 * carries the slot and saved depth surface from begin to end, so begin must come first.
 */
#include "render/shape_mesh/render_texture.h"

#include "render/api/targets.h"
#include "render/device/target_cache.h"

namespace vantor {

void render_texture_begin(RenderTarget* target, uint32_t slot, uint8_t use_depth) {
  target->slot = slot;
  if (use_depth && target->depth_surface != nullptr) {
    // Read before the next call replaces the binding.
    target->saved_depth = render_get_depth_surface();
    render_set_targets(slot, target->surface, target->depth_surface);
    return;
  }
  render_set_render_target(slot, target->surface);
}

void render_pass_resolve_and_restore(RenderTarget* target) {
  render_target_resolve(target->texture, target->surface);
  // Never cleared: every later end rebinds it again.
  if (target->saved_depth != nullptr)
    render_set_targets(target->slot, render_get_render_target(target->slot), target->saved_depth);
}

}  // namespace vantor
