/*
 * Creates and frees the colour surfaces, depth surfaces, textures and render targets that the
 * renderer draws into or reads from. An object is made from a descriptor, then gets its device
 * resource; if that fails, the object is deleted and the caller receives null. Render targets join
 * a texture with a colour surface and perhaps a depth surface, and rings hold several targets used
 * in turn. Releasing a target frees its parts but not the target object, which its owner deletes.
 */
#include "render/device/surfaces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "render/constants.h"
#include "render/device/gpu_heap.h"
#include "render/api/render_api.h"
#include "render/loader/resource_constants.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace rc = render_constants;
namespace resc = resource_constants;

namespace {
// Joined directly to the relative path with no separator added, so the root must bring its own
// trailing slash.
std::string g_data_root;
void (*g_damaged_disc)(const char*) = nullptr;

// Colour and depth surfaces give their device surface back alike.
template <class Surface>
void surface_memory_release(Surface* s) {
  if (s == nullptr || s->device_surface == nullptr) return;
  gfx::d3d_resource_release(s->device_surface);
  s->device_surface = nullptr;
}
}  // namespace

void render_set_data_root(const char* root) { g_data_root = root ? root : ""; }
void render_set_damaged_disc_handler(void (*h)(const char*)) { g_damaged_disc = h; }

void colour_surface_construct(ColourSurface* s, const SurfaceDesc& d) {
  s->desc = d;
  s->device_surface = nullptr;
}
void surface_desc_assign(SurfaceDesc* dst, const SurfaceDesc& src) { *dst = src; }

bool colour_surface_create_device(ColourSurface* s) {
  if (s == nullptr) return false;
  // The surface either borrows the device's back buffer or creates a render target of its own.
  // Both kinds are released the same way later.
  if (s->desc.use_device_surface) {
    s->device_surface = gfx::d3d_get_back_buffer();
    return s->device_surface != nullptr;
  }
  uint32_t format = device_format_for(s->desc.format, 0, s->desc.variant);
  uint32_t h = uint32_t(surface_size_resolve(s->desc.height)), w = uint32_t(surface_size_resolve(s->desc.width));
  // The tile count depends on size, format and multisampling together, so it is checked on the
  // resolved pixel size before anything is created.
  if (gfx::edram_tile_count(w, h, format, s->desc.multisample) > rc::kEdramTileLimit) return false;
  s->device_surface = gfx::d3d_create_render_target(w, h, format, s->desc.multisample, nullptr);
  return s->device_surface != nullptr;
}

void colour_surface_release_device(ColourSurface* s) { surface_memory_release(s); }

ColourSurface* colour_surface_object_create(SurfaceDesc desc) {
  auto* s = new ColourSurface();
  colour_surface_construct(s, desc);
  // The delete also sets s to null, so the return below reports the failure.
  if (!colour_surface_create_device(s)) colour_surface_delete(&s);
  return s;
}

void colour_surface_delete(ColourSurface** s) {
  if (s == nullptr || *s == nullptr) return;
  colour_surface_release_device(*s);
  delete *s;
  *s = nullptr;
}

void depth_surface_construct(DepthSurface* s, const DepthSurfaceDesc& d) {
  s->desc = d;
  s->device_surface = nullptr;
  s->companion = nullptr;
}
void depth_surface_desc_assign(DepthSurfaceDesc* dst, const DepthSurfaceDesc& src) { *dst = src; }

bool depth_surface_create_device(DepthSurface* s) {
  if (s == nullptr) return false;
  if (s->desc.use_device_surface) {
    s->device_surface = gfx::d3d_get_depth_stencil_surface();
    return s->device_surface != nullptr;
  }
  uint32_t h = uint32_t(surface_size_resolve(s->desc.height)), w = uint32_t(surface_size_resolve(s->desc.width));
  s->device_surface = gfx::d3d_create_depth_stencil_surface(w, h, device_format_for(s->desc.format, 0, 0),
                                                            s->desc.multisample, nullptr);
  return s->device_surface != nullptr;
}

void depth_surface_release_device(DepthSurface* s) { surface_memory_release(s); }

DepthSurface* depth_surface_object_create(DepthSurfaceDesc desc) {
  auto* s = new DepthSurface();
  depth_surface_construct(s, desc);
  if (!depth_surface_create_device(s)) {
    depth_surface_delete(&s);
    return nullptr;
  }
  // The companion is a texture target with the same size specs but its own format. If it cannot be
  // made, companion stays null and the depth surface is still returned.
  if (desc.companion_format != 0 && desc.companion_inhibit == 0) {
    TextureDesc td;
    texture_desc_init(&td);
    td.width = desc.width;
    td.height = desc.height;
    td.format = desc.companion_format;
    s->companion = render_texture_target_create(td);
  }
  return s;
}

void depth_surface_delete(DepthSurface** s) {
  if (s == nullptr || *s == nullptr) return;
  if ((*s)->companion != nullptr) {
    // render_target_release frees the companion's parts; the object itself still needs the delete
    // that follows.
    render_target_release((*s)->companion);
    delete (*s)->companion;
    (*s)->companion = nullptr;
  }
  depth_surface_release_device(*s);
  delete *s;
  *s = nullptr;
}

// For a fresh object: the header pointer and memory address are overwritten without being
// released.
void texture_construct(Texture* t, const TextureDesc& d) {
  texture_object_init(t, d);
  t->device_texture = nullptr;
  t->memory = 0;
}

Texture* texture_new(TextureDesc desc) {
  auto* t = new Texture();
  texture_construct(t, desc);
  // Creation can stop after making the header or allocating memory. texture_delete frees whichever
  // exists and sets t to null.
  if (!texture_create_device(t)) texture_delete(&t);
  return t;
}

static void free_header(Texture* t) {
  if (t->device_texture == nullptr) return;
  // The graphics layer is told while the header still exists, because it is passed the header's
  // address.
  gfx::OnTextureDestroyed(t->device_texture);
  delete t->device_texture;
  t->device_texture = nullptr;
}

bool texture_create_device(Texture* t) {
  if (t == nullptr) return false;
  // Memory goes first: texture_release_memory needs the header to still be there, and needs the
  // old data_size, which is overwritten further down.
  texture_release_memory(t);
  free_header(t);
  t->device_texture = new gfx::TextureHeader();
  uint32_t format = device_format_for(t->desc.format, 1, 0);
  if (format == gfx::kFormatInvalid) return false;
  uint32_t h = uint32_t(surface_size_resolve(t->desc.height)), w = uint32_t(surface_size_resolve(t->desc.width));
  t->data_size = gfx::xg_set_texture_header(w, h, t->desc.levels, 4, format, 0, 1, 0, 0, 0, t->device_texture,
                                            nullptr, nullptr);
  if (t->data_size == 0) return false;
  uint32_t memory = 0;
  if (!gpu_resource_memory_alloc(2, &t->alloc_flags, t->data_size, &memory) || memory == 0) return false;
  t->memory = memory;
  // The header was laid out without a base address, so it is moved to the allocated memory once
  // that is known.
  gfx::xg_offset_resource_address(t->device_texture, memory);
  // Without initial data the texels are left unset. With it, the pointer stays in the descriptor
  // and is read again if the device texture is re-created, so the pixels must live that long or
  // the pointer be cleared.
  if (t->desc.initial_data == nullptr) return true;
  const uint8_t* src = t->desc.initial_data;
  uint32_t lw = w, lh = h;
  // The source holds its levels one after another, largest first, with no gaps between them.
  for (uint32_t level = 0; level < t->desc.levels; ++level) {
    TextureLock lock;
    if (!texture_lock(&lock, t, level)) return false;
    // Raw data already has the device's row pitch. Otherwise rows are tightly packed: 8 pixels of
    // 4 bytes give a stride of 32, and the next level's 4 pixels give 16.
    uint32_t stride = t->desc.raw_copy ? lock.pitch : t->desc.source_pixel_bytes * lw;
    // Bounded by the pitch, so a row never writes into the one after it.
    uint32_t row_bytes = std::min(lock.pitch, lw * 4);
    for (uint32_t y = 0; y < lh; ++y) {
      const uint8_t* s = src + size_t(y) * stride;
      uint8_t* d = lock.bits + size_t(y) * lock.pitch;
      if (t->desc.raw_copy) {
        std::memcpy(d, s, row_bytes);
        continue;
      }
      for (uint32_t x = 0; x + 4 <= row_bytes; x += 4) {
        // The source stays untouched: a re-creation from the same data must
        // give the same texels.
        uint8_t p[4] = {s[x], s[x + 1], s[x + 2], s[x + 3]};
        // Source bytes 1 2 3 4 are stored as 1 4 3 2. With reverse_pixels they first become 4 3 2
        // 1 and are stored as 4 1 2 3.
        if (t->desc.reverse_pixels) std::swap(p[0], p[3]), std::swap(p[1], p[2]);
        d[x] = p[0];
        d[x + 1] = p[3];
        d[x + 2] = p[2];
        d[x + 3] = p[1];
      }
    }
    texture_unlock(t);
    src += size_t(lh) * stride;
    // Sizes halve but stop at 1, so an 8 by 2 texture goes 4 by 1, 2 by 1, 1 by 1.
    lw = std::max(1u, lw / 2);
    lh = std::max(1u, lh / 2);
  }
  return true;
}

void texture_release_memory(Texture* t) {
  // Memory of 0 means nothing was allocated here, as with textures loaded by texture_load_file.
  if (t == nullptr || t->device_texture == nullptr || t->memory == 0) return;
  gpu_memory_free(t->data_size, t->memory);
  t->memory = 0;
  // The header survives with its base back at 0, so it no longer points at freed memory.
  gfx::xg_offset_resource_address(t->device_texture, 0);
}

void texture_destruct(Texture* t, uint32_t flags) {
  texture_release_memory(t);
  free_header(t);
  // Bit 0 asks for the object itself to be deleted as well; without it the caller keeps the
  // storage.
  if (flags & 1) delete t;
}

void texture_delete(Texture** t) {
  if (t == nullptr || *t == nullptr) return;
  texture_destruct(*t, 1);
  *t = nullptr;
}

TextureDesc* texture_get_desc(TextureDesc* out, const Texture* t) {
  *out = t->desc;
  return out;
}

SurfaceDesc* surface_get_desc(SurfaceDesc* out, const ColourSurface* s) {
  *out = s->desc;
  return out;
}

// Returns 0 and leaves out untouched on failure. A successful lock must be paired with
// texture_unlock before the next level is locked, as the upload loop does.
int texture_lock(TextureLock* out, Texture* t, uint32_t level) {
  gfx::LockedRect r;
  if (t == nullptr || !gfx::d3d_texture_lock_rect(t->device_texture, level, &r, nullptr, 0)) return 0;
  out->bits = r.bits;
  out->pitch = r.pitch;
  return 1;
}

int texture_lock_rect(TextureLock* out, Texture* t, uint32_t level, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The device takes edges rather than a size: x 8 with w 16 gives a right edge of 24.
  gfx::Rect rect{x, y, x + w, y + h};
  gfx::LockedRect r;
  if (t == nullptr || !gfx::d3d_texture_lock_rect(t->device_texture, level, &r, &rect, 0)) return 0;
  out->bits = r.bits;
  out->pitch = r.pitch;
  return 1;
}

void texture_unlock(Texture* t) {
  if (t != nullptr) gfx::d3d_texture_unlock(t->device_texture);
}
void texture_wait_idle(Texture* t) {
  if (t != nullptr) gfx::d3d_resource_wait_idle(t->device_texture);
}

Texture* texture_load_file(const char* name, uint32_t width, uint32_t height) {
  std::string rel = name ? name : "";
  // The prefix is added when the marker is missing. The search sees the name as given, before
  // backslashes are turned into slashes.
  if (rel.find(rc::kTexturePathMarker) == std::string::npos) rel = std::string(rc::kTexturePathPrefix) + rel;
  std::string path = g_data_root + rel;
  if (path.size() > rc::kTexturePathMax) {
    if (g_damaged_disc) g_damaged_disc(rc::kTextureLoadErrorText);
    return nullptr;  // never truncated into another file's name
  }
  std::replace(path.begin(), path.end(), '\\', '/');
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = float(width);
  d.height.factor = float(height);
  auto* t = new Texture();
  texture_construct(t, d);
  // The file loader fills in this header itself, so texture_create_device is not used and memory
  // stays 0.
  t->device_texture = new gfx::TextureHeader();
  // A negative result is a failure: the half-made texture is deleted and the handler, if one is
  // set, is told.
  if (gfx::d3dx_create_texture_from_file(path.c_str(), width, height, 1, 0, gfx::kFormatA8R8G8B8, 0, 1, 1, 0,
                                         nullptr, nullptr, t->device_texture) < 0) {
    texture_delete(&t);
    if (g_damaged_disc) g_damaged_disc(rc::kTextureLoadErrorText);
    return nullptr;
  }
  return t;
}

void render_target_init(RenderTarget* t) {
  t->surface = nullptr;
  t->texture = nullptr;
  t->depth_surface = nullptr;
  t->saved_depth = nullptr;
  t->slot = 0;
}

RenderTarget* render_texture_target_create(TextureDesc desc) {
  // The descriptor is passed by value, so these changes do not reach the caller.
  desc.usage = resc::kTargetUsage;
  desc.word_d |= resc::kTargetFlags;  // the descriptor's flag word
  Texture* texture = texture_create(desc);
  if (texture == nullptr) return nullptr;
  SurfaceDesc sd;
  surface_desc_init(&sd);
  sd.width = desc.width;
  sd.height = desc.height;
  sd.format = desc.format;
  sd.variant = desc.byte_a;  // the descriptor's format flag
  sd.tag = desc.tag;
  sd.texture = texture;
  ColourSurface* colour = colour_surface_create(sd);
  // Nothing else holds the texture: it goes with a failed surface.
  auto* target = colour ? new (std::nothrow) RenderTarget() : nullptr;
  if (target == nullptr) {
    colour_surface_destroy(&colour);
    texture_release(&texture);
    return nullptr;
  }
  render_target_init(target);
  target->texture = texture;
  target->surface = colour;
  // Pixel sizes are resolved once here; a later change to a reference value does not update them.
  target->width_px = surface_size_resolve(desc.width);
  target->height_px = surface_size_resolve(desc.height);
  return target;
}

namespace {
// The factor that makes the size resolve to px, its reference kept.
void size_spec_fit(SizeSpec* spec, int32_t px) {
  // With a reference of 1280, 640 pixels give a factor of 0.5; without one the factor is 640
  // itself.
  spec->factor = spec->reference ? float(px) / float(*spec->reference) : float(px);
}
}  // namespace

RenderTarget* render_target_create_with_depth(TextureDesc desc, DepthSurfaceDesc depth_desc) {
  RenderTarget* target = render_texture_target_create(desc);
  if (target == nullptr) return nullptr;
  // The depth surface is forced to the colour target's pixel size and to no multisampling,
  // whatever the caller asked for. If it cannot be made, the target is still returned with the
  // result of that creation stored.
  size_spec_fit(&depth_desc.height, target->height_px);
  size_spec_fit(&depth_desc.width, target->width_px);
  depth_desc.multisample = 0;
  target->depth_surface = depth_surface_create(depth_desc);
  return target;
}

// Leaves the RenderTarget object to its owner and does not touch saved_depth, which is not
// released here.
void render_target_release(RenderTarget* t) {
  if (t == nullptr) return;
  if (t->surface != nullptr) colour_surface_destroy(&t->surface);
  t->surface = nullptr;
  if (t->texture != nullptr) texture_release(&t->texture);
  t->texture = nullptr;
  if (t->depth_surface != nullptr) depth_surface_destroy(&t->depth_surface);
  t->depth_surface = nullptr;
}

void render_target_ring_init(RenderTargetRing* ring) {
  ring->count = 0;
  ring->current = 0;
}

RenderTargetRing* render_target_ring_create(TextureDesc desc, int32_t count) {
  // The entry array's byte size is a 32-bit allocation on the console.
  if (count < 1 || uint64_t(count) * sizeof(uint32_t) > UINT32_MAX) return nullptr;
  auto* ring = new (std::nothrow) RenderTargetRing();
  if (ring == nullptr) return nullptr;
  render_target_ring_init(ring);
  ring->count = count;
  ring->entries = new (std::nothrow) RenderTarget*[size_t(count)];
  if (ring->entries == nullptr) {
    delete ring;
    return nullptr;
  }
  // An entry that cannot be created is null and the ring is still returned, so code using entries
  // must check each one.
  for (int32_t i = 0; i < ring->count; ++i) ring->entries[i] = render_texture_target_create(desc);
  return ring;
}

void render_target_ring_advance(RenderTargetRing* ring) {
  // With three entries, current runs 0, 1, 2, then 0 again.
  ring->current += 1;
  if (ring->count <= ring->current) ring->current = 0;
}

void render_target_ring_resolve(RenderTargetRing* ring) {
  if (ring->count < 1 || ring->current < 0 || ring->current >= ring->count) return;
  RenderTarget* cur = ring->entries[ring->current];
  if (cur == nullptr) return;
  render_target_resolve(cur->texture, cur->surface);
  if (cur->saved_depth != nullptr)
    render_set_targets(cur->slot, render_get_render_target(cur->slot), cur->saved_depth);
  // The entry before 0 is the last one: with three entries, current 0 gives 2. The current surface
  // is resolved into that texture too, so both hold the same picture. A ring of one resolves twice
  // into its single texture.
  RenderTarget* prev = ring->entries[ring->current == 0 ? ring->count - 1 : ring->current - 1];
  if (prev != nullptr) render_target_resolve(prev->texture, cur->surface);
}

// Frees the targets and the entry array; the ring object itself is not deleted here.
void render_target_ring_release(RenderTargetRing* ring) {
  for (int32_t i = 0; i < ring->count; ++i) {
    if (ring->entries[i] != nullptr) {
      render_target_release(ring->entries[i]);
      delete ring->entries[i];
    }
    ring->entries[i] = nullptr;
  }
  delete[] ring->entries;
}

void texture_desc_set_image32(TextureDesc* d, const void* pixels) {
  d->format = resc::kImageFormat;
  d->source_pixel_bytes = resc::kImageBytesPerPixel;
  // Replaces the whole flag word, so flags of the caller's own must be added after this call. The
  // pixels are not copied here.
  d->word_d = resc::kImageFlags;  // the descriptor's flag word
  d->initial_data = static_cast<const uint8_t*>(pixels);
}

void store_int_ratio_as_float(SizeSpec* spec, const int32_t* value) {
  // Both sides become float before dividing, so 640 over 1280 gives 0.5 rather than 0.
  spec->factor = spec->reference ? float(*value) / float(*spec->reference) : float(*value);
}

Texture* pattern_texture_create(int32_t width, int32_t height) {
  // The byte size is computed in 64 bits, so a large width and height cannot wrap past the limit
  // check.
  if (width < 1 || height < 1 || uint64_t(width) * uint64_t(height) * 4 > UINT32_MAX) return nullptr;
  auto* words = static_cast<uint32_t*>(std::malloc(size_t(width) * size_t(height) * 4));
  if (words == nullptr) return nullptr;
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) {
      // Edge texels take the border colour; inside, the parity of row plus column alternates two
      // colours, so (1,1) is even and (1,2) odd.
      const bool border = r == 0 || r == height - 1 || c == 0 || c == width - 1;
      words[size_t(r) * size_t(width) + size_t(c)] =
          border ? resc::kPatternBorder : ((r + c) % 2 != 0 ? resc::kPatternOdd : resc::kPatternEven);
    }
  TextureDesc d;
  texture_desc_init(&d);
  d.width = {nullptr, float(width)};
  d.height = {nullptr, float(height)};
  texture_desc_set_image32(&d, words);
  Texture* texture = texture_create(d);
  // The descriptor must forget the pixels before they are freed, or a later re-creation would read
  // freed memory.
  if (texture != nullptr) texture->desc.initial_data = nullptr;
  std::free(words);  // the texture holds its own copy
  return texture;
}

}  // namespace vantor
