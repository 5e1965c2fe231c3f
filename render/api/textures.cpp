/*
 * Creates and destroys textures, colour surfaces and depth surfaces, and keeps each live one in
 * the list of its kind. Creation asks the device layer for the object and lists it only on
 * success. Destruction takes it off the list, clears the bindings checked here and then deletes
 * it, in that order, so neither list nor binding cache is left with the freed pointer. Textures
 * alone are reference counted; surfaces go at the first destroy call.
 */
#include "render/api/textures.h"

#include <algorithm>

#include "core/objects/vector_lists.h"
#include "platform/maths/float_convert.h"
#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/state_cache.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace ac = render_api_constants;

namespace {
uint32_t g_texture_serial = ac::kTextureSerialStart;
int32_t g_object_tag = ac::kObjectTagStart;

// No device surface is larger; keeps every later size computation finite.
constexpr int32_t kLargestSize = 16384;
}  // namespace

// With a null reference the factor is the size itself, so these defaults stand on their own until
// the caller sets a size.
void texture_desc_init(TextureDesc* d) {
  *d = TextureDesc{};
  d->width = {nullptr, ac::kDefaultSizeFactor};
  d->height = {nullptr, ac::kDefaultSizeFactor};
}
void surface_desc_init(SurfaceDesc* d) {
  *d = SurfaceDesc{};
  d->width = {nullptr, ac::kDefaultSizeFactor};
  d->height = {nullptr, ac::kDefaultSizeFactor};
}
void depth_surface_desc_init(DepthSurfaceDesc* d) {
  *d = DepthSurfaceDesc{};
  d->width = {nullptr, ac::kDefaultSizeFactor};
  d->height = {nullptr, ac::kDefaultSizeFactor};
}

// A reference of 1280 with factor 0.5 gives 640. Without a reference, a factor of 20000 is cut to
// 16384 and a negative one is raised to 1.
int32_t surface_size_resolve(const SizeSpec& s) {
  float v = s.reference ? float(*s.reference) * s.factor : s.factor;
  int32_t n = float_to_int32_saturating(v);
  return std::clamp(n, 1, kLargestSize);
}

// Built by the title's start-up table (or at first use); each thunk frees
// the list's storage only, the resources are released by their owners.
namespace {
constinit FirstUseObject<std::vector<ColourSurface*>> g_live_colour_surfaces{"live_colour_surfaces"};
constinit FirstUseObject<std::vector<Texture*>> g_live_textures{"live_textures"};
constinit FirstUseObject<std::vector<DepthSurface*>> g_live_depth_surfaces{"live_depth_surfaces"};
}  // namespace

std::vector<Texture*>& live_textures() { return g_live_textures.get(); }
std::vector<ColourSurface*>& live_colour_surfaces() { return g_live_colour_surfaces.get(); }
std::vector<DepthSurface*>& live_depth_surfaces() { return g_live_depth_surfaces.get(); }

void texture_object_init(Texture* t, const TextureDesc& d) {
  t->serial = g_texture_serial++;
  t->desc = d;
  t->data_size = 0;
  t->alloc_flags = 0;
  t->ref_count = 0;
  // Frame -1 marks a texture that no bind has stamped yet.
  t->last_used_frame = -1;
  t->device_texture = nullptr;
  t->memory = 0;
}

Texture* texture_create(TextureDesc desc) {
  Texture* t = texture_new(desc);
  if (t != nullptr) {
    live_textures().push_back(t);
    // This is the creator's reference; texture_object_init leaves the count at 0.
    t->ref_count++;
  }
  return t;
}

void texture_release(Texture** handle) {
  if (handle == nullptr || *handle == nullptr) return;
  Texture* t = *handle;
  // With two references the first call only lowers the count to 1 and leaves the caller's variable
  // set; the second call destroys the texture.
  if (t->ref_count > 1) {
    t->ref_count--;
    return;
  }
  list_remove_first(live_textures(), t);
  // Never leave a cached binding to a freed texture.
  if (render_state_cache().state.texture == t) render_set_texture(0, nullptr);
  // The delete gets the address of the local copy, so the caller's variable has to be cleared
  // separately.
  texture_delete(&t);
  *handle = nullptr;
}

int32_t texture_add_ref(Texture* t) { return int32_t(++t->ref_count); }
int32_t texture_ref_count(const Texture* t) { return int32_t(t->ref_count); }
int32_t texture_last_used_frame(const Texture* t) { return t->last_used_frame; }
void texture_set_last_used_frame(Texture* t, int32_t frame) {
  if (t != nullptr) t->last_used_frame = frame;
}

int32_t object_word16_get(const VertexBuffer* buffer) { return buffer ? buffer->length : 0; }

void render_object_tag(RenderObjectTag* object, int32_t id, uint8_t kind) {
  if (!object) return;
  // The counter moves only for negative ids, and not for a null object. It is raised before use,
  // so the first id handed out is the start value plus one.
  if (id < 0) id = ++g_object_tag;
  object->id = id;
  object->kind = kind;
}

ColourSurface* colour_surface_create(SurfaceDesc desc) {
  ColourSurface* s = colour_surface_object_create(desc);
  if (s != nullptr) live_colour_surfaces().push_back(s);
  return s;
}

void colour_surface_destroy(ColourSurface** handle) {
  if (handle == nullptr || *handle == nullptr) return;
  list_remove_first(live_colour_surfaces(), *handle);
  // A bound surface is unbound first: the binding cache never names a freed one.
  for (uint32_t slot = 0; slot < 4; ++slot)
    if (render_get_render_target(slot) == *handle) render_set_render_target(slot, nullptr);
  colour_surface_delete(handle);
}

DepthSurface* depth_surface_create(DepthSurfaceDesc desc) {
  DepthSurface* s = depth_surface_object_create(desc);
  if (s != nullptr) live_depth_surfaces().push_back(s);
  return s;
}

void depth_surface_destroy(DepthSurface** handle) {
  if (handle == nullptr || *handle == nullptr) return;
  list_remove_first(live_depth_surfaces(), *handle);
  // Colour slot 0 is passed back in as it stands, so only the depth surface is dropped.
  if (render_get_depth_surface() == *handle) render_set_targets(0, render_get_render_target(0), nullptr);
  depth_surface_delete(handle);
}

}  // namespace vantor
