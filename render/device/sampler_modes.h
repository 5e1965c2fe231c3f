// Texture filter, depth and stencil mode numbers, and the screen rectangle.
#pragma once

#include <cstdint>

namespace vantor {

extern int32_t sampler_filter_modes[8];
extern int32_t depth_mode_word;
extern int32_t stencil_mode_word;

void sampler_filter_apply(uint32_t sampler, int32_t mode);
int32_t sampler_filter_mode(uint32_t sampler);
void depth_mode_apply(int32_t mode);
int32_t depth_mode_current();
void stencil_mode_apply(int32_t mode, uint8_t reference, uint8_t mask);
int32_t stencil_mode_current();
void screen_rect_draw(uint8_t point_sampling, int32_t width, int32_t height);

}  // namespace vantor
