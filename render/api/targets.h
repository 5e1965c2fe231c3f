// Clearing the bound targets, resolving into a texture, the viewport
// transform switch, the stencil modes and the stack of 24-byte records.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/device/surfaces.h"

namespace vantor {

using RenderRecord24 = std::array<uint8_t, 24>;
std::vector<RenderRecord24>& render_record_stack();

void render_clear_targets(uint32_t flags);
void render_target_resolve(Texture* texture, ColourSurface* surface);
void render_set_viewport_transform(uint8_t on);
void render_stack24_push(const uint8_t* record);
// The new top record, or null when fewer than two records were there.
const uint8_t* render_stack24_pop();
void render_stack24_apply(const uint8_t* record);
void render_set_stencil_mode(int32_t mode, uint8_t reference, uint8_t mask);

}  // namespace vantor
