/*
 * Turns the prop lists of the current scene definition into shape instances, then steps and draws
 * them. The work comes in two stages: item_request hands each prop's textures and shape file to
 * the loaders, and scene_props_create later looks the shapes up by name and places them. The
 * placed instances sit in the SceneView's two prop arrays, which the step and the draw handlers
 * walk. A prop definition is reached through a data handle that may resolve to null, so both
 * stages test for that.
 */
#include "render/api/scene_props.h"

#include <new>
#include <vector>

#include "data/formats/data_arena.h"
#include "platform/maths/float_convert.h"
#include "render/api/constants.h"
#include "render/api/scene_shape_build.h"
#include "render/api/scene_view.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"
#include "render/resources/scene_params.h"
#include "render/resources/shape_cache.h"
#include "render/resources/shape_instance.h"
#include "render/resources/shape_instance_draw.h"
#include "render/scene/render_scene.h"

namespace vantor {

namespace rac = render_api_constants;

ShapeInstance* render_resource_instance_create(const char* name, const Mat44* world, const float colour[4],
                                               float parameter) {
  return shape_instance_create(name, world, colour, parameter);
}

void render_resource_instance_destroy(ShapeInstance* instance) { shape_instance_release(instance); }

void render_resource_item_request(const char* name, const char* file, const ShapeRenderSettings& settings) {
  if (!name || !file) return;
  (void)shape_resource_request(name, file, settings, false, true);
}

namespace {

const PropItemDef* item_def(const DataHandle& def) {
  return static_cast<const PropItemDef*>(data_handle_resolve_typed(def, resource_constants::kPropItemDefType));
}
const PropItemDef* item_def(const PropItem& item) { return item_def(item.def); }

void item_request(const DataHandle& def) {
  const PropItemDef* e = item_def(def);
  if (!e) return;
  ResourceLoader* loader = resource_loader_get();
  // A definition that names no texture leaves the slot null and starts no request for it.
  Texture* r1 = e->first_texture ? resource_request(loader, e->first_texture, 0) : nullptr;
  Texture* r2 = e->second_texture ? resource_request(loader, e->second_texture, 0) : nullptr;
  ShapeRenderSettings s;
  s.shader = &built_in_shader_objects()[rac::kPropShaderObject];
  s.blend_mode = rac::kPropBlendMode;
  s.depth_mode = rac::kPropDepthMode;
  s.cull_mode = rac::kPropCullMode;
  s.filter_mode0 = rac::kPropFilterMode;
  s.filter_mode1 = rac::kPropFilterMode;
  s.texture0 = r1;
  s.texture1 = r2;
  render_resource_item_request(e->resource_name, e->resource_file, s);
}

// trunc(count x detail) as a signed word: NaN the lowest, overflow the
// highest.
int32_t thinned(uint32_t count, float detail) {
  // The product is cut toward zero: 7 props at a detail of 0.5 give 3.5, so 3 are kept. A negative
  // detail gives a negative count, which the caller's loop treats as none.
  return float_to_int32_saturating(float(int32_t(count)) * detail);
}

}  // namespace

void prop_item_resources_request(SceneView*) {
  const FieldRenderRecord* d = scene_definition_current();
  if (!d) return;
  for (int list = 0; list < 2; ++list) {
    const auto* items = static_cast<const PropItem*>(d->props[list].data);
    // The whole list is requested here, including props that the thinning in scene_props_create
    // leaves out.
    for (uint32_t i = 0; i < scene_prop_list_count(d, list); ++i) item_request(items[i].def);
  }
  std::vector<DataHandle> registry;
  render_play_source().registry_prop_item_defs(&registry);
  for (const DataHandle& def : registry) item_request(def);
}

void scene_props_create(SceneView* view) {
  const FieldRenderRecord* d = scene_definition_current();
  if (!d) return;
  for (int p = 0; p < kScenePropArrays; ++p) {
    const uint32_t held = scene_prop_list_count(d, p);
    // With 12 props and a detail of 0.5, list 0 gets 6. A detail of 2 over 8 held props asks for
    // 16 and is cut back to 8 below. The cut is tried for a positive n alone, since a negative one
    // would turn into a huge unsigned number.
    int32_t n = p == 0 ? thinned(d->props[0].count, scene_mesh_detail) : int32_t(d->props[1].count);
    // Never past what the data holds.
    if (n > 0 && uint32_t(n) > held) n = int32_t(held);
    const auto* items = static_cast<const PropItem*>(d->props[p].data);
    for (int32_t i = 0; i < n; ++i) {
      const PropItem& item = items[i];
      Mat44 world = {};
      world.m[0][0] = item.scale[0];
      world.m[1][1] = item.scale[1];
      world.m[2][2] = item.scale[2];
      world.m[3][3] = 1.0f;
      matrix_rotate_xyz(&world, item.angles[0] * rac::kPropAngleFactor, item.angles[1] * rac::kPropAngleFactor,
                        item.angles[2] * rac::kPropAngleFactor);
      // The position is written after the rotation, so the rotation acts on the scale alone and
      // cannot swing the prop around the origin.
      world.m[3][0] = item.position[0];
      world.m[3][1] = item.position[1];
      world.m[3][2] = item.position[2];
      world.m[3][3] = 1.0f;
      const PropItemDef* e = item_def(item);
      // Leaves this list alone: props placed before it stay, and the outer loop still goes on to
      // the other list.
      if (!e) break;
      ShapeInstance* instance = render_resource_instance_create(e->resource_name, &world, item.colour, item.parameter);
      if (!instance) break;
      // When the view refuses the instance it still belongs to this function, so both its contents
      // and its record are freed here.
      if (!scene_group_add(view, instance, p)) {
        render_resource_instance_destroy(instance);
        delete instance;
        break;
      }
    }
  }
}

void scene_props_update(SceneView* view, float frame_time, int32_t list) {
  // Another list number steps no props, but the attachments below are still advanced.
  if (list == 0 || list == 1) {
    for (uint32_t j = 0; j < view->prop_counts[list] && j < uint32_t(kScenePropsPerArray); ++j)
      if (view->props[list][j]) shape_instance_advance(view->props[list][j], frame_time);
  }
  for (size_t i = 0; i < view->attachments.size(); ++i)
    if (view->attachments[i]) shape_instance_advance(view->attachments[i], frame_time);
}

namespace {

uint32_t props_draw(int list) {
  SceneView* view = scene_view();
  for (uint32_t j = 0; j < view->prop_counts[list] && j < uint32_t(kScenePropsPerArray); ++j)
    if (view->props[list][j]) shape_instance_draw(view->props[list][j]);
  // The answer comes from the count, not from what was drawn, so a list holding nothing but null
  // entries still reports 1.
  return view->prop_counts[list] > 0 ? 1 : 0;
}

}  // namespace

uint32_t scene_props0_draw_handler(uint32_t) { return props_draw(0); }
uint32_t scene_props1_draw_handler(uint32_t) { return props_draw(1); }

}  // namespace vantor
