// The title's wrappers of graphics-library surfaces and textures. Each keeps
// its descriptor so its device resource can be released and made again.
#pragma once

#include <cstdint>

#include "kiln/gfx/gfx.h"

namespace vantor {

struct SizeSpec {
  int32_t* reference = nullptr;
  float factor = 1.0f;
};

struct Texture;

struct SurfaceDesc {
  SizeSpec width;
  SizeSpec height;
  uint32_t format = 0;
  Texture* texture = nullptr;  // the texture the surface belongs to
  uint8_t variant = 0;
  uint32_t multisample = 0;
  uint8_t use_device_surface = 0;
  int32_t tag = -1;
};

struct DepthSurfaceDesc {
  SizeSpec width;
  SizeSpec height;
  uint32_t format = 0;
  uint32_t multisample = 0;
  uint32_t companion_format = 0;
  uint32_t companion_inhibit = 0;
  uint8_t use_device_surface = 0;
  int32_t tag = -1;
};

struct TextureDesc {
  SizeSpec width;
  SizeSpec height;
  uint32_t format = 0;
  // Carried unread; a target made to share another's memory names that
  // texture here.
  uintptr_t word_a = 0;
  uint32_t usage = 256;
  uint32_t levels = 1;
  uint32_t word_c = 1;
  uint32_t source_pixel_bytes = 0;
  uint32_t word_d = 0;
  uint8_t byte_a = 0;
  const uint8_t* initial_data = nullptr;
  float scale = 1.0f;
  uint8_t reverse_pixels = 1;
  uint8_t raw_copy = 0;
  uint32_t word_e = 0;
  int32_t tag = -1;
};

struct ColourSurface {
  SurfaceDesc desc;
  kiln::gfx::Surface* device_surface = nullptr;
};

struct RenderTarget;

struct DepthSurface {
  DepthSurfaceDesc desc;
  kiln::gfx::Surface* device_surface = nullptr;
  RenderTarget* companion = nullptr;
};

struct Texture {
  uint32_t serial = 0;
  TextureDesc desc;
  uint32_t data_size = 0;
  uint32_t alloc_flags = 0;
  uint32_t ref_count = 0;
  int32_t last_used_frame = -1;
  kiln::gfx::TextureHeader* device_texture = nullptr;  // null until created
  uint32_t memory = 0;
};

// A colour surface (`surface`) with the texture it is resolved into (owning
// one use of it) and, when made with one, a depth surface of its own
// (`depth_surface`). saved_depth is the depth surface a bind with the
// target's own depth replaced (not owned); slot is the slot of the last bind.
struct RenderTarget {
  ColourSurface* surface = nullptr;
  Texture* texture = nullptr;
  DepthSurface* depth_surface = nullptr;
  DepthSurface* saved_depth = nullptr;
  int32_t width_px = 0;
  int32_t height_px = 0;
  uint32_t slot = 0;
};

struct TextureLock {
  uint8_t* bits = nullptr;
  uint32_t pitch = 0;
};

ColourSurface* colour_surface_object_create(SurfaceDesc desc);
bool colour_surface_create_device(ColourSurface* s);
void colour_surface_release_device(ColourSurface* s);
void colour_surface_delete(ColourSurface** s);
void colour_surface_construct(ColourSurface* s, const SurfaceDesc& desc);
void surface_desc_assign(SurfaceDesc* dst, const SurfaceDesc& src);

DepthSurface* depth_surface_object_create(DepthSurfaceDesc desc);
bool depth_surface_create_device(DepthSurface* s);
void depth_surface_release_device(DepthSurface* s);
void depth_surface_delete(DepthSurface** s);
void depth_surface_construct(DepthSurface* s, const DepthSurfaceDesc& desc);
void depth_surface_desc_assign(DepthSurfaceDesc* dst, const DepthSurfaceDesc& src);

Texture* texture_new(TextureDesc desc);
void texture_construct(Texture* t, const TextureDesc& desc);
bool texture_create_device(Texture* t);
void texture_release_memory(Texture* t);
void texture_delete(Texture** t);
void texture_destruct(Texture* t, uint32_t flags);
TextureDesc* texture_get_desc(TextureDesc* out, const Texture* t);
SurfaceDesc* surface_get_desc(SurfaceDesc* out, const ColourSurface* s);
int texture_lock(TextureLock* out, Texture* t, uint32_t level);
int texture_lock_rect(TextureLock* out, Texture* t, uint32_t level, int32_t x, int32_t y, int32_t w, int32_t h);
void texture_unlock(Texture* t);
void texture_wait_idle(Texture* t);
// Null when the name does not fit the path or the image cannot be loaded
// (the damaged-disc handler has been told then).
Texture* texture_load_file(const char* name, uint32_t width, uint32_t height);

// Clears every handle, saved_depth and slot; the sizes are left alone.
void render_target_init(RenderTarget* target);
// A texture with the render-target setting (on the copy) and a colour
// surface of its size and format; null when either cannot be made.
RenderTarget* render_texture_target_create(TextureDesc desc);
// As above, with a depth surface of exactly the target's size (the depth
// descriptor's references kept); a failed depth surface leaves it null.
RenderTarget* render_target_create_with_depth(TextureDesc desc, DepthSurfaceDesc depth_desc);
// Releases the surface, the texture's use and the depth surface, clearing
// each handle; the object itself belongs to its owner.
void render_target_release(RenderTarget* target);

// A fixed ring of render targets with a current entry.
struct RenderTargetRing {
  int32_t count = 0;
  int32_t current = 0;
  RenderTarget** entries = nullptr;  // an entry is null when it could not be made
};
void render_target_ring_init(RenderTargetRing* ring);
// Null for a count below 1 or when the ring cannot be allocated.
RenderTargetRing* render_target_ring_create(TextureDesc desc, int32_t count);
void render_target_ring_advance(RenderTargetRing* ring);
// Resolves the current entry's surface into its texture and, a second time,
// into the previous entry's texture, giving back a depth surface the bind
// saved in between.
void render_target_ring_resolve(RenderTargetRing* ring);
// Releases and frees every entry and the entry array; the ring object is
// its owner's.
void render_target_ring_release(RenderTargetRing* ring);

// A checkerboard of opaque black and white inside a red border, one texel a
// square; null for a size below 1 or one whose bytes do not fit 32 bits.
Texture* pattern_texture_create(int32_t width, int32_t height);

// The 32-bit image setting: 32-bit colour, four bytes a pixel, the image
// flag and the pixel words; every other field as the caller left it.
void texture_desc_set_image32(TextureDesc* desc, const void* pixels);
// factor = value, or value / the referenced value when the size has one.
void store_int_ratio_as_float(SizeSpec* spec, const int32_t* value);

// Where image files are found and who is told when one cannot be read.
void render_set_data_root(const char* root);
void render_set_damaged_disc_handler(void (*handler)(const char* text));

}  // namespace vantor
