/*
 * Stands between callers and the graphics device and drops state changes that would repeat what is
 * already current. The texture, filter, blend, depth and cull setters compare with a mirrored
 * RenderState, while the declaration and shaders have mirrors of their own that ignore the caching
 * switch. The mirrors are right only while changes go through these setters. Textures are counted
 * and listed here, and the last release unbinds a texture before deleting it. render_device_setup
 * makes the device and its two frame surfaces, and render_device_caches_reset forgets what the
 * previous device was given.
 */
#include "render/render_api.h"

#include <algorithm>

#include "render/blend_mode.h"
#include "render/constants.h"
#include "render/gpu_heap.h"
#include "render/gpu_ring.h"
#include "render/sampler_modes.h"
#include "render/shader_constants.h"
#include "render/shader_object.h"
#include "render/target_cache.h"

namespace vantor {
namespace gfx = kiln::gfx;

namespace {
gfx::VertexDeclaration* g_decl = nullptr;
gfx::Shader* g_vs = nullptr;
gfx::Shader* g_ps = nullptr;
const uint32_t* g_frame_counter = nullptr;
uint32_t g_texture_serial = 1;
ColourSurface* g_frame_colour = nullptr;
DepthSurface* g_frame_depth = nullptr;

void mark_cache_unknown(RenderState* s) {
  render_state_set_filter_bits(s, -1);
  render_state_set_blend_bits(s, -1);
  render_state_set_depth_bits(s, -1);
  render_state_set_cull_bits(s, -1);
  s->texture = nullptr;
}
}  // namespace

// The cache is allocated once and never freed, so it can still be used by code that runs during
// program exit. It starts out marked unknown, because nothing has been sent to a device yet.
RenderStateCache& render_state_cache() {
  static RenderStateCache* cache = [] {
    auto* c = new RenderStateCache();
    mark_cache_unknown(&c->state);
    return c;
  }();
  return *cache;
}

bool render_caching_enabled() { return render_state_cache().caching != 0; }

void render_set_caching(uint8_t value) {
  RenderStateCache& c = render_state_cache();
  if (c.caching == value) return;
  // With the switch at 0 the setters below do not skip on a match, so what render_state_apply
  // sends through them goes out in full. The requested value is stored last for that reason.
  c.caching = 0;
  RenderState copy(render_state_defaults()[1]);
  if (copy.program != nullptr) render_state_apply(&copy);
  c.caching = value;
}

// The check is against g_decl and not the render state cache, so a repeated declaration is dropped
// even with caching off. The answer is 0 in both cases.
int vertex_decl_set(gfx::VertexDeclaration* d) {
  if (d != g_decl) {
    gfx::d3d_store_state_word(d);
    g_decl = d;
  }
  return 0;
}
void vertex_shader_set(gfx::Shader* vs) {
  if (vs != g_vs) {
    gfx::d3d_set_shader_slot_b(vs);
    g_vs = vs;
  }
}
void pixel_shader_set(gfx::Shader* ps) {
  if (ps != g_ps) {
    gfx::d3d_set_shader_slot_a(ps);
    g_ps = ps;
  }
}
// Call this before freeing a declaration. Clearing g_decl matters because a new declaration could
// be given the same address, and vertex_decl_set would then take it for the current one and send
// nothing. Null comes back if it was unbound or was null already; otherwise the pointer is
// returned unchanged. The two shader forms work the same way.
gfx::VertexDeclaration* vertex_decl_unbind_if_current(gfx::VertexDeclaration* d) {
  if (d == nullptr) return nullptr;
  if (d == g_decl) {
    vertex_decl_set(nullptr);
    return nullptr;
  }
  return d;
}
gfx::Shader* vertex_shader_unbind_if_current(gfx::Shader* vs) {
  if (vs == nullptr) return nullptr;
  if (vs == g_vs) {
    vertex_shader_set(nullptr);
    return nullptr;
  }
  return vs;
}
gfx::Shader* pixel_shader_unbind_if_current(gfx::Shader* ps) {
  if (ps == nullptr) return nullptr;
  if (ps == g_ps) {
    pixel_shader_set(nullptr);
    return nullptr;
  }
  return ps;
}

void render_set_frame_counter_source(const uint32_t* counter) { g_frame_counter = counter; }

void render_set_texture(uint32_t stage, Texture* t) {
  // The stamp comes before the cache check, so a texture that stays bound still gets the current
  // frame number on each call. Without a counter source the stamp is 0.
  if (t != nullptr) t->last_used_frame = g_frame_counter ? int32_t(*g_frame_counter) : 0;
  RenderStateCache& c = render_state_cache();
  if (stage == 0 && c.caching && c.state.texture == t) return;
  render_bind_texture_stage(stage, t);
  // The cache mirrors stage 0 only, and records a null bind too.
  if (stage == 0) c.state.texture = t;
}

void render_set_filter_mode(uint32_t stage, int32_t mode) {
  // Stages other than 0 have no mirror here, so they go straight to sampler_filter_apply.
  if (stage != 0) {
    sampler_filter_apply(stage, mode);
    return;
  }
  RenderStateCache& c = render_state_cache();
  if (c.caching && c.state.filter() == mode) return;
  render_state_set_filter_bits(&c.state, mode);
  sampler_filter_apply(0, mode);
}

void render_set_blend_mode(uint32_t slot, int32_t mode, const float* colour) {
  RenderStateCache& c = render_state_cache();
  if (slot == 0 && c.caching && c.state.blend() == mode) return;
  blend_mode_apply(slot, mode, colour);
  // Only slot 0 is mirrored; recording another slot's mode here would make a later slot 0 call
  // skip wrongly.
  if (slot == 0) render_state_set_blend_bits(&c.state, mode);
}

void render_set_depth_mode(int32_t mode) {
  RenderStateCache& c = render_state_cache();
  if (c.caching && c.state.depth() == mode) return;
  depth_mode_apply(mode);
  render_state_set_depth_bits(&c.state, mode);
}

void render_set_cull_mode(int32_t mode) {
  RenderStateCache& c = render_state_cache();
  if (c.caching && c.state.cull() == mode) return;
  // Modes 0, 1 and 2 become device values 0, 2 and 6. Any other mode sends nothing and is only
  // recorded.
  static const uint32_t kCull[3] = {0, 2, 6};
  if (mode >= 0 && mode <= 2) gfx::d3d_set_cull_mode(kCull[mode]);
  render_state_set_cull_bits(&c.state, mode);
}

void render_set_stencil_mode(uint32_t mode, uint8_t reference, uint8_t mask) {
  stencil_mode_apply(int32_t(mode), reference, mask);
}

bool blend_mode_uses_factor(int32_t mode) { return mode == 7 || mode == 9; }

void shader_constants_set(uint32_t stage, uint32_t handle, const float* data, uint32_t count) {
  shader_constants_upload(stage, handle, data, count);
}

uint32_t render_format_from_kind(uint32_t kind, uint32_t first, uint32_t second) {
  switch (kind) {
    case 1: return gfx::kFormatA8R8G8B8;
    case 2: return gfx::kFormatA8B8G8R8;
    case 3: return gfx::kFormatL8;
    case 4: return second ? gfx::kFormatKind4High : gfx::kFormatKind4;
    case 5: return first ? gfx::kFormatKind5High : gfx::kFormatKind5;
    case 6: return gfx::kFormatKind6;
    case 7: case 8: return gfx::kFormatKind7;
    // Kind 9 looks at second before first: with both set it gives kFormatKind9High, with first
    // alone kFormatKind5High, and with neither it shares kFormatKind5 with kind 5. Kinds 0 and 11
    // have no case and end as kFormatInvalid.
    case 9: return second ? gfx::kFormatKind9High : (first ? gfx::kFormatKind5High : gfx::kFormatKind5);
    case 10: return gfx::kFormatD24S8;
    case 12: return gfx::kFormatKind12;
    default: return gfx::kFormatInvalid;
  }
}

void surface_desc_init(SurfaceDesc* d) { *d = SurfaceDesc{}; }
void depth_surface_desc_init(DepthSurfaceDesc* d) { *d = DepthSurfaceDesc{}; }
void texture_desc_init(TextureDesc* d) { *d = TextureDesc{}; }

// With a reference the factor is a proportion, without one it is the size itself. A reference of
// 1285 and a factor of 0.5 give 642.5, cut to 642.
int32_t surface_size_resolve(const SizeSpec& s) {
  float v = s.reference ? float(*s.reference) * s.factor : s.factor;
  // Written as a negated test so that NaN, which fails every comparison, also answers 1 and never
  // reaches the integer conversion.
  if (!(v >= 1.0f)) return 1;
  if (v >= 16384.0f) return 16384;  // no surface is larger; keeps sizes finite
  return int32_t(v);
}

// The count starts at 0 and texture_create adds the creator's one. A last_used_frame of -1 means
// not bound yet, since render_set_texture overwrites it on the first bind.
void texture_construct_base(Texture* t, const TextureDesc& d) {
  t->serial = g_texture_serial++;
  t->desc = d;
  t->data_size = 0;
  t->alloc_flags = 0;
  t->ref_count = 0;
  t->last_used_frame = -1;
}

std::vector<Texture*>& live_textures() {
  static auto* list = new std::vector<Texture*>();
  return *list;
}

Texture* texture_create(TextureDesc desc) {
  Texture* t = texture_new(desc);
  if (t != nullptr) {
    live_textures().push_back(t);
    t->ref_count++;
  }
  return t;
}

void texture_destroy(Texture** slot) {
  if (slot == nullptr || *slot == nullptr) return;
  Texture* t = *slot;
  // Each holder gives back one count: at 2 the texture lives on with 1, and at 1 or less it leaves
  // the live list and is deleted.
  if (t->ref_count <= 1) {
    auto& live = live_textures();
    live.erase(std::remove(live.begin(), live.end(), t), live.end());
    // Never leave a cached binding to a freed texture.
    if (render_state_cache().state.texture == t) render_set_texture(0, nullptr);
    texture_delete(&t);
  } else {
    t->ref_count--;
  }
}

uint32_t use_count_increment(Texture* t) { return ++t->ref_count; }

// Blank until render_device_setup fills it, and blank again after render_device_caches_reset.
gfx::Caps& device_caps_copy() {
  static gfx::Caps caps;
  return caps;
}

ColourSurface* frame_colour_surface() { return g_frame_colour; }
DepthSurface* frame_depth_surface() { return g_frame_depth; }

bool render_device_setup() {
  gfx::VideoMode mode;
  gfx::XGetVideoMode(&mode);
  if (!gpu_heap_init()) return false;
  gfx::PresentParams params;
  params.width = mode.width;
  params.height = mode.height;
  if (!gfx::d3d_create_device(0, 1, nullptr, 1, params)) return false;
  gfx::d3d_get_device_caps(&device_caps_copy());
  SurfaceDesc sd;
  surface_desc_init(&sd);
  sd.use_device_surface = 1;
  sd.format_kind = 1;
  g_frame_colour = colour_surface_create(sd);
  DepthSurfaceDesc dd;
  depth_surface_desc_init(&dd);
  dd.use_device_surface = 1;
  dd.format_kind = 10;
  g_frame_depth = depth_surface_create(dd);
  // Either surface missing fails the whole set-up, so the one that was made is given back too and
  // no half pair stays in the globals.
  if (g_frame_colour == nullptr || g_frame_depth == nullptr) {
    colour_surface_delete(&g_frame_colour);
    depth_surface_delete(&g_frame_depth);
    return false;
  }
  render_set_targets(0, g_frame_colour, g_frame_depth);
  // False can also mean that the frame ring failed, and by then the surfaces exist and are bound.
  return gpu_frame_ring_init();
}

// Overwrites the mirrors directly instead of calling the setters, which would send state to the
// device. The live texture list, the serial counter and the frame counter source are left alone.
void render_device_caches_reset() {
  RenderStateCache& c = render_state_cache();
  mark_cache_unknown(&c.state);
  c.caching = 1;
  g_decl = nullptr;
  g_vs = nullptr;
  g_ps = nullptr;
  current_shader_object = nullptr;
  current_shader_program = nullptr;
  for (auto& m : slot_blend_modes) m = render_constants::kUnsetMode;
  blend_factor_support = {};
  for (auto& m : sampler_filter_modes) m = -1;
  depth_mode_word = -1;
  stencil_mode_word = -1;
  render_target_cache() = RenderTargetCache{};
  device_caps_copy() = {};
  g_frame_colour = nullptr;
  g_frame_depth = nullptr;
}

}  // namespace vantor
