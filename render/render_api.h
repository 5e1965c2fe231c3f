// The render API's cached setters and resource helpers that the device layer
// calls: the device-side state cache, the current declaration and shaders,
// constant uploads by handle, format kinds, descriptors, the live textures
// and the device set-up.
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/gfx/gfx.h"
#include "render/render_state.h"
#include "render/surfaces.h"

namespace vantor {

struct RenderStateCache {
  RenderState state;
  uint8_t caching = 1;
};
RenderStateCache& render_state_cache();
bool render_caching_enabled();
void render_set_caching(uint8_t value);

int vertex_decl_set(kiln::gfx::VertexDeclaration* decl);
void vertex_shader_set(kiln::gfx::Shader* vs);
void pixel_shader_set(kiln::gfx::Shader* ps);
kiln::gfx::VertexDeclaration* vertex_decl_unbind_if_current(kiln::gfx::VertexDeclaration* decl);
kiln::gfx::Shader* vertex_shader_unbind_if_current(kiln::gfx::Shader* vs);
kiln::gfx::Shader* pixel_shader_unbind_if_current(kiln::gfx::Shader* ps);

void render_set_texture(uint32_t stage, Texture* texture);
void render_set_filter_mode(uint32_t stage, int32_t mode);
void render_set_blend_mode(uint32_t slot, int32_t mode, const float* colour);
void render_set_depth_mode(int32_t mode);
void render_set_cull_mode(int32_t mode);
void render_set_stencil_mode(uint32_t mode, uint8_t reference, uint8_t mask);
bool blend_mode_uses_factor(int32_t mode);

void shader_constants_set(uint32_t stage, uint32_t handle, const float* data, uint32_t float_count);

uint32_t render_format_from_kind(uint32_t kind, uint32_t first_flag, uint32_t second_flag);
void surface_desc_init(SurfaceDesc* d);
void depth_surface_desc_init(DepthSurfaceDesc* d);
void texture_desc_init(TextureDesc* d);
int32_t surface_size_resolve(const SizeSpec& spec);

void texture_construct_base(Texture* t, const TextureDesc& desc);
Texture* texture_create(TextureDesc desc);
void texture_destroy(Texture** slot);
uint32_t use_count_increment(Texture* t);
std::vector<Texture*>& live_textures();

// The widget toolkit's frame counter, stored in a texture on every bind.
void render_set_frame_counter_source(const uint32_t* counter);

// The capability record the sampler modes read.
kiln::gfx::Caps& device_caps_copy();

// Video mode, GPU heap, device, back-buffer and main depth surfaces (bound),
// and the frame ring. False when the device or a surface cannot be made.
bool render_device_setup();
ColourSurface* frame_colour_surface();
DepthSurface* frame_depth_surface();

// Puts every cache of the device layer back to "unknown" (a fresh device).
void render_device_caches_reset();

}  // namespace vantor
