/*
 * Runs the circles that grow, capture and replace themselves. Each update changes the radius,
 * advances a four-state cycle and then scans the entity grid, where untaken capturable entities
 * are linked to the circle and other entities are moved to its rim. The link is what the cycle
 * waits for: state 0 ends when a linked entity is found on kind3_list. Circles and capturables
 * join their lists on construction and leave them on destruction, and the choice of a free point
 * reads the circle list.
 */
#include "entities/capture/capture_circles.h"

#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/capture/constants.h"
#include "entities/entity/entity_draw.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace cc = capture_constants;

// One table of line ends shared by the circles as their outline. The first circle built fills it,
// and the flag keeps later ones from computing it again.
float kind28_ring[128][3] = {};
uint8_t kind28_ring_built = 0;

OwningObjectList& kind28_list() {
  static OwningObjectList list;
  return list;
}
OwningObjectList& kind3_list() {
  static OwningObjectList list;
  return list;
}
void kind28_list_clear() { owning_list_clear(&kind28_list()); }
void kind3_list_clear() { owning_list_clear(&kind3_list()); }

CapturableEntity::CapturableEntity(const Vec4* at, const char* data_name)
    : Entity(at, cc::kCapturableType, data_name) {
  object_list_append(&kind3_list(), &kind3_node);
}

CapturableEntity::~CapturableEntity() { object_list_unlink(&kind3_node); }

namespace {

// Moves each channel a fixed fraction of the remaining way to the target, so the change slows as
// it gets near. The fraction isn't scaled by the step length: the pace follows the number of
// updates.
void fade(float* c, float r, float g, float b) {
  const float target[4] = {r, g, b, 1.0f};
  for (int i = 0; i < 4; ++i) c[i] += cc::kSpotColourLevel * (target[i] - c[i]);
}

bool captured_listed(const Kind28* circle) {
  // The list is walked until a node without an owner, which is the head itself. Entities queued
  // for removal don't count as captures.
  for (ObjectListNode* n = kind3_list().next; n->owner; n = n->next) {
    const auto* o = static_cast<const CapturableEntity*>(static_cast<Entity*>(n->owner));
    if (!(o->flags & kObjectQueued) && o->spot_link == circle) return true;
  }
  return false;
}

// Puts the entity at the distance from the circle's centre along its line
// from the centre; one at the centre has no line and stays.
void place_at(const Kind28* c, Entity* e, float d2, float distance) {
  // d2 is the squared distance, so the root is taken only when there is a move to make. With d2 =
  // 4 and a wanted distance of 3, k is 1.5 and the offset from the centre grows from 2 to 3.
  if (!(d2 > 0.0f)) return;
  const float k = distance / std::sqrt(d2);
  e->position = v4_add(c->position, v4_mul(v4_sub(e->position, c->position), k));
}

void push_and_capture(Kind28* c) {
  if (!entity_grid) return;
  // Visits the grid cells around the circle, not the whole world. The reach added to the radius
  // takes in entities whose centres lie outside the circle.
  kind_grid_square(c->position, c->radius + cc::kSpotReach, [&](int32_t row, int32_t col) {
    const ObjectListNode& head = entity_grid[row * 32 + col].head;
    for (const ObjectListNode* n = head.next; n->owner; n = n->next) {
      auto* e = static_cast<Entity*>(static_cast<WorldObject*>(n->owner));
      if (e->flags & kObjectQueued) continue;
      const float d2 = v4_distance_sq(e->position, c->position);
      const float r = e->radius;
      // The type number is compared first, so the dynamic_cast is paid only for entities that
      // claim the capturable type.
      auto* capturable = e->type_number == cc::kCapturableType ? dynamic_cast<CapturableEntity*>(e) : nullptr;
      if (capturable) {
        if (capturable->spot_link == c) {
          const float inner = c->radius - r;
          if (inner * inner > d2) place_at(c, e, d2, inner);
        } else if (capturable->spot_link == nullptr) {
          const float outer = c->radius + r;
          // Capturing only sets the link. The first circle to reach an entity gets it, since a
          // link that is already set fails the null test.
          if (d2 < outer * outer) capturable->spot_link = c;
        }
        // Capturables never reach the push below, including those linked to another circle.
        continue;
      }
      const float outer = c->radius + r;
      // Entities less than 1 from the centre are left where they are. With a circle of radius 10
      // and an entity of radius 2 at distance 11, d2 is 121, within 144, so the entity is moved
      // out to 12.
      if (d2 >= 1.0f && d2 <= outer * outer) place_at(c, e, d2, outer);
    }
  });
}

}  // namespace

// The circle is on the list from here on, so a search for a free point made later keeps clear of
// it.
Kind28::Kind28(const Vec4* at) : Entity(at, cc::kCircleType, cc::kCircleDataName) {
  object_list_append(&kind28_list(), &list_node);
  radius = 1.0f;
  flags |= cc::kCircleFlags;
  spot_state = 0;
  scale_x = scale_y = scale_z = 1.0f;
  spot_timer = cc::kSpotHoldTime;
  const float c = cc::kSpotColourLevel;
  const float first[4] = {c, c, 1.0f, 1.0f};
  colour_set(colour, first);
  if (!kind28_ring_built) {
    // Stores 64 separate segments as pairs of points: segment i uses entries 2i and 2i + 1, and
    // its end repeats the start of segment i + 1. This fills the 128 points given as the outline
    // count below.
    for (int i = 0; i < 64; ++i) {
      const float a = float(i) * cc::kCircleRingStep * cc::kCircleAngleUnit;
      const float b = float(i + 1) * cc::kCircleRingStep * cc::kCircleAngleUnit;
      kind28_ring[2 * i][0] = std::cos(a);
      kind28_ring[2 * i][1] = std::sin(a);
      kind28_ring[2 * i + 1][0] = std::cos(b);
      kind28_ring[2 * i + 1][1] = std::sin(b);
    }
    kind28_ring_built = 1;
  }
  outline_point_count = 128;
  outline_points = kind28_ring;
  sound_trigger_at(cc::kCircleSetUpSound, &position);
  entity_apply_kind_params(this);
}

Kind28::~Kind28() { object_list_unlink(&list_node); }

Kind28* kind28_init(void* storage, const Vec4* position) { return new (storage) Kind28(position); }

Kind28* kind28_create() {
  void* storage = world_storage_take(sizeof(Kind28));
  Vec4 at;
  // The point is chosen before the circle is constructed, so the new circle isn't yet listed and
  // can't block its own place.
  kind28_pick_free_point(&at);
  return kind28_init(storage, &at);
}

// States: 0 waits for a capture, 1 turns green, 2 turns red, 3 shrinks and ends. The radius grows
// in the first three and may pass its limit by part of a step, which the next update corrects.
void Kind28::update() {
  const float step = world_services().step_length();
  if (spot_state == 3) {
    if (radius > 1.0f) radius -= step * cc::kSpotShrinkRate * cc::kSpotMaxRadius;
    else radius = 1.0f;
  } else {
    if (radius < cc::kSpotMaxRadius) radius += step * cc::kSpotGrowthRate;
    else radius = cc::kSpotMaxRadius;
  }
  scale_x = scale_y = scale_z = radius;
  const float c = cc::kSpotColourLevel;
  switch (spot_state) {
    case 0:
      // Captures are made at the end of an update, so this sees them one update later at the
      // earliest.
      if (captured_listed(this)) {
        spot_state = 1;
        sound_trigger_at(cc::kCircleCaptureSound, &position);
      }
      break;
    case 1:
      fade(colour, c, 1.0f, c);
      spot_timer -= step;
      // States 1 and 2 share one timer: state 2 begins when 1.0 is left and uses up the rest.
      if (spot_timer <= 1.0f) spot_state = 2;
      break;
    case 2:
      fade(colour, 1.0f, c, c);
      spot_timer -= step;
      // The successor is created while this circle is still listed, so its place is chosen with
      // this one in mind. Moving to state 3 in the same branch keeps it to one successor.
      if (spot_timer <= 0.0f) {
        (void)kind28_create();
        sound_trigger_at(cc::kCircleSuccessorSound, &position);
        spot_state = 3;
      }
      break;
    default:
      fade(colour, 1.0f, c, c);
      if (radius <= 1.0f) world_services().entity_queue_removal(this);
      break;
  }
  // Runs in each state, so a shrinking circle still pushes and captures.
  push_and_capture(this);
}

void Kind28::prepare_draw(const Mat44*) {
  if (!data_handle_resolve(kind_data)) return;
  Mat44 m;
  orientation_from_direction(&m, &position, &direction, &surface_index);
  // Only the three axis rows are scaled; scaling row 3 as well would move the circle away from its
  // position.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) m.m[row][col] *= radius;
  const Vec4 c = v4_from(colour);
  line_part_submit(&m, entity_kind_shape(this), &c, 0);
}

// Gathers points to avoid, then draws random points until one is clear of them all. Participants
// fill the table before the circles, so when it is full circles are the ones left out.
Vec4* kind28_pick_free_point(Vec4* out) {
  struct Clearance {
    Vec4 point;
    float sq;
  } table[cc::kClearanceEntries];
  int n = 0;
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    const WorldObject* p = node->owner;
    if (p->flags & kObjectQueued) continue;
    if (n == cc::kClearanceEntries) break;
    // The participant's position is projected ahead by its velocity, so a place it is about to
    // reach counts as taken.
    table[n++] = {v4_add(p->position, v4_mul(p->velocity, cc::kLookaheadTime)), cc::kTargetClearanceSq};
  }
  for (ObjectListNode* node = kind28_list().next; node->owner && n < cc::kClearanceEntries; node = node->next)
    table[n++] = {node->owner->position, cc::kSpotClearanceSq};
  *out = Vec4{};
  ShapedKind* field = world_services().play_field_shape();
  // Without a play field the result is the zero vector.
  if (!field) return out;
  for (int attempt = 0; attempt < cc::kPlacementTries; ++attempt) {
    Vec4 candidate;
    field->random_point(&candidate);
    *out = candidate;
    bool clear = true;
    // Squared distances are compared, which needs no root. A point at exactly the clearance
    // distance counts as clear.
    for (int i = 0; i < n && clear; ++i) clear = !(table[i].sq > v4_distance_sq(candidate, table[i].point));
    if (clear) break;
  }
  return out;
}

bool kind28_point_occupied(const Vec4* point, float margin) {
  for (ObjectListNode* node = kind28_list().next; node->owner; node = node->next) {
    const WorldObject* c = node->owner;
    // For a radius of 10 and a margin of 2, a point at distance 11 is occupied (144 > 121), while
    // one at exactly 12 is not.
    const float r = c->radius + margin;
    if (r * r > v4_distance_sq(*point, c->position)) return true;
  }
  return false;
}

}  // namespace vantor
