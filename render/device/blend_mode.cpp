/*
 * Turns a mode number into device blend state for a render-target slot. blend_mode_apply skips a
 * mode the slot already holds, looks up the codes of the others and passes them to
 * blend_control_apply, which packs the control word and sets the high-precision state. The skip
 * relies on slot_blend_modes, which blend_control_apply does not update, so a direct call to it
 * leaves the remembered mode standing.
 */
#include "render/device/blend_mode.h"

#include "kiln/gfx/gfx.h"
#include "platform/maths/float_convert.h"
#include "render/constants.h"
#include "render/api/render_api.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace gfx = kiln::gfx;

uint32_t slot_blend_modes[8] = {
    render_constants::kUnsetMode, render_constants::kUnsetMode, render_constants::kUnsetMode,
    render_constants::kUnsetMode, render_constants::kUnsetMode, render_constants::kUnsetMode,
    render_constants::kUnsetMode, render_constants::kUnsetMode};
BlendFactorSupport blend_factor_support;

namespace {
constexpr BlendCodes kModes[13] = {
    {1, 0, 0, 1, 0, 0},    {6, 0, 1, 1, 0, 1}, {1, 0, 1, 1, 0, 1},    {6, 0, 7, 1, 0, 1}, {0, 0, 4, 1, 0, 0},
    {1, 4, 1, 0, 4, 1},    {1, 2, 7, 0, 0, 1}, {12, 0, 1, 12, 0, 1},  {8, 0, 0, 1, 0, 1}, {12, 0, 13, 12, 0, 13},
    {1, 0, 7, 1, 0, 1},    {1, 0, 5, 1, 0, 1}, {1, 2, 1, 1, 2, 1},
};

}  // namespace

bool blend_mode_codes(int32_t mode, BlendCodes* out) {
  // The bounds must match the 13 rows of kModes.
  if (mode < 0 || mode > 12) return false;
  *out = kModes[mode];
  return true;
}

// Source takes 5 bits, operation 3 and destination 8, with colour in the low half and alpha in the
// high half. Mode 5, {1, 4, 1, 0, 4, 1}, gives 0x01800181.
uint32_t blend_control_word(const BlendCodes& c) {
  return (c.colour_src & 0x1Fu) | ((c.colour_op & 7u) << 5) | (uint32_t(c.colour_dst & 0xFFu) << 8) |
         (uint32_t(c.alpha_src & 0x1Fu) << 16) | (uint32_t(c.alpha_op & 7u) << 21) | (uint32_t(c.alpha_dst) << 24);
}

// Components should lie in 0 to 1: (1, 0, 0, 1) packs to 0xFFFF0000, while 2.0 scales to 510, of
// which the mask keeps 254.
uint32_t pack_colour_bytes(const float* c) {
  auto byte = [](float v) { return uint32_t(float_to_int32_saturating(v * render_constants::kColourScale)) & 0xFFu; };
  return (byte(c[3]) << 24) | (byte(c[0]) << 16) | (byte(c[1]) << 8) | byte(c[2]);
}

void blend_mode_apply(uint32_t slot, int32_t mode, const float* colour) {
  if (slot > 7) return;
  // Factor modes pass the early return below, because the factor colour can change while the mode
  // stays the same.
  bool uses_factor = blend_mode_always_reapplied(mode);
  if (slot_blend_modes[slot] == uint32_t(mode) && !uses_factor) return;
  // The device has colour slots and high-precision states for slots 0-3
  // only: later slots are remembered without a device call.
  if (slot >= gfx::kTargetSlots) {
    slot_blend_modes[slot] = uint32_t(mode);
    return;
  }
  // The caps are asked for once, at the first factor mode on a device slot.
  if (!blend_factor_support.computed && uses_factor) {
    gfx::Caps caps;
    gfx::d3d_get_device_caps(&caps);
    blend_factor_support.supported =
        ((caps.src_blend_caps | caps.dest_blend_caps) & gfx::kBlendCapsBlendFactor) != 0 ? 1 : 0;
    blend_factor_support.computed = 1;
  }
  BlendCodes c;
  if (blend_mode_codes(mode, &c)) {
    if (!uses_factor) {
      blend_control_apply(slot, c.colour_src, c.colour_op, c.colour_dst, c.alpha_src, c.alpha_op, c.alpha_dst);
    } else if (blend_factor_support.supported) {
      // Without a colour the factor colour stays as it was.
      if (colour != nullptr) gfx::d3d_set_blend_factor(pack_colour_bytes(colour));
      blend_control_apply(slot, c.colour_src, c.colour_op, c.colour_dst, c.alpha_src, c.alpha_op, c.alpha_dst);
    }
  }
  // Also recorded when the mode is unknown or the factor is unsupported, though the blend state
  // then stays as it was.
  slot_blend_modes[slot] = uint32_t(mode);
}

void blend_control_apply(uint32_t slot, uint32_t cs, uint32_t co, uint32_t cd, uint32_t as, uint32_t ao,
                         uint32_t ad) {
  BlendCodes c{uint8_t(cs), uint8_t(co), uint8_t(cd), uint8_t(as), uint8_t(ao), uint8_t(ad)};
  uint32_t word = blend_control_word(c);
  uint32_t high = 0;
  // The high-precision choice depends on the target bound now: for formats 5 and 9, mode 0 gives
  // 0, and mode 1, with colour source 6, gives 1.
  ColourSurface* target = slot < gfx::kTargetSlots ? render_get_render_target(slot) : nullptr;
  if (target != nullptr && (target->desc.format == 5 || target->desc.format == 9))
    high = (cs == 1 && co == 0 && (cd == 0 || cd == 1)) ? 0 : 1;
  if (slot < gfx::kTargetSlots) gfx::d3d_set_render_state(gfx::kStateHighPrecisionBlend0 + 4 * slot, high);
  gfx::d3d_set_blend_control(slot, word);
}

// The 0 returned for a slot out of range is also the number of a real mode.
uint32_t render_slot_blend_mode(uint32_t slot) { return slot < 8 ? slot_blend_modes[slot] : 0; }

}  // namespace vantor
