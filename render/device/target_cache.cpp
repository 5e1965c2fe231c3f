/*
 * Keeps one shared record of the colour surface in each slot and of the bound depth surface, and
 * calls the device for them only when the pointer differs. The clears borrow slot 0: they note
 * what the record holds, bind their own surface if it differs, clear, and bind the old one again.
 * A depth surface's companion gives a colour surface to draw into and a texture to read from, and
 * a depth clear fills the companion too. Target binds have to go through here, since one made
 * directly on the device would leave the record stale.
 */
#include "render/device/target_cache.h"

#include "kiln/gfx/gfx.h"
#include "platform/maths/float_convert.h"
#include "render/device/blend_mode.h"
#include "render/api/constants.h"
#include "render/constants.h"
#include "render/api/render_api.h"

namespace vantor {
namespace gfx = kiln::gfx;

RenderTargetCache& render_target_cache() {
  static RenderTargetCache cache;
  return cache;
}

namespace {

// Steps 2-4 of a colour bind (no comparison).
void bind_colour(uint32_t slot, ColourSurface* s) {
  render_target_cache().colour_targets[slot] = s;
  if (s != nullptr) {
    uint32_t high = 0;
    // With format 5 or 9, blend modes 0 and 2 give 0 and other modes give 1, because bit 1 is
    // masked off before the test. Other formats give 0. A null surface leaves the state as it was.
    if (s->desc.format == 5 || s->desc.format == 9) high = (render_slot_blend_mode(slot) & ~2u) != 0 ? 1 : 0;
    gfx::d3d_set_render_state(gfx::kStateHighPrecisionBlend0 + 4 * slot, high);
    gfx::d3d_set_render_target(slot, s->device_surface);
  } else {
    gfx::d3d_set_render_target(slot, nullptr);
  }
}

void bind_depth(DepthSurface* d) {
  RenderTargetCache& c = render_target_cache();
  if (c.depth_surface == d) return;
  c.depth_surface = d;
  gfx::d3d_set_depth_stencil_surface(d ? d->device_surface : nullptr);
}

}  // namespace

void render_set_render_target(uint32_t slot, ColourSurface* s) {
  if (slot >= gfx::kTargetSlots) return;
  if (render_target_cache().colour_targets[slot] == s) return;
  bind_colour(slot, s);
}

void render_set_targets(uint32_t slot, ColourSurface* s, DepthSurface* d) {
  render_set_render_target(slot, s);
  // The depth surface is bound even when the slot is out of range and the colour bind was ignored.
  bind_depth(d);
}

ColourSurface* render_get_render_target(uint32_t slot) {
  return slot < gfx::kTargetSlots ? render_target_cache().colour_targets[slot] : nullptr;
}
DepthSurface* render_get_depth_surface() { return render_target_cache().depth_surface; }

void render_set_companion_target(uint32_t slot, DepthSurface* d) {
  if (slot >= gfx::kTargetSlots) return;
  if (d != nullptr && d->companion != nullptr) {
    render_set_render_target(slot, d->companion->surface);
    return;
  }
  // Without a companion the slot is emptied, so drawing cannot land in the target bound before.
  if (render_target_cache().colour_targets[slot] != nullptr) {
    render_target_cache().colour_targets[slot] = nullptr;
    gfx::d3d_set_render_target(slot, nullptr);
  }
}

void render_set_companion_texture(uint32_t stage, DepthSurface* d) {
  render_set_texture(stage, d && d->companion ? d->companion->texture : nullptr);
}

void render_clear_colour(ColourSurface* s, const float* rgba) {
  uint32_t colour = 0;
  if (rgba != nullptr) {
    // Only the low byte survives, so a scaled component has to lie within 0 to 255; 256 would come
    // out as 0.
    auto byte = [](float v) { return uint32_t(float_to_int32_saturating(v * render_constants::kColourScale)) & 0xFFu; };
    colour = (byte(rgba[3]) << 24) | (byte(rgba[0]) << 16) | (byte(rgba[1]) << 8) | byte(rgba[2]);
  }
  ColourSurface* remembered = render_target_cache().colour_targets[0];
  if (remembered != s) bind_colour(0, s);
  gfx::d3d_device_clear(0, nullptr, gfx::kClearTarget, colour, 0.0f, 0);
  // bind_colour has put s in the record, so this call sees a difference and really rebinds the old
  // surface.
  if (remembered != s) render_set_render_target(0, remembered);
}

void colour_surface_clear(ColourSurface* s, uint32_t flags) {
  if (s == nullptr) return;
  ColourSurface* remembered = render_target_cache().colour_targets[0];
  if (remembered != s) bind_colour(0, s);
  // The depth and stencil bits are stripped, so the 1.0 depth passed here has no effect.
  gfx::d3d_device_clear(0, nullptr, flags & (gfx::kClearAll & ~gfx::kClearDepthStencil),
                        render_api_constants::kClearColour, 1.0f, 0);
  if (remembered != s) render_set_render_target(0, remembered);
}

void render_clear_depth(DepthSurface* d, float depth_value, float stencil_value) {
  if (d == nullptr) return;
  RenderTargetCache& c = render_target_cache();
  ColourSurface* colour_target = d->companion ? d->companion->surface : c.colour_targets[0];
  uint32_t b = uint32_t(float_to_int32_saturating(depth_value * render_constants::kColourScale)) & 0xFFu;
  // Repeats the byte in all four channels: 0x80 becomes 0x80808080.
  uint32_t colour = b * 0x01010101u;
  uint32_t flags = d->companion ? gfx::kClearAll : gfx::kClearDepthStencil;
  uint32_t stencil = uint32_t(float_to_int32_saturating(stencil_value));
  bool bound = c.colour_targets[0] == colour_target && c.depth_surface == d;
  ColourSurface* old_colour = c.colour_targets[0];
  DepthSurface* old_depth = c.depth_surface;
  if (!bound) {
    render_set_render_target(0, colour_target);
    bind_depth(d);
  }
  gfx::d3d_device_clear(0, nullptr, flags, colour, depth_value, stencil);
  if (!bound) {
    render_set_render_target(0, old_colour);
    bind_depth(old_depth);
  }
}

void render_bind_texture_stage(uint32_t stage, Texture* t) {
  gfx::d3d_set_texture(stage, t ? t->device_texture : nullptr);
}

}  // namespace vantor
