#include "render/device/render_init.h"

#include <algorithm>

#include "kiln/gfx/gfx.h"
#include "platform/maths/float_convert.h"
#include "platform/system/exit_table.h"
#include "render/shaders/builtin_shaders.h"
#include "render/camera/gaussian.h"
#include "render/constants.h"
#include "render/api/device_setup.h"
#include "render/api/draws.h"
#include "render/api/render_api.h"
#include "render/api/ribbon_pools.h"
#include "render/strips/strip_ring.h"
#include "render/device/render_state.h"
#include "render/device/shader_constants.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace rc = render_constants;

Texture* gaussian_spot_texture = nullptr;

namespace {
BuiltinShaderSet* g_builtin_set = nullptr;

struct ConstantRow {
  uint32_t stage, handle;
  const char* name;
  uint32_t size;
};
constexpr ConstantRow kConstantRows[32] = {
    {0, 0, "ClipTransform", 16},  {0, 1, "EyePosition", 4},   {0, 2, "LightDirection", 4},
    {0, 3, "LightColour", 4},     {0, 4, "AmbientColour", 4}, {0, 5, "FogParams", 4},
    {0, 6, "TimeParams", 4},      {0, 7, "ScaleOffset", 4},   {0, 8, "TintColour", 4},
    {0, 9, "UvTransform", 4},     {0, 10, "WorldTransform", 16}, {0, 11, "ViewParams", 4},
    {0, 12, "ViewTransform", 16}, {0, 13, "PointParams", 4},  {0, 14, "InstanceTable", 736},
    {0, 15, "BoneTable", 184},    {1, 0, "TexelSize", 2},     {1, 1, "BlurStep", 2},
    {1, 2, "Intensity", 1},       {1, 3, "GlowColour", 4},    {1, 4, "SpotParams", 4},
    {1, 5, "BlendColour", 4},     {1, 6, "FadeColour", 4},    {1, 7, "ColourMatrix", 16},
    {1, 8, "Threshold", 4},       {1, 9, "Exposure", 4},      {1, 10, "Vignette", 4},
    {1, 11, "Offsets", 2},        {2, 0, "UnusedMatrixA", 16}, {2, 1, "UnusedVectorA", 4},
    {2, 2, "UnusedVectorB", 4},   {2, 3, "UnusedMatrixB", 16},
};

}  // namespace

void builtin_shader_set_install(BuiltinShaderSet* set) { g_builtin_set = set; }
void builtin_shaders_create() {
  if (g_builtin_set != nullptr) g_builtin_set->create();
}

void shader_constants_register_all() {
  for (const ConstantRow& r : kConstantRows) shader_constant_register(r.stage, r.handle, r.name, r.size);
}

namespace {
// What render_init made on the title's back end goes while that back end
// still lives (the exit thunks run before it goes), so a title run again in
// this process makes its own on its own back end.
void render_init_exit() {
  texture_release(&gaussian_spot_texture);
  ribbon_pools_clear();
  strip_ring_release();
  shared_quad_index_buffer_release();
  render_frame_surfaces_release();
}
}  // namespace

bool render_init() {
  exit_thunk_register(&render_init_exit, "render_init_objects");
  // A run before this one in the process left its last bindings cached; a
  // new buffer at the same address would otherwise never be bound.
  render_binding_caches_reset();
  if (!render_device_setup()) return false;
  shader_constants_register_all();
  shader_layout_map_init();
  builtin_shaders_create();
  render_state_defaults_init();
  shared_quad_index_buffer_init();

  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = rc::kSpotSize;
  d.height.factor = rc::kSpotSize;
  d.format = 3;
  d.word_d = 12;
  gaussian_spot_texture = texture_create(d);
  if (gaussian_spot_texture == nullptr) return true;
  TextureLock lock;
  if (!texture_lock(&lock, gaussian_spot_texture, 0)) return true;
  // The fill stays inside the texture whatever its size.
  uint32_t side = std::min<uint32_t>(rc::kSpotTexels, uint32_t(surface_size_resolve(d.width)));
  for (uint32_t i = 0; i < side; ++i) {
    for (uint32_t j = 0; j < side && j < lock.pitch; ++j) {
      float x = (float(i) * rc::kSpotStep - 1.0f) * rc::kSpotScale;
      float y = (float(j) * rc::kSpotStep - 1.0f) * rc::kSpotScale;
      int32_t v = float_to_int32_saturating(float(gaussian_2d(y, x, rc::kSpotSigma)) * rc::kColourScale);
      lock.bits[size_t(i) * lock.pitch + j] = uint8_t(std::clamp(v, 0, 255));
    }
  }
  texture_unlock(gaussian_spot_texture);
  return true;
}

// The front end's world is drawn in the world stage of the frame (its
// action system's world hook), after the passes: pass 4 draws nothing of it.
void render_scene_draw(uint32_t) {}

}  // namespace vantor
