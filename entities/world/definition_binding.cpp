#include "entities/world/definition_binding.h"

#include "data/data_arena.h"
#include "entities/world/constants.h"
#include "entities/world_services.h"

namespace vantor {

namespace wc = world_constants;

namespace {

const KindParamRecord* kind_record(const WorldObject* object) {
  return static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
}

}  // namespace

void object_apply_params(WorldObject* o, const KindParamRecord* r) {
  if (!r) return;
  o->scale_x = o->scale_y = o->scale_z = r->scale;
  for (int i = 0; i < 3; ++i) {
    o->colour_c[i] = r->colour_c[i];
    o->colour_b[i] = r->colour_b[i];
  }
  o->colour_c[3] = 1.0f;
  o->colour_b[3] = 1.0f;
  for (int i = 0; i < 4; ++i) o->colour_d[i] = r->colour_d[i];
  o->kind_value = r->kind_value;
  o->base_radius = r->radius;
  o->radius = o->base_radius * o->scale_x;
  o->outer_radius = o->radius * r->outer_factor;
}

void entity_apply_kind_params(WorldObject* o) {
  world_services().data_handle_find(&o->kind_params, o->definition_name);
  object_apply_params(o, kind_record(o));
  o->surface_param = wc::kSurfaceParam;
  if (const KindParamRecord* r = kind_record(o); r && r->spawn_fade_length > 0.0f)
    o->spawn_duration = r->spawn_fade_length;
}

}  // namespace vantor
