#include "render/loader/image_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include <spdlog/spdlog.h>

#include "kiln/gfx/image_decode.h"
#include "platform/system/file_layer.h"
#include "render/api/textures.h"
#include "render/loader/resource_constants.h"
#include "render/loader/resource_request.h"
#include "render/device/surfaces.h"

namespace vantor {

namespace gfx = kiln::gfx;
namespace resc = resource_constants;

namespace {

// A buffer that is either a slot's or allocated for the image (owned).
struct Buffer {
  uint8_t* data = nullptr;
  uint64_t capacity = 0;
  bool owned = false;
  void release() {
    if (owned) std::free(data);
    *this = Buffer{};
  }
};

// The slot's buffer when the bytes fit it, else one of their own size (null
// data when even that cannot be had).
Buffer take(uint8_t* slot_buffer, uint64_t slot_bytes, uint64_t bytes) {
  if (slot_buffer != nullptr && bytes <= slot_bytes) return {slot_buffer, slot_bytes, false};
  auto* own = static_cast<uint8_t*>(std::calloc(size_t(std::max<uint64_t>(bytes, 1)), 1));
  return {own, own ? bytes : 0, own != nullptr};
}

// The whole file found through the search roots; false for a missing,
// empty, oversized or short file.
bool read_file(const char* path, DecodeSlot* slot, Buffer* out, uint32_t* size) {
  GameFile* file = file_open_search(path);
  if (file == nullptr) return false;
  const uint64_t bytes = file_get_size(file);
  bool ok = bytes > 0 && bytes <= resc::kImageFileLimit;
  if (ok) {
    *out = take(slot ? slot->file_buffer : nullptr, resc::kSlotFileBytes, bytes);
    ok = out->data != nullptr && file_read(file, out->data, uint32_t(bytes)) == bytes;
    if (!ok) out->release();
  }
  file_close_free(file);
  *size = ok ? uint32_t(bytes) : 0;
  return ok;
}

// Decodes an image of the kind (kUnknown: PNG or JPEG, by its signature) into
// a buffer that fits it: the given one when it is large enough, else one of
// its own. A JPEG gives R, G, B and an opaque alpha, as a PNG would.
bool decode_image(std::span<const uint8_t> bytes, gfx::ImageKind kind, uint8_t* slot_buffer, uint64_t slot_bytes,
                  Buffer* out, uint32_t* width, uint32_t* height, std::string* error) {
  gfx::ImageDecodeOptions options;
  options.only = kind;
  options.jpeg_colour_components = true;
  auto place = [&](uint32_t w, uint32_t h) -> uint8_t* {
    *out = take(slot_buffer, slot_bytes, uint64_t(w) * h * 4);
    return out->data;
  };
  if (gfx::image_decode_into(bytes, place, options, width, height, error)) return true;
  out->release();
  return false;
}

bool decode_png(std::span<const uint8_t> bytes, uint8_t* slot_buffer, uint64_t slot_bytes, Buffer* out,
                uint32_t* width, uint32_t* height) {
  std::string error;
  return decode_image(bytes, gfx::ImageKind::kPng, slot_buffer, slot_bytes, out, width, height, &error);
}

Texture* image_texture(const void* pixels, uint32_t width, uint32_t height, float scale) {
  TextureDesc d;
  texture_desc_init(&d);
  const int32_t w = int32_t(width), h = int32_t(height);
  store_int_ratio_as_float(&d.width, &w);
  store_int_ratio_as_float(&d.height, &h);
  texture_desc_set_image32(&d, pixels);
  d.scale = scale;
  Texture* texture = texture_create(d);
  // The pixels are the caller's: the texture must not keep pointing at them.
  if (texture != nullptr) texture->desc.initial_data = nullptr;
  return texture;
}

}  // namespace

void png_image_decode(ResourceRequest* r, const uint8_t* bytes, uint32_t size) {
  DecodeSlot* slot = r->workspace;
  Buffer pixels;
  uint32_t w = 0, h = 0;
  std::string error;
  // Whatever texture format the request's option names, the image files are
  // PNGs or JPEGs: the file's own signature picks the decoder. What neither
  // reads gives nothing, and the fallback is tried.
  if (!decode_image({bytes, size}, gfx::ImageKind::kUnknown, slot ? slot->pixels : nullptr, resc::kSlotPixelBytes,
                    &pixels, &w, &h, &error)) {
    spdlog::warn(resc::kImageRefusedLog, r->path, error);
    return;
  }
  r->pixels = reinterpret_cast<uint32_t*>(pixels.data);
  r->pixels_owned = pixels.owned;
  r->decoded = 1;
  r->width = w;
  r->height = h;
}

void png_image_load(ResourceRequest* r) {
  Buffer file;
  uint32_t size = 0;
  if (!read_file(r->path, r->workspace, &file, &size)) return;
  png_image_decode(r, file.data, size);
  file.release();
}

bool png_pair_first_decode(ResourceRequest* r, const uint8_t* bytes, uint32_t size) {
  DecodeSlot* slot = r->workspace;
  Buffer first;
  uint32_t w = 0, h = 0;
  if (!decode_png({bytes, size}, slot ? slot->intermediate : nullptr, resc::kSlotIntermediateBytes, &first, &w, &h))
    return false;
  const uint64_t pixel_count = uint64_t(w) * h;
  Buffer packed = take(slot ? slot->pixels : nullptr, resc::kSlotPixelBytes, pixel_count * 4);
  if (packed.data == nullptr) {
    first.release();
    return false;
  }
  for (uint64_t i = 0; i < pixel_count; ++i) {
    const uint8_t* p = first.data + i * 4;  // R, G, B, A
    packed.data[i * 4 + 2] = p[3];
    packed.data[i * 4 + 3] = p[2];
  }
  first.release();
  r->pixels = reinterpret_cast<uint32_t*>(packed.data);
  r->pixels_owned = packed.owned;
  r->decoded = 1;
  r->width = w;
  r->height = h;
  r->convert = 0;
  return true;
}

void png_pair_companion_decode(ResourceRequest* r, const uint8_t* bytes, uint32_t size) {
  if (r->pixels == nullptr) return;
  DecodeSlot* slot = r->workspace;
  Buffer second;
  uint32_t w = 0, h = 0;
  if (!decode_png({bytes, size}, slot ? slot->intermediate : nullptr, resc::kSlotIntermediateBytes, &second, &w, &h))
    return;
  // Never past the packed image: a larger companion is cut off.
  const uint64_t n = std::min(uint64_t(w) * h, uint64_t(r->width) * r->height);
  auto* packed = reinterpret_cast<uint8_t*>(r->pixels);
  for (uint64_t i = 0; i < n; ++i) {
    const uint8_t* p = second.data + i * 4;
    packed[i * 4 + 0] = p[3];
    packed[i * 4 + 1] = p[2];
  }
  r->convert = 0;
  second.release();
}

void png_pair_image_load(ResourceRequest* r) {
  Buffer file;
  uint32_t size = 0;
  if (!read_file(r->path, r->workspace, &file, &size)) return;
  const bool ok = png_pair_first_decode(r, file.data, size);
  file.release();
  if (!ok) return;
  // The companion: the path's last four characters make way for the suffix.
  const size_t length = std::strlen(r->path);
  const size_t base = length >= 4 ? length - 4 : 0;
  const size_t suffix = std::strlen(resc::kCompanionSuffix);
  if (base + suffix >= sizeof r->path) return;  // no such path fits: as if missing
  char companion[sizeof r->path];
  std::memcpy(companion, r->path, base);
  std::memcpy(companion + base, resc::kCompanionSuffix, suffix + 1);
  if (!read_file(companion, r->workspace, &file, &size)) return;
  png_pair_companion_decode(r, file.data, size);
  file.release();
}

Texture* png_memory_texture_create(const void* memory, uint32_t size, float scale) {
  if (memory == nullptr) return nullptr;
  Buffer pixels;
  uint32_t w = 0, h = 0;
  if (!decode_png({static_cast<const uint8_t*>(memory), size}, nullptr, 0, &pixels, &w, &h)) return nullptr;
  Texture* texture = image_texture(pixels.data, w, h, scale);
  pixels.release();
  return texture;
}

Texture* png_file_texture_create(const char* path, float scale) {
  Buffer file;
  uint32_t size = 0;
  if (path == nullptr || !read_file(path, nullptr, &file, &size)) return nullptr;
  Texture* texture = png_memory_texture_create(file.data, size, scale);
  file.release();
  return texture;
}

bool jpeg_decode_pixels(DecodedImage* out, const void* memory, uint32_t size) {
  *out = DecodedImage{};
  if (memory == nullptr) return false;
  gfx::ImageDecodeOptions options;
  options.only = gfx::ImageKind::kJpeg;
  options.jpeg_colour_components = true;
  uint8_t* pixels = nullptr;
  auto place = [&pixels](uint32_t w, uint32_t h) {
    pixels = static_cast<uint8_t*>(std::malloc(size_t(w) * h * 4));
    return pixels;
  };
  uint32_t w = 0, h = 0;
  std::string error;
  if (!gfx::image_decode_into({static_cast<const uint8_t*>(memory), size}, place, options, &w, &h, &error)) {
    std::free(pixels);
    return false;
  }
  auto* words = reinterpret_cast<uint32_t*>(pixels);
  for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
    const uint8_t* p = pixels + i * 4;
    words[i] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
  }
  *out = DecodedImage{words, w * h * 4, w, h};
  return true;
}

Texture* jpeg_memory_texture_create(const void* memory, uint32_t size, float scale) {
  DecodedImage image;
  if (!jpeg_decode_pixels(&image, memory, size)) return nullptr;
  Texture* texture = image_texture(image.pixels, image.width, image.height, scale);
  std::free(image.pixels);
  return texture;
}

}  // namespace vantor
