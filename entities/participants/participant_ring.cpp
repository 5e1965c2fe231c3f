/*
 * Runs the ring entity that accompanies a participant, together with its direction marker. While a
 * pulse runs, update sizes the ring and, depending on a flag of the owner, marks the other
 * participants within range; without a pulse it releases those marks and the ring is drawn as a
 * meter instead. For owners with the flag set, update also points the marker at the nearest
 * opponent. The ring finds its owner through owner_link and copies its position and direction on
 * each update.
 */
#include "entities/participants/participant_ring.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/shared/object_flags.h"
#include "core/shared/shared_object.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;

OwningObjectList& ring_list() {
  // Created on first use, so it does not depend on the order in which static objects are
  // initialised.
  static OwningObjectList list;
  return list;
}

void ring_list_clear() { owning_list_clear(&ring_list()); }

namespace {

Participant* owner_of(const ParticipantRingEntity* ring) {
  WorldObject* o = ring->owner_link;
  // Null when the link is empty or leads to something other than a participant, so callers must be
  // ready for a ring without an owner.
  return o && o->type_number == 1 ? static_cast<Participant*>(o) : nullptr;
}

float distance4(const Vec4& a, const Vec4& b) { return v4_length(v4_sub(a, b)); }

// Visits the participants in the target list except the owner, stopping at the node that has no
// owner of its own. The next node is read after the visit, so visit must not unlink the node it is
// on.
template <typename Visit>
void for_each_other(const Participant* owner, Visit visit) {
  const OwningObjectList& list = target_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* t = static_cast<Participant*>(node->owner);
    if (t != owner) visit(t);
  }
}

// The mark bit of the owner's peer value: none for values with bit 5 set.
uint32_t mark_bit(int32_t v) { return (v & 32) ? 0u : 1u << (uint32_t(v) & 31u); }

// Each ring owner has its own bit in a target's ring_marks, so overlapping rings do not disturb
// each other. Owner value 3 uses mask 8; value 35 has bit 5 set and marks nothing.
void proximity_marks(ParticipantRingEntity* ring, Participant* owner) {
  const int32_t v = object_value_or_override(&owner->shared);
  const uint32_t bit = mark_bit(v);
  // The range follows the current scale, so the marked area grows and shrinks with the pulse. At
  // scale 0 no distance is below it, and the owner's bit is cleared from the targets.
  const float range = ring->scale_x * pc::kRingRangeFactor;
  for_each_other(owner, [&](Participant* t) {
    if (!object_flag_bit11(&t->shared) || v == -1) return;
    const bool inside = distance4(t->position, owner->position) < range;
    t->ring_marks = inside ? (t->ring_marks | bit) : (t->ring_marks & ~bit);
  });
}

}  // namespace

ParticipantRingEntity::ParticipantRingEntity(const Vec4* at, Participant* owner)
    : Entity(at, pc::kRingType, pc::kRingDataName) {
  object_list_append(&ring_list(), &list_link);
  flags |= pc::kRingFlags;
  scale_x = scale_y = scale_z = 1.0f;
  radius = pc::kRingEntityRadius;
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  colour_set(colour, black);
  owner_link = owner;
  sound_trigger_at(pc::kRingSound, &position);
  // The marker stays by the owner; the update gives it the nearest opponent
  // to point at.
  if (void* storage = world_storage_take(sizeof(DirectionMarker), std::nothrow))
    companion = direction_marker_init(storage, at, owner, nullptr, pc::kRingMarkerVariant);
  entity_apply_kind_params(this);
  pulse_state = 0;
  colour_set(colour_d, black);
  const float s = pc::kRingAngleStep, f = pc::kRingAngleFactor, r = pc::kRingOutlineRadius;
  // Points are stored as separate pairs, one per segment, so the first 2 * n points always make n
  // whole segments. The end of segment k uses the same expression as the start of segment k + 1,
  // which leaves no gap between them.
  for (int k = 0; k < 128; ++k) {
    const float a = s * float(k) * f, b = s * float(k + 1) * f;
    ring_points[2 * k][0] = r * std::cos(a);
    ring_points[2 * k][1] = r * std::sin(a);
    ring_points[2 * k + 1][0] = r * std::cos(b);
    ring_points[2 * k + 1][1] = r * std::sin(b);
  }
  outline_points = ring_points;
  outline_point_count = 256;
}

ParticipantRingEntity* participant_ring_init(void* storage, const Vec4* position, Participant* owner) {
  // The storage is the caller's and must be large enough and aligned for a ParticipantRingEntity.
  return new (storage) ParticipantRingEntity(position, owner);
}

ParticipantRingEntity::~ParticipantRingEntity() {
  if (companion) {
    // The marker is handed to the removal queue rather than deleted here.
    world_services().entity_queue_removal(companion);
    companion = nullptr;
  }
  // The owner's pointer is cleared only if it still names this ring, so a ring that has taken its
  // place stays attached.
  if (Participant* owner = owner_of(this); owner && owner->ring == this) owner->ring = nullptr;
  object_list_unlink(&list_link);
}

float ring_clock(const ParticipantRingEntity*) { return session_clock_seconds(session_manager_get()); }

// Can be called in the middle of a pulse: it restarts from the growing state with a new end time.
void ring_pulse_start(ParticipantRingEntity* ring, float duration) {
  ring->pulse_duration = duration;
  ring->pulse_state = 1;
  ring->pulse_end_time = ring_clock(ring) + duration;
}

uint8_t ring_pulse_running(const ParticipantRingEntity* ring) { return ring->pulse_state != 0 ? 1 : 0; }

void ring_clear_latch(ParticipantRingEntity*) {}

// Advances at most one state per call, in the order 1 growing, 2 holding, 3 shrinking, 0 idle.
// Even a pulse of no length therefore needs several updates to finish.
void ring_pulse_step(ParticipantRingEntity* ring) {
  const float left = ring->pulse_end_time - ring_clock(ring);
  // A pulse of no length is over at once (no division by its zero length).
  const float p = !(left > 0.0f) ? 1.0f : 1.0f - left / ring->pulse_duration;
  const float full = pc::kRingFullSize;
  const float grown = std::min(pc::kRingPulseGain * p * full, full);
  float size = 0.0f;
  switch (ring->pulse_state) {
    case 1:
      size = grown;
      if (!(p < pc::kRingGrowthThreshold)) ring->pulse_state = 2;
      break;
    case 2:
      if (!(p < pc::kRingHoldThreshold)) ring->pulse_state = 3;
      size = grown;
      break;
    case 3:
      size = (1.0f - p) * full;
      // The exact comparison works because p is set to exactly 1 once no time is left.
      if (p == 1.0f) {
        ring->pulse_state = 0;
        size = 0.0f;
      }
      break;
    default: break;
  }
  ring->scale_x = ring->scale_y = ring->scale_z = size;
}

void ring_release_marks(ParticipantRingEntity* ring) {
  Participant* owner = owner_of(ring);
  if (!owner) return;
  const int32_t v = object_value_or_override(&owner->shared);
  const uint32_t bit = mark_bit(v);
  for_each_other(owner, [&](Participant* t) {
    if (!object_flag_bit11(&t->shared)) return;
    const bool holds = v == -1 ? t->ring_marks != 0 : (t->ring_marks & bit) != 0;
    // Only this owner's bit is removed, so marks set by other rings survive. An owner value of -1
    // has no bit and clears nothing.
    if (holds && v != -1) t->ring_marks &= ~bit;
  });
  if (ring->companion && direction_marker_target(ring->companion))
    direction_marker_set_target(ring->companion, nullptr);
}

Participant* ring_nearest_opponent(ParticipantRingEntity* ring) {
  Participant* owner = owner_of(ring);
  if (!owner) return nullptr;
  ParticipantServices& services = participant_services();
  // The side to compare comes from play record -1, whereas the meter uses the owner's own side.
  const int32_t own_side = services.record_team(services.play_record(-1));
  Participant* best = nullptr;
  float d = pc::kRingCompanionRange;
  for_each_other(owner, [&](Participant* t) {
    if (!object_flag_bit11(&t->shared) || !companion_timer_running(t) || t->side == own_side) return;
    const float dist = distance4(t->position, owner->position);
    // The search starts at kRingCompanionRange, so anything at or beyond it is ignored; of two
    // equally distant opponents, the one earlier in the list wins.
    if (dist < d) {
      best = t;
      d = dist;
    }
  });
  return best;
}

void ParticipantRingEntity::update() {
  colour_set(colour_b, colour_c);
  Participant* owner = owner_of(this);
  if (pulse_state == 0) {
    ring_release_marks(this);
    radius = radius * world_services().step_length() * pc::kRingUnitRadiusFactor;
    colour[3] = 0.0f;
  } else {
    // The step comes before the marks because proximity_marks reads the scale it sets.
    ring_pulse_step(this);
    // The pulse wears its owner's colour, as the meter does; black would
    // not show on the field.
    if (owner) {
      colour_set(colour, owner->colour);
      colour[3] = 1.0f;
    }
    if (owner && !object_flag_bit11(&owner->shared)) {
      if (!companion_timer_running(owner)) ring_release_marks(this);
      else proximity_marks(this, owner);
    }
  }
  // Owners with the flag set get a marker target, those without it do the marking above; one ring
  // never does both in the same update.
  if (owner && object_flag_bit11(&owner->shared) && companion) {
    if (Participant* best = ring_nearest_opponent(this)) {
      direction_marker_set_target(companion, best);
      direction_marker_set_colours(companion, best->side);
      const Vec4 c{best->colour[0], best->colour[1], best->colour[2], best->colour[3]};
      direction_marker_set_fade_colours(companion, &c);
    } else {
      direction_marker_set_target(companion, nullptr);
      direction_marker_set_colours(companion, -1);
    }
  }
  if (owner) {
    position = owner->position;
    direction = owner->direction;
  }
}

void ParticipantRingEntity::submit_shapes() {
  if (draw_disabled) return;
  if (pulse_state != 0) {
    Entity::submit_shapes();
    return;
  }
  ring_draw_meter(this);
}

// Adds up the scores of the participants on other sides and measures how far they fall short of
// score_b. With a sum of 300, score_b 500 and divisor 400, the gap of 200 gives 0.5 of
// kRingSegmentFactor. Returns 0 when the owner, an opponent or the needed record values are
// absent, or when the sum has reached score_b.
int32_t ring_meter_segments(ParticipantRingEntity* ring) {
  Participant* owner = owner_of(ring);
  if (!owner || !object_flag_bit11(&owner->shared)) return 0;
  ParticipantServices& services = participant_services();
  int64_t sum = 0;
  Participant* last = nullptr;
  for_each_other(owner, [&](Participant* t) {
    if (t->side == owner->side) return;
    const RecordRefs r = services.record_refs(services.play_record(t->player_index));
    if (r.score) sum += *r.score;
    // The last opponent in the list, even one without a score, supplies the target and the divisor
    // for the whole sum.
    last = t;
  });
  if (!last) return 0;
  const RecordRefs t = services.record_refs(services.play_record(last->player_index));
  if (!t.score_b || sum >= *t.score_b) return 0;
  // Before the first counted event the divisor is 0: the meter is empty.
  const uint32_t divisor = t.record_divisor ? uint32_t(*t.record_divisor) : 0u;
  if (divisor == 0) return 0;
  const int32_t gap = int32_t(uint32_t(uint64_t(*t.score_b)) - uint32_t(uint64_t(sum)));
  float f = float(gap) / float(divisor);
  if (f <= 0.0f) f = pc::kRingMeterLow;
  else if (f >= 1.0f) f = pc::kRingMeterHigh;
  const float segments = f * pc::kRingSegmentFactor;
  // Converting a float too large for int32_t is undefined, so it is capped first; the clamp then
  // keeps the count within the 128 segments the constructor built.
  const int32_t n = segments >= 2147483648.0f ? INT32_MAX : int32_t(segments);
  return std::clamp(n, 0, 128);
}

void ring_draw_meter(ParticipantRingEntity* ring) {
  const int32_t n = ring_meter_segments(ring);
  if (n <= 0) return;
  // Not tested for null, because a positive segment count already implies an owner.
  Participant* owner = owner_of(ring);
  Mat44 m;
  Mat44 matrix = *ring->compute_matrix(&m);
  // A finished pulse leaves the ring's own scale at 0, so the meter passes a unit scale instead.
  const float scale[3] = {1.0f, 1.0f, 1.0f};
  const Vec4 c{owner->colour[0], owner->colour[1], owner->colour[2], owner->colour[3]};
  outline_pairs_submit(&matrix, scale, &c, ring->ring_points, 2 * n);
}

}  // namespace vantor
