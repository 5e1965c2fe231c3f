// Blend modes 0-12 per render-target slot: the six blend codes, the factor
// colour and the slot's high-precision blend state.
#pragma once

#include <cstdint>

namespace vantor {

struct BlendCodes {
  uint8_t colour_src, colour_op, colour_dst, alpha_src, alpha_op, alpha_dst;
};
// The codes of a mode 0-12 (false for any other mode).
bool blend_mode_codes(int32_t mode, BlendCodes* out);
uint32_t blend_control_word(const BlendCodes& codes);

extern uint32_t slot_blend_modes[8];
struct BlendFactorSupport {
  uint8_t supported = 0;
  uint8_t computed = 0;
};
extern BlendFactorSupport blend_factor_support;

void blend_mode_apply(uint32_t slot, int32_t mode, const float* colour);
void blend_control_apply(uint32_t slot, uint32_t cs, uint32_t co, uint32_t cd, uint32_t as, uint32_t ao, uint32_t ad);
uint32_t render_slot_blend_mode(uint32_t slot);
// Float components to a packed ARGB byte colour with the title's scale.
uint32_t pack_colour_bytes(const float* rgba);

}  // namespace vantor
