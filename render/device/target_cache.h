// Which colour surface is bound to each of the four slots and which depth
// surface is bound, so repeated binds cost nothing and redirects can be put
// back; the two clears; the uncached stage texture bind.
#pragma once

#include <cstdint>

#include "render/device/surfaces.h"

namespace vantor {

struct RenderTargetCache {
  ColourSurface* colour_targets[4] = {};
  DepthSurface* depth_surface = nullptr;
};
RenderTargetCache& render_target_cache();

void render_set_render_target(uint32_t slot, ColourSurface* surface);
void render_set_targets(uint32_t slot, ColourSurface* surface, DepthSurface* depth);
ColourSurface* render_get_render_target(uint32_t slot);
DepthSurface* render_get_depth_surface();
void render_set_companion_target(uint32_t slot, DepthSurface* depth);
void render_set_companion_texture(uint32_t stage, DepthSurface* depth);
void render_clear_colour(ColourSurface* surface, const float* rgba);
// Clears the colour targets named by flags (bits 0-3) of the surface.
void colour_surface_clear(ColourSurface* surface, uint32_t flags);
void render_clear_depth(DepthSurface* depth, float depth_value, float stencil_value);
void render_bind_texture_stage(uint32_t stage, Texture* texture);

}  // namespace vantor
