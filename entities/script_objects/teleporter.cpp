/*
 * Moves objects between linked pads from update(), which each pad runs for itself: it refreshes
 * its readiness, looks for a touching object and hands it to carry() when it may go. carry() also
 * writes to the partner, leaving the object there as its arrival, and that holds the partner's
 * cooldown up until the object is clear. Pads are found by serial through teleporter_list. The
 * partner and arrival pointers own nothing, so the destructor and teleporters_forget clear those
 * that point at something leaving.
 */
#include "entities/script_objects/teleporter.h"

#include "core/bases/model_record.h"
#include "entities/kinds/action_target.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/shape_outline.h"
#include "render/math/render_math.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace so = script_object_constants;

int32_t teleporter_serial_counter = so::kTeleporterSerialStart;

namespace {

void set_colour(float* c, float r, float g, float b) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = 1.0f;
}

// Bodies that just touch count as overlapping: radii 2 and 3 at distance 5 compare 25 with 25.
bool overlaps(const WorldObject* a, const WorldObject* b) {
  const float reach = a->radius + b->radius;
  return !(v4_distance_sq(a->position, b->position) > reach * reach);
}

void carry(Teleporter* from, WorldObject* t) {
  Teleporter* to = from->partner;
  Mat44 m1, m2, inverse, m;
  orientation_from_direction(&m1, &from->position, &from->direction, &from->surface_index);
  orientation_from_direction(&m2, &to->position, &to->direction, &to->surface_index);
  matrix_invert_rigid(&inverse, &m1);
  // Undoes the first pad's placement and then applies the partner's, so a motion keeps its angle
  // to the pad it goes through.
  matrix_multiply(&m, &inverse, &m2);
  // The object lands on the partner's centre; its offset on the first pad is dropped.
  t->position = to->position;
  vec4_transform_mat4(&t->direction, &t->direction, &m);
  vec4_transform_mat4(&t->velocity, &t->velocity, &m);
  // Objects without this flag are only moved and turned: no arrival is recorded, and no effect or
  // sound follows.
  if (!(t->flags & so::kFullCarry)) return;
  auto* p = dynamic_cast<Participant*>(t);
  if (p) {
    vec4_transform_mat4(&p->surface_direction, &p->surface_direction, &m);
    p->last_position = to->position;
    // Raises the protection to a minimum and leaves a longer one alone.
    if (p->protection_time < so::kArrivalProtection) p->protection_time = so::kArrivalProtection;
    if (p->special_object) special_object_replace(p->special_object, p);
  }
  to->arrival = t;
  slot_item_post(so::kArrivalRow, &to->position, 0, 0);
  sound_trigger(so::kArrivalSound);
}

}  // namespace

OwningObjectList& teleporter_list() {
  static OwningObjectList list;
  return list;
}

Teleporter::Teleporter(const Vec4* at) : Entity(at, so::kTeleporterType, so::kTeleporterDataName) {
  object_list_append(&teleporter_list(), &kind_node);
  // Counted up before use, so the first pad's serial is one above the counter's start value.
  // Deleting a pad does not free its serial.
  teleporter_serial_counter += 1;
  serial = teleporter_serial_counter;
  radius = 1.0f;
  flags |= so::kTeleporterFlags;
  scale_x = scale_y = scale_z = 1.0f;
  set_colour(colour, so::kColourC1, so::kColourC1, 1.0f);
  pulse_time = 1.0f;
  entity_apply_kind_params(this);
}

// Clears the links other pads hold to this one, which carry() would otherwise follow to a deleted
// pad.
Teleporter::~Teleporter() {
  object_list_unlink(&kind_node);
  const OwningObjectList& list = teleporter_list();
  for (ObjectListNode* n = list.next; n->owner; n = n->next) {
    auto* other = static_cast<Teleporter*>(static_cast<Entity*>(n->owner));
    if (other->partner == this) other->partner = nullptr;
  }
}

void Teleporter::update() {
  const uint8_t was_active = active;
  const float step = world_services().step_length();
  // Must come before the carry below, where active then implies a partner that exists and is
  // active. The zero need not last: a clear pad with its cooldown spent turns active again further
  // down.
  if (!partner || !partner->active) active = 0;
  cooldown -= step;
  if (arrival) {
    if (!overlaps(arrival, this)) {
      arrival = nullptr;
    } else {
      // Set again on each step the arrival still overlaps, so the delay counts from its last step
      // on the pad.
      cooldown = so::kRearmDelay;
    }
  }
  WorldObject* touching = nullptr;
  const OwningObjectList& targets = target_list();
  for (ObjectListNode* n = targets.next; n->owner; n = n->next) {
    WorldObject* t = n->owner;
    if ((t->flags & so::kCanTouch) && overlaps(t, this)) {
      touching = t;
      break;
    }
  }
  if (!touching) {
    if (!(cooldown > 0.0f)) active = 1;
  } else {
    // The first object found decides alone, and it disarms the pad even when it lacks the carry
    // flag.
    if (active && (touching->flags & so::kCanCarry)) carry(this, touching);
    active = 0;
  }
  if (active) {
    pulse_time += step;
    if (pulse_time >= so::kGlowPeriod) {
      slot_item_post(so::kGlowRow, &position, 0, 0);
      pulse_time = 0.0f;
    }
  }
  for (float* c : {colour_b, colour_c, colour_d}) {
    if (active) {
      set_colour(c, so::kColourC1, 1.0f, so::kColourC2);
    } else {
      set_colour(c, 1.0f, so::kColourC1, so::kColourC2);
    }
  }
  // Compared with the value at entry, so a pad cleared and set again within one step stays silent.
  if (active != was_active) sound_trigger(active ? so::kArmSound : so::kDisarmSound);
}

void Teleporter::prepare_draw(const Mat44*) {
  const auto* data = static_cast<const KindDataBlock*>(data_handle_resolve(kind_data));
  if (!data) return;
  const auto* shape = static_cast<const ModelRecord*>(data_handle_resolve(data->shape));
  if (!shape) return;
  Mat44 m;
  orientation_from_direction(&m, &position, &direction, &surface_index);
  // Scales the axes only; row 3 keeps the pad's position.
  for (int r = 0; r < 3; ++r)
    for (float& v : m.m[r]) v *= radius;
  const Vec4 c{colour[0], colour[1], colour[2], colour[3]};
  line_part_submit(&m, shape, &c, 0);
}

void Teleporter::submit_shapes() { prepare_draw(&local_matrix); }

Teleporter* teleporter_find_by_serial(int32_t serial) {
  const OwningObjectList& list = teleporter_list();
  for (ObjectListNode* n = list.next; n->owner; n = n->next) {
    auto* t = static_cast<Teleporter*>(static_cast<Entity*>(n->owner));
    if (t->serial == serial) return t;
  }
  return nullptr;
}

bool teleporter_link(int32_t a, int32_t b) {
  Teleporter* from = teleporter_find_by_serial(a);
  if (!from) return false;
  from->partner = teleporter_find_by_serial(b);
  return true;
}

void teleporter_list_clear() { owning_list_clear(&teleporter_list()); }

// Compares addresses and does not read the object. The cooldown is left as it is and runs down
// from there.
void teleporters_forget(const WorldObject* object) {
  const OwningObjectList& list = teleporter_list();
  for (ObjectListNode* n = list.next; n->owner; n = n->next) {
    auto* t = static_cast<Teleporter*>(static_cast<Entity*>(n->owner));
    if (t->arrival == object) t->arrival = nullptr;
  }
}

}  // namespace vantor
