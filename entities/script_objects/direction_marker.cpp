/*
 * Places each marker 12 units from its anchor along the surface, facing its target, and keeps its
 * colours and pulse moving. The constructor links the marker into direction_markers and the
 * destructor takes it out, after clearing ring pointers to it; the functions at the end walk that
 * list to change anchors and targets, which are plain pointers the marker does not own. update
 * works out surface_up, direction and position, and compute_matrix builds the drawing matrix from
 * those stored values. While either end is null, update returns at once, so fades and pulses stand
 * still too.
 */
#include "entities/script_objects/direction_marker.h"

#include <new>

#include "entities/kinds/kind_common.h"
#include "entities/participants/participant_ring.h"
#include "entities/script_objects/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_helpers.h"
#include "entities/world_services.h"

namespace vantor {

namespace so = script_object_constants;

OwningObjectList& direction_markers() {
  static OwningObjectList list;
  return list;
}

void direction_markers_clear() { owning_list_clear(&direction_markers()); }

// The variant is unsigned, so a negative number converted to it becomes huge and also takes the
// fourth name.
const char* direction_marker_kind_name(uint32_t variant) { return so::kMarkerKindNames[variant < 3 ? variant : 3]; }

DirectionMarker::DirectionMarker(const Vec4* at, Entity* a, Entity* t, uint32_t variant)
    : Entity(at, so::kMarkerType, direction_marker_kind_name(variant)), anchor(a), target(t) {
  object_list_append(&direction_markers(), &marker_link);
  reserved_vector = Vec4{};
  surface_up = Vec4{};
  flags |= so::kMarkerFlags;
  entity_apply_kind_params(this);
  // Size and colours are set after entity_apply_kind_params so that these values win over whatever
  // it writes.
  scale_x = scale_y = scale_z = radius = so::kMarkerSize;
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  colour_set(colour, white);
  colour_set(colour_c, white);
  colour_set(colour_d, white);
  pulse = pulse_countdown = 0.0f;
}

DirectionMarker* direction_marker_init(void* storage, const Vec4* position, Entity* anchor, Entity* target,
                                       uint32_t variant) {
  return new (storage) DirectionMarker(position, anchor, target, variant);
}

DirectionMarker::~DirectionMarker() {
  // A participant ring keeps its marker: nothing points at one that is gone.
  const OwningObjectList& rings = ring_list();
  // The walk ends at the node whose owner is null, which is the list's own head; the other list
  // loops here stop the same way.
  for (ObjectListNode* node = rings.next; node->owner; node = node->next) {
    auto* ring = static_cast<ParticipantRingEntity*>(static_cast<Entity*>(node->owner));
    if (ring->companion == this) ring->companion = nullptr;
  }
  object_list_unlink(&marker_link);
}

const char* DirectionMarker::kind_name(uint32_t variant) const { return direction_marker_kind_name(variant); }

void direction_marker_set_colours(DirectionMarker* m, int32_t index) {
  float scheme[4][4];
  if (index >= 0 && world_services().colour_scheme(index, scheme)) {
    colour_set(m->colour, scheme[0]);
    colour_set(m->colour_c, scheme[1]);
    colour_set(m->colour_b, scheme[2]);
    colour_set(m->colour_d, scheme[3]);
  } else if (const auto* p = static_cast<const KindParamRecord*>(data_handle_resolve(m->kind_params))) {
    // Without its own block the marker keeps the colours it has.
    colour_set(m->colour_b, p->colour_b);
    colour_set(m->colour, p->colour_d);
    colour_set(m->colour_c, p->colour_c);
    colour_set(m->colour_d, p->colour_d);
  }
  m->colour_index = index;
}

// When a scheme or kind block is found, applying it again overwrites colour_c and colour_d, so a
// running flash loses its colour here while its countdown goes on.
void direction_marker_set_anchor(DirectionMarker* m, Entity* a) {
  m->anchor = a;
  direction_marker_set_colours(m, m->colour_index);
}

void DirectionMarker::update() {
  if (!target || !anchor) return;
  float span[3] = {target->position.x - anchor->position.x, target->position.y - anchor->position.y,
                   target->position.z - anchor->position.z};
  const Vec4 base = anchor->position;
  vec3_normalize(span);
  const Vec4 s{span[0], span[1], span[2], 0.0f};
  surface_up = kind_field_normal(this, &base);
  // Two cross products flatten the span onto the surface: side is up x span, and side x up is the
  // span without its part along the normal. With up (0,0,1) and a span of (3,0,4), s is
  // (0.6,0,0.8), side becomes (0,1,0) and dir (1,0,0), so the marker sits at the anchor plus
  // (12,0,0).
  float side[3] = {surface_up.y * s.z - surface_up.z * s.y, surface_up.z * s.x - surface_up.x * s.z,
                   surface_up.x * s.y - surface_up.y * s.x};
  vec3_normalize(side);
  float dir[3] = {side[1] * surface_up.z - side[2] * surface_up.y, side[2] * surface_up.x - side[0] * surface_up.z,
                  side[0] * surface_up.y - side[1] * surface_up.x};
  vec3_normalize(dir);
  const Vec4 d{dir[0], dir[1], dir[2], 0.0f};
  position = v4_add(base, v4_mul(d, so::kMarkerOffset));
  direction = d;
  // Each update closes a fixed share of the gap, whatever the step length: going from 0 toward 1,
  // colour_c reads 0.1 then 0.19, and colour_d 0.05 then 0.0975.
  for (int i = 0; i < 4; ++i) {
    colour_c[i] += so::kMarkerFadeC * (colour[i] - colour_c[i]);
    colour_d[i] += so::kMarkerFadeD * (colour[i] - colour_d[i]);
  }
  if (pulse_countdown != 0.0f) {
    const float dt = world_services().step_length();
    // From 0 the pulse needs half a second to reach 1; it then restarts at 0.5 and needs a quarter
    // second per run, so a flash peaks at about 0.5 and 0.75 seconds.
    pulse += dt * so::kMarkerPulseRate;
    pulse_countdown -= dt;
    if (!(pulse <= 1.0f)) pulse = 1.0f;
    if (pulse == 1.0f) pulse = so::kMarkerPulseRestart;
    // A countdown left negative would still read as a running pulse, both here and in
    // direction_marker_flash, which would then refuse new flashes.
    if (pulse_countdown < 0.0f) {
      pulse_countdown = 0.0f;
      pulse = 0.0f;
    }
  }
}

void direction_marker_flash(DirectionMarker* m, const Vec4* c) {
  if (m->pulse_countdown != 0.0f) return;
  v4_store(m->colour_d, *c);
  v4_store(m->colour_c, *c);
  m->pulse_countdown = 1.0f;
}

void direction_marker_set_fade_colours(DirectionMarker* m, const Vec4* c) {
  v4_store(m->colour_d, *c);
  v4_store(m->colour_c, *c);
}

Mat44* DirectionMarker::compute_matrix(Mat44* r) {
  mat44_identity(r);
  Vec4 row0 = direction;
  vec4_normalize(&row0);
  // This row points opposite to the side vector in update: direction (1,0,0) with up (0,0,1) gives
  // (0,-1,0). The rows carry no scale, and the position fills the fourth.
  Vec4 row1 = v4_cross(row0, surface_up);
  vec4_normalize(&row1);
  const Vec4 rows[4] = {row0, row1, surface_up, position};
  for (int i = 0; i < 4; ++i) {
    r->m[i][0] = rows[i].x;
    r->m[i][1] = rows[i].y;
    r->m[i][2] = rows[i].z;
    r->m[i][3] = rows[i].w;
  }
  return r;
}

void DirectionMarker::on_contact(const Vec4* n) {
  // The normal must have unit length for a true mirror: velocity (3,-4,0) on normal (0,1,0) has a
  // dot product of -4 and becomes (3,4,0).
  velocity = v4_sub(velocity, v4_mul(*n, so::kMarkerReflect * v4_dot(velocity, *n)));
}

void DirectionMarker::submit_shapes() {
  if (anchor && target) entity_submit_shapes(this);
}

void direction_markers_anchor_to(Entity* participant) {
  for (ObjectListNode* node = direction_markers().next; node->owner; node = node->next)
    direction_marker_set_anchor(static_cast<DirectionMarker*>(static_cast<Entity*>(node->owner)), participant);
}

void direction_markers_release_anchor(Entity* participant) {
  for (ObjectListNode* node = direction_markers().next; node->owner; node = node->next) {
    auto* m = static_cast<DirectionMarker*>(static_cast<Entity*>(node->owner));
    if (direction_marker_anchor(m) == participant) direction_marker_set_anchor(m, nullptr);
  }
}

void direction_markers_forget(Entity* entity) {
  for (ObjectListNode* node = direction_markers().next; node->owner; node = node->next) {
    auto* m = static_cast<DirectionMarker*>(static_cast<Entity*>(node->owner));
    // The pointers are cleared directly, so the colours stay as they are, unlike a release through
    // direction_marker_set_anchor. The marker stays listed and can be given new ends.
    if (m->anchor == entity) m->anchor = nullptr;
    if (m->target == entity) m->target = nullptr;
  }
}

}  // namespace vantor
