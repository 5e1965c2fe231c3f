// Texture, colour-surface and depth-surface descriptors, size resolution,
// the texture's reference count and last-used frame, and the creation and
// destruction operations that keep every object in its live list.
#pragma once

#include <cstdint>
#include <vector>

#include "render/api/buffers.h"
#include "render/device/surfaces.h"

namespace vantor {

void texture_desc_init(TextureDesc* desc);
void surface_desc_init(SurfaceDesc* desc);
void depth_surface_desc_init(DepthSurfaceDesc* desc);
// The pixel count of a size, at least 1.
int32_t surface_size_resolve(const SizeSpec& spec);

std::vector<Texture*>& live_textures();
std::vector<ColourSurface*>& live_colour_surfaces();
std::vector<DepthSurface*>& live_depth_surfaces();

Texture* texture_create(TextureDesc desc);
// Drops one reference; the last one destroys the texture. The variable is
// nulled whenever the texture is gone.
void texture_release(Texture** handle);
int32_t texture_add_ref(Texture* texture);
int32_t texture_ref_count(const Texture* texture);
int32_t texture_last_used_frame(const Texture* texture);
void texture_set_last_used_frame(Texture* texture, int32_t frame);
void texture_object_init(Texture* texture, const TextureDesc& desc);
// The render passes' shared accessor of a vertex buffer's fifth word: the
// byte size it was created with (0 for none).
int32_t object_word16_get(const VertexBuffer* buffer);

// A render object's id word and kind byte.
struct RenderObjectTag {
  int32_t id = -1;
  uint8_t kind = 0;
};
// Stores the id and kind; a negative id takes the next value of the
// program-wide counter first.
void render_object_tag(RenderObjectTag* object, int32_t id, uint8_t kind);

ColourSurface* colour_surface_create(SurfaceDesc desc);
void colour_surface_destroy(ColourSurface** handle);
DepthSurface* depth_surface_create(DepthSurfaceDesc desc);
void depth_surface_destroy(DepthSurface** handle);

}  // namespace vantor
