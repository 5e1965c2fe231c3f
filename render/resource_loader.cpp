/*
 * Turns a resource name into a counted texture, looking in a cache before reading files.
 * resource_request builds a primary and a fallback path, looks both up by hash, and calls
 * load_attempt only when the cache cannot settle the answer. Failed attempts are cached as well,
 * as entries without a texture. The loader itself is owned by g_loader, while the service registry
 * only holds a pointer to it, so creating and releasing must keep the two in step.
 */
#include "render/resource_loader.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/hashes.h"
#include "kiln/gfx/image_decode.h"
#include "kiln/logging/logging.h"
#include "platform/byte_order.h"
#include "platform/file_layer.h"
#include "platform/service_registry.h"
#include "render/api/textures.h"
#include "render/play_source.h"

namespace vantor {

namespace rc = render_constants;

const uint32_t resource_loader_slot = service_slot_id_next();

namespace {

constexpr int32_t kImageFormat = 1;  // 32-bit A8R8G8B8
constexpr uint32_t kRgbaBytes = 4;

struct PathBuffer {
  char text[rc::kResourcePathSize] = {};
  float scale = 1.0f;
};

// Folds ASCII letters only. The loop stops at the shorter string's end, and the last comparison is
// true only if both ended there, so "png" and "pngx" differ.
bool equal_ignoring_case(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    const char ca = *a >= 'A' && *a <= 'Z' ? char(*a + 32) : *a;
    const char cb = *b >= 'A' && *b <= 'Z' ? char(*b + 32) : *b;
    if (ca != cb) return false;
  }
  return *a == *b;
}

// False when the result would not fit: such a path is never tried, so it can
// never be cut into another file's name.
bool path_primary(PathBuffer* out, const char* name) {
  const int32_t variant = render_play_source().run_mode();
  const char* prefix = variant_prefix_get(variant);
  // A run mode outside the prefix table has no primary path, which leaves the fallback as the only
  // candidate.
  if (prefix == nullptr) return false;
  const int n = std::snprintf(out->text, sizeof out->text, rc::kResourcePrimaryFormat, prefix, name);
  out->scale = variant_scale_get(variant);
  // snprintf returns the length the full text needed, so a value equal to the buffer size already
  // means that the last character was lost to the terminator.
  return n >= 0 && size_t(n) < sizeof out->text;
}

bool path_fallback(PathBuffer* out, const char* name) {
  const int n = std::snprintf(out->text, sizeof out->text, rc::kResourceFallbackFormat, name);
  out->scale = rc::kFallbackScale;
  return n >= 0 && size_t(n) < sizeof out->text;
}

// Null means that no attempt was made for this path. An entry whose texture is null means that one
// was made and gave nothing, and resource_request relies on the difference.
ResourceCacheEntry* lookup(ResourceLoader* loader, const PathBuffer& path) {
  auto it = loader->cache.find(string_hash31(path.text));
  return it == loader->cache.end() ? nullptr : it->second;
}

Texture* texture_from_image(const kiln::gfx::DecodedImage& image, float scale) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = float(image.width);
  d.height.factor = float(image.height);
  d.format = kImageFormat;
  d.source_pixel_bytes = kRgbaBytes;
  d.initial_data = image.rgba.data();
  d.scale = scale;
  Texture* t = texture_create(d);
  // The pixels are the decoder's: the texture must not keep pointing at them.
  if (t != nullptr) t->desc.initial_data = nullptr;
  return t;
}

// One attempt: its entry replaces any earlier one under the path's hash.
Texture* load_attempt(ResourceLoader* loader, const PathBuffer& path, const char* name, uint8_t flag,
                      bool* decoded) {
  auto* entry = new ResourceCacheEntry;
  std::snprintf(entry->name, sizeof entry->name, "%s", name);
  std::snprintf(entry->path, sizeof entry->path, "%s", path.text);
  entry->flag = flag;
  ResourceCacheEntry*& slot = loader->cache[string_hash31(path.text)];
  delete slot;  // nothing else holds an entry: loads finish inside the request
  // The entry goes into the cache before any check or read, so each early return below leaves a
  // record of the failed attempt.
  slot = entry;
  char extension[rc::kResourcePathSize];
  if (!path_copy_extension(extension, sizeof extension, path.text)) return nullptr;
  // A nonzero flag or another extension ends the attempt without touching the file, yet it still
  // counts as one made.
  if (flag != 0 || !equal_ignoring_case(extension, rc::kResourceImageExtension)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!file_load_whole(path.text, &bytes)) return nullptr;
  kiln::gfx::DecodedImage image;
  std::string why;
  if (!kiln::gfx::image_decode(bytes, &image, &why)) {
    if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
      log->warn("resource loader: {}: {}", path.text, why);
    return nullptr;
  }
  *decoded = true;
  entry->texture = texture_from_image(image, path.scale);  // its first count is the cache's
  return entry->texture;
}

// The loader lives until it is replaced or released, whatever becomes of
// the registry that shows it.
ResourceLoader* g_loader = nullptr;

void report_missing(const char* name) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
    log->warn("resource loader: no image for \"{}\"", name);
}

}  // namespace

ResourceLoader::~ResourceLoader() {
  for (auto& [hash, entry] : cache) delete entry;
}

// Without a registry, or with too few slots in it, the loader is still made and returned, but
// resource_loader_get will not find it. The result is null if the allocation fails.
ResourceLoader* resource_loader_create() {
  resource_loader_release();
  g_loader = new (std::nothrow) ResourceLoader;
  if (service_registry && resource_loader_slot < service_registry->slots.size())
    service_registry->slots[resource_loader_slot] = g_loader;
  return g_loader;
}

ResourceLoader* resource_loader_get() {
  if (!service_registry || resource_loader_slot >= service_registry->slots.size()) return nullptr;
  return static_cast<ResourceLoader*>(service_registry->slots[resource_loader_slot]);
}

void resource_loader_release() {
  // The slot is cleared only if it shows this loader, so another object entered there is kept. A
  // match with a non-null g_loader also proves that the registry exists, which makes the write
  // through it valid.
  if (resource_loader_get() == g_loader && g_loader != nullptr) service_registry->slots[resource_loader_slot] = nullptr;
  delete g_loader;
  g_loader = nullptr;
}

Texture* resource_request(ResourceLoader* loader, const char* name, uint8_t flag) {
  if (loader == nullptr || name == nullptr) return nullptr;
  char normal[rc::kResourcePathSize];
  // Slashes are unified before hashing, so "a\b.png" and "a/b.png" share one cache entry.
  if (!path_to_forward_slashes(normal, sizeof normal, name)) {
    report_missing(name);
    return nullptr;
  }
  PathBuffer primary, fallback;
  const bool has_primary = path_primary(&primary, normal);
  const bool has_fallback = path_fallback(&fallback, normal);
  // Counts the paths that already have a cache entry, whether or not the entry holds a texture.
  int found = 0;
  ResourceCacheEntry* entry = nullptr;
  if (has_primary && (entry = lookup(loader, primary)) != nullptr) {
    ++found;
    // A failed primary attempt must not hide a texture cached under the fallback path, so the
    // search goes on.
    if (entry->texture == nullptr) entry = nullptr;
  }
  if (entry == nullptr && has_fallback) {
    if (ResourceCacheEntry* e = lookup(loader, fallback)) {
      ++found;
      entry = e;
    }
  }
  Texture* texture = entry != nullptr ? entry->texture : nullptr;
  // If both paths are usable and only the primary has an entry, found is 1 and both are attempted
  // again. If only one path is usable, a count of 1 already settles the request as null.
  if (texture == nullptr) {
    // Both attempts made and neither decoded: nothing to read again.
    if (found == 2 || (found == 1 && !(has_primary && has_fallback))) return nullptr;
    bool decoded = false;
    if (has_primary) texture = load_attempt(loader, primary, normal, flag, &decoded);
    // The fallback is for a primary that did not decode. One that decoded but got no texture ends
    // the search here and leaves the fallback without an entry.
    if (!decoded && has_fallback) texture = load_attempt(loader, fallback, normal, flag, &decoded);
    if (texture == nullptr) {
      report_missing(normal);
      return nullptr;
    }
  }
  // The cache keeps the count that texture_create gave, and this one is the caller's. A new
  // texture is handed out with 2, so the caller's release brings it to 1 and the cached pointer
  // stays valid.
  texture_add_ref(texture);
  return texture;
}

const char* variant_prefix_get(int32_t index) {
  constexpr int32_t n = int32_t(sizeof rc::kVariantPrefixes / sizeof rc::kVariantPrefixes[0]);
  return index >= 0 && index < n ? rc::kVariantPrefixes[index] : nullptr;
}

float variant_scale_get(int32_t index) {
  constexpr int32_t n = int32_t(sizeof rc::kVariantScales / sizeof rc::kVariantScales[0]);
  return index >= 0 && index < n ? rc::kVariantScales[index] : 1.0f;
}

void resource_loader_step(ResourceLoader* loader) {
  if (!loader) return;
}

}  // namespace vantor
