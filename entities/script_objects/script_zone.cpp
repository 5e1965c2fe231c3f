/*
 * Runs the zone as a small state machine driven by update(), which first moves the radius, then
 * acts on the state and last pushes nearby entities out to the radius just reached. States only go
 * forward: a touch starts the timer, its end makes a successor at a point from spawn_point_pick,
 * and the old zone shrinks until it is queued for removal. The zones share one outline of a unit
 * circle, filled by the first constructor to run, so a zone's size comes from its scale and
 * matrix. script_zone_list holds each zone from construction to destruction.
 */
#include "entities/script_objects/script_zone.h"

#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "core/bases/shaped_kind.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/radius_objects.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace so = script_object_constants;

float script_zone_outline[128][3] = {};
uint8_t script_zone_outline_ready = 0;
float script_zone_turn = so::kZoneTurn;
float script_zone_turn_reciprocal = 1.0f / script_zone_turn;

namespace {

// Stores each segment as its own pair of end points, entries 2n and 2n + 1, so neighbouring
// segments repeat a point: segment 0 fills entries 0 and 1, segment 1 fills 2 and 3. The third
// coordinate keeps its initial 0.
void build_outline() {
  for (int n = 0; n < so::kZoneSegments; ++n) {
    const float a = float(n) * script_zone_turn * so::kZoneOutlineStep;
    const float b = float(n + 1) * script_zone_turn * so::kZoneOutlineStep;
    script_zone_outline[2 * n][0] = std::cos(a);
    script_zone_outline[2 * n][1] = std::sin(a);
    script_zone_outline[2 * n + 1][0] = std::cos(b);
    script_zone_outline[2 * n + 1][1] = std::sin(b);
  }
  script_zone_outline_ready = 1;
}

// Each call closes the share kZoneFade of the gap that is left, so the pace follows the number of
// updates and not the step length.
void colour_fade(ScriptZone* z) {
  const auto* p = static_cast<const KindParamRecord*>(data_handle_resolve(z->kind_params));
  if (!p) return;
  const float k = so::kZoneFade;
  const float target[4] = {p->colour_c[0], k * p->colour_c[1], k * p->colour_c[2], p->colour_c[3]};
  for (int i = 0; i < 4; ++i) z->colour_c[i] += k * (target[i] - z->colour_c[i]);
}

// Every entity of the cells in reach, except those flagged 0x1, 0x2 or
// 0x200, not closer than 1 to the centre and within the two radii, is put
// on the rim.
void push_to_rim(ScriptZone* z) {
  if (!entity_grid) return;
  const float reach = z->radius + so::kZonePushMargin;
  kind_grid_square(z->position, reach, [&](int32_t row, int32_t column) {
    const ObjectListNode& head = entity_grid[row * 32 + column].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (o->flags & (kObjectQueued | kObjectParticipant | kObjectNoSpawnEffect)) continue;
      const Vec4 d = v4_sub(o->position, z->position);
      const float d2 = v4_dot(d, d);
      // Nearly coincident centres give no usable direction and would make the factor below huge.
      // The zone itself, at distance 0, is passed over here too.
      if (d2 < 1.0f) continue;
      const float r = o->radius + z->radius;
      if (!(d2 <= r * r)) continue;
      // Keeps the direction from the centre and sets the distance to r: with radii 10 and 2 and an
      // entity 6 away, the offset is multiplied by 12 / 6 and ends 12 long.
      o->position = v4_add(z->position, v4_mul(d, r / std::sqrt(d2)));
    }
  });
}

}  // namespace

ScriptZone::ScriptZone(const Vec4* at) : Entity(at, so::kZoneType, so::kZoneDataName) {
  object_list_append(&script_zone_list(), &zone_link);
  radius = 1.0f;
  flags |= so::kZoneFlags;
  zone_state = zone_idle;
  scale_x = scale_y = scale_z = 1.0f;
  zone_timer = so::kZoneStartTime;
  const float c[4] = {so::kZoneFade, so::kZoneFade, 1.0f, 1.0f};
  colour_set(colour, c);
  if (!script_zone_outline_ready) build_outline();
  outline_point_count = 2 * so::kZoneSegments;
  outline_points = script_zone_outline;
  sound_trigger_at(so::kZoneCreateSound, &position);
  // Not counted active.
  entity_apply_kind_params(this);
}

ScriptZone* script_zone_init(void* storage, const Vec4* position) { return new (storage) ScriptZone(position); }

ScriptZone::~ScriptZone() { object_list_unlink(&zone_link); }

void ScriptZone::update() {
  WorldServices& services = world_services();
  const float dt = services.step_length();
  // A step may carry the radius past either limit; the next update puts it back on the limit. Each
  // state but shrinking grows, so a touch does not stop the growth.
  if (zone_state == zone_shrinking) {
    if (radius > 1.0f) radius -= dt * so::kZoneShrink * so::kZoneMaxRadius;
    else radius = 1.0f;
  } else if (radius < so::kZoneMaxRadius) {
    radius += dt * so::kZoneGrowth;
  } else {
    radius = so::kZoneMaxRadius;
  }
  scale_x = scale_y = scale_z = radius * so::kZoneScale;
  switch (zone_state) {
    case zone_idle:
      // The walk ends at the node with no owner. Only the first participant found touching is
      // credited, since the zone leaves idle at once.
      for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
        auto* p = static_cast<Participant*>(node->owner);
        if (p->flags & kObjectQueued) continue;
        const Vec4 d = v4_sub(position, p->position);
        const float r = radius + p->radius;
        if (!(v4_dot(d, d) < r * r)) continue;
        zone_state = zone_touched;
        if (int32_t* touches = services.play_record(p->player_index).zone_touches) *touches += 1;
        sound_trigger_at(so::kZoneTouchSound, &position);
        break;
      }
      break;
    case zone_touched:
      colour_fade(this);
      zone_timer -= dt;
      // The last stretch of the countdown is a state of its own: at 1.02 a step of 0.05 leaves
      // 0.97 and moves the zone on, and the same timer then runs down to 0.
      if (!(zone_timer > 1.0f)) zone_state = zone_expiring;
      break;
    case zone_expiring:
      colour_fade(this);
      zone_timer -= dt;
      if (!(zone_timer > 0.0f)) {
        // The old zone is still listed while the point is picked, so its own place is among those
        // to avoid. Without storage there is no successor, but the old zone shrinks all the same.
        if (void* storage = world_storage_take(sizeof(ScriptZone), std::nothrow)) {
          Vec4 p;
          spawn_point_pick(&p);
          script_zone_init(storage, &p);
        }
        sound_trigger_at(so::kZoneMoveSound, &position);
        zone_state = zone_shrinking;
      }
      break;
    default:
      colour_fade(this);
      if (!(radius > 1.0f)) services.entity_queue_removal(this);
      break;
  }
  push_to_rim(this);
}

void ScriptZone::submit_shapes() {
  if (!data_handle_resolve(kind_data)) return;
  Mat44 m;
  orientation_from_direction(&m, &position, &direction, &surface_index);
  // Rows 0 to 2 hold the axes. Row 3, the placement, stays unscaled, or the zone would shift as
  // its size changes.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] *= radius;
  if (const ModelRecord* shape = entity_kind_shape(this)) {
    const Vec4 c = v4_from(colour);
    line_part_submit(&m, shape, &c, 0);
  }
}

void ScriptZone::on_contact(const Vec4* n) {
  velocity = v4_sub(velocity, v4_mul(*n, so::kZoneReflect * v4_dot(velocity, *n)));
}

void ScriptZone::kill(const HitRecord*) { world_services().entity_queue_removal(this); }

void ScriptZone::update_heading() { draw_disabled = 0; }

// Participants enter the array first, so when it fills up it is the zones that are left out.
void spawn_point_pick(Vec4* result) {
  struct Exclusion {
    Vec4 centre;
    float limit;
  } entries[so::kSpawnExclusions];
  int n = 0;
  for (ObjectListNode* node = target_list().next; node->owner && n < so::kSpawnExclusions; node = node->next) {
    WorldObject* p = node->owner;
    if (p->flags & kObjectQueued) continue;
    entries[n++] = {v4_add(p->position, v4_mul(p->velocity, so::kSpawnLookAhead)), so::kSpawnClearOfParticipants};
  }
  for (ObjectListNode* node = script_zone_list().next; node->owner && n < so::kSpawnExclusions; node = node->next)
    entries[n++] = {node->owner->position, so::kSpawnClearOfZones};
  *result = Vec4{};
  ShapedKind* field = world_services().play_field_shape();
  if (!field) return;
  for (int tries = 0; tries < so::kSpawnTries; ++tries) {
    field->random_point(result);
    bool clear = true;
    for (int i = 0; i < n && clear; ++i) {
      const Vec4 d = v4_sub(*result, entries[i].centre);
      // The limits are squared distances: a limit of 100 rejects points less than 10 units away.
      if (entries[i].limit > v4_dot(d, d)) clear = false;
    }
    if (clear) return;
  }
}

}  // namespace vantor
