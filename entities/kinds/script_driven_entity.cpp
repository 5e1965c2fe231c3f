/*
 * Binds an entity to a script table that supplies its looks and drives its motion. Set-up copies
 * the table's values into fields and keeps two registry references: script_ref for the description
 * table and method_ref for the table that holds the handlers. An update calls the script first,
 * pulls the fields it may have written, and only then runs the grid query, the trail and the
 * heading from them. The references must outlive every handler call, so the destructor releases
 * them last.
 */
#include "entities/kinds/script_driven_entity.h"

#include <cmath>
#include <new>

#include "core/bases/entity_script_bridge.h"
#include "core/bases/shaped_kind.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/effect_requests.h"

namespace vantor {

namespace kc = kind_constants;

namespace {
// Returns the raw generator word as a float, not a fraction; callers scale it themselves.
float unit_draw() { return float(mt19937_next(&game_random())); }
}  // namespace

ScriptDrivenEntity::ScriptDrivenEntity(const Vec4* at, void* state)
    : Entity(at, kc::kScriptDrivenType, kc::kScriptDrivenDataName) {
  EntityScriptBridge& b = entity_script_bridge();
  flags |= kc::kScriptDrivenFlags;
  radius = kc::kScriptDrivenRadius;
  scale_x = scale_y = scale_z = kc::kScriptDrivenScale;
  script_angle = 0.0f;
  script_param = std::fma(unit_draw() * kc::kRandomUnit, kc::kScriptDrivenParamSpan, kc::kScriptDrivenParamBase);
  velocity = Vec4{};
  b.get_number(state, kc::kScriptRadiusKey, &radius);
  float size = 0.0f;
  b.get_number(state, kc::kScriptSizeKey, &size);
  // Only a size above kScriptDrivenParamBase replaces the default scale. The starting zero lets a
  // table without a size fall through, and the constant is also the base of the random
  // script_param.
  if (size > kc::kScriptDrivenParamBase) scale_x = scale_y = scale_z = size;
  b.get_number(state, kc::kScriptAngleKey, &script_angle);
  b.get_number(state, kc::kScriptParamKey, &script_param);
  Vec4 c{colour[0], colour[1], colour[2], colour[3]};
  if (b.get_xyz(state, kc::kScriptColourKey, &c)) {
    colour[0] = c.x;
    colour[1] = c.y;
    colour[2] = c.z;
  }
  outline_point_count = 0;
  outline_points = nullptr;
  script_driven_read_outline(this, state, kc::kScriptOutlineKey);
  setting_b = 50;
  setting_a = 2;
  b.get_int(state, kc::kScriptSettingBKey, &setting_b);
  b.get_int(state, kc::kScriptSettingAKey, &setting_a);
  uses_grid = emits_trail = 0;
  b.get_bool(state, kc::kScriptGridKey, &uses_grid);
  b.get_bool(state, kc::kScriptTrailKey, &emits_trail);
  entity_mark_active(this);
  script_flag_c = 0;
  // With a handlers field, that table lies on top of the description table, so the first reference
  // taken is method_ref and the second script_ref; swapping the two lines would swap their roles.
  // Without one, a single reference serves as both, which the destructor has to allow for.
  if (b.push_table_field(state, kc::kScriptHandlersKey)) {
    method_ref = b.reference_take(state);
    script_ref = b.reference_take(state);
  } else {
    script_ref = method_ref = b.reference_take(state);
  }
}

ScriptDrivenEntity* script_driven_entity_setup(void* storage, const Vec4* position, void* state) {
  return new (storage) ScriptDrivenEntity(position, state);
}

bool script_driven_read_outline(ScriptDrivenEntity* e, void* state, const char* key) {
  EntityScriptBridge& b = entity_script_bridge();
  if (!b.push_table_field(state, key)) return false;
  const double wanted = b.entry_number(state, 1);
  // A negative count reads none; the count is capped by the segments the
  // table holds (two points each).
  int64_t n = std::isnan(wanted) || wanted < 0.0 ? 0 : wanted >= 2147483647.0 ? 2147483647 : int64_t(wanted);
  // Entry 1 is the point count and the later entries are segments. A table of 5 entries holds 4
  // segments, so the cap is 2 * 4 + 1 = 9. An odd count keeps one last point that no segment
  // fills, which stays at the zeros written below.
  const int64_t held = 2 * int64_t(b.entry_count(state) > 0 ? b.entry_count(state) - 1 : 0) + 1;
  if (n > held) n = held;
  if (n > 0) {
    auto* points = new (std::nothrow) float[size_t(n)][3];
    if (points) {
      for (int64_t i = 0; i < n; ++i) points[i][0] = points[i][1] = points[i][2] = 0.0f;
      int64_t kept = n;
      for (int64_t k = 1; k <= n / 2; ++k) {
        // A failed push_entry is still followed by a pop, here and in the inner loop, whereas a
        // failed push_table_field is not. The stack stays level only if each call keeps to its own
        // pattern.
        if (!b.push_entry(state, int32_t(k + 1))) {
          b.pop(state, 1);
          kept = 2 * k - 2;
          break;
        }
        bool whole = true;
        for (int j = 0; j < 2 && whole; ++j) {
          if (!b.push_entry(state, j + 1)) {
            whole = false;
            // Points read before the gap are kept: if segment 3 has a first point but no second,
            // kept is 2 * 3 - 2 + 1 = 5.
            kept = 2 * k - 2 + j;
          } else {
            points[2 * k - 2 + j][0] = float(b.entry_number(state, 1));
            points[2 * k - 2 + j][1] = float(b.entry_number(state, 2));
          }
          b.pop(state, 1);
        }
        b.pop(state, 1);
        if (!whole) break;
      }
      e->owned_outline = points;
      e->outline_points = points;
      e->outline_point_count = int32_t(kept);
    }
  }
  b.pop(state, 1);
  return true;
}

bool script_driven_push_table(ScriptDrivenEntity* e, void* state) {
  return entity_script_bridge().push_reference(state, e->script_ref);
}

void script_driven_pop_table(ScriptDrivenEntity*, void* state) { entity_script_bridge().pop(state, 1); }

bool script_driven_has_handler(ScriptDrivenEntity* e, const char* name) {
  return entity_script_bridge().has_function(e->method_ref, name);
}

int32_t script_driven_call_handler(ScriptDrivenEntity* e, const char* name) {
  return entity_script_bridge().call_function(e->method_ref, name, e->method_ref) ? 1 : 0;
}

// Finds the function through method_ref but passes the description table as its argument, where
// script_driven_call_handler passes the handler table. The two differ only when the table brought
// its own handlers field.
bool kind29_call_method(ScriptDrivenEntity* e, const char* name) {
  return entity_script_bridge().call_function(e->method_ref, name, e->script_ref);
}

void kind29_pull_script_fields(ScriptDrivenEntity* e) {
  EntityScriptBridge& b = entity_script_bridge();
  if (!b.ref_is_table(e->script_ref)) return;
  b.ref_number(e->script_ref, kc::kScriptAngleKey, &e->script_angle);
  // The script supplies three components, so w is cleared to keep the velocity a pure direction.
  if (b.ref_xyz(e->script_ref, kc::kScriptVelocityKey, &e->velocity)) e->velocity.w = 0.0f;
  Vec4 c{e->colour[0], e->colour[1], e->colour[2], e->colour[3]};
  if (b.ref_vector4(e->script_ref, kc::kScriptColourKey, &c)) {
    e->colour[0] = c.x;
    e->colour[1] = c.y;
    e->colour[2] = c.z;
    e->colour[3] = c.w;
  }
  b.ref_bool(e->script_ref, kc::kScriptGridKey, &e->uses_grid);
  b.ref_bool(e->script_ref, kc::kScriptTrailKey, &e->emits_trail);
  b.ref_bool(e->script_ref, kc::kScriptGuardKey, &e->script_flag_c);
}

void kind29_publish_velocity(ScriptDrivenEntity* e) {
  entity_script_bridge().ref_set_xyz(e->script_ref, kc::kScriptVelocityKey, &e->velocity);
}

void ScriptDrivenEntity::update() {
  EntityScriptBridge& b = entity_script_bridge();
  // The handler runs before the pull, so what it writes takes effect in this same step.
  if (b.has_function(method_ref, kc::kScriptUpdateHandler)) kind29_call_method(this, kc::kScriptUpdateHandler);
  kind29_pull_script_fields(this);
  if (uses_grid) {
    entity_grid_query_job(this, radius, 1.0f);
    // Published after the query, so the script sees the velocity as the object then holds it.
    // Without the grid nothing is written back.
    kind29_publish_velocity(this);
  }
  if (emits_trail) {
    Vec4 n{0.0f, 0.0f, 1.0f, 0.0f};
    if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&n, &position, &surface_index);
    // The cross product of heading and surface normal gives the sideways axis: heading (0, 1, 0)
    // with normal (0, 0, 1) gives (1, 0, 0). The heading is still that of the previous update, as
    // update_heading comes last.
    Vec4 s{direction.y * n.z - direction.z * n.y, direction.z * n.x - direction.x * n.z,
           direction.x * n.y - direction.y * n.x, 0.0f};
    vec4_normalize(&s);
    Vec4 t{position.x - radius * direction.x, position.y - radius * direction.y, position.z - radius * direction.z,
           position.w - radius * direction.w};
    // Starts at the tail and moves one heading length forward each time: with radius 5 the
    // requests lie 5, 4, 3 and 2 units behind the centre. The factor a scales backward speed and
    // sideways spread together.
    for (int i = 0; i < 4; ++i) {
      const float a = unit_draw() * kc::kRandomUnit + 1.0f;
      const float bs = unit_draw() * kc::kRandomSigned - 1.0f;
      const float k = kc::kTrailSpread * a * bs;
      const Vec4 v{k * s.x - a * direction.x, k * s.y - a * direction.y, k * s.z - a * direction.z,
                   k * s.w - a * direction.w};
      const float f = unit_draw() * kc::kRandomUnit;
      const Vec4 c{kc::kTrailRed * (1.0f + f), kc::kTrailGreen + f * kc::kTrailGreenSpan, kc::kTrailBlue,
                   kc::kTrailAlpha};
      effect_request_post(&t, &v, &c);
      t = v4_add(t, direction);
    }
  }
  update_heading();
}

void ScriptDrivenEntity::update_heading() {
  Vec4 n{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&n, &position, &surface_index);
  Mat44 r;
  rotation_from_axis_angle(&r, &n, script_angle);
  // Turning starts from fixed +y, not from the current direction, so script_angle is absolute and
  // does not build up over steps.
  const Vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
  vec4_transform_mat4(&direction, &up, &r);
}

void ScriptDrivenEntity::on_contact(const Vec4* n) {
  const float d = vec4_dot(velocity, *n);
  // Only motion into the surface counts; a member already leaving it is not reported. For velocity
  // (3, -4) and normal (0, 1), d is -4 and the reflected y is -4 + 4 * kScriptReflectFactor. The
  // object's own velocity is not changed here; the reflected one is only offered to the handler.
  if (!(d < 0.0f)) return;
  const float k = kc::kScriptReflectFactor * d;
  const Vec4 r{velocity.x - k * n->x, velocity.y - k * n->y, velocity.z - k * n->z, velocity.w - k * n->w};
  EntityScriptBridge& b = entity_script_bridge();
  if (b.ref_is_table(script_ref)) {
    b.ref_set_xyz(script_ref, kc::kScriptNormalKey, n);
    b.ref_set_xyz(script_ref, kc::kScriptReflectedKey, &r);
  }
  kind29_call_method(this, kc::kScriptContactHandler);
}

void ScriptDrivenEntity::hit(const HitRecord* record) {
  // The flag is 0 at set-up and is first read from the table by an update, so hits count until
  // then.
  if (script_flag_c) return;
  Entity::hit(record);
}

ScriptDrivenEntity::~ScriptDrivenEntity() {
  EntityScriptBridge& b = entity_script_bridge();
  // Must come before the releases, since the call goes through both references.
  if (b.has_function(method_ref, kc::kScriptDestroyHandler)) kind29_call_method(this, kc::kScriptDestroyHandler);
  if (owned_outline) {
    delete[] owned_outline;
    owned_outline = nullptr;
    outline_points = nullptr;
    outline_point_count = 0;
  }
  // The references taken at set-up go back to the registry.
  if (method_ref != script_ref) b.reference_release(method_ref);
  // When both names share one reference, this is its only release; the test above prevents a
  // second.
  b.reference_release(script_ref);
  script_ref = method_ref = EntityScriptRef{};
}

}  // namespace vantor
