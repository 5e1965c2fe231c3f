/*
 * Turns fire calls and the neighbour search into shots. participant_fire_spread reads a bit
 * pattern, an origin, a base velocity and an aim, and launches a fan with optional rear and side
 * pairs; participant_fire_at_neighbours aims at objects found in the entity grid. Both go through
 * participant_shot_spawn, which links the owner, dresses the shot and counts it when the owner is
 * local. The round's rules come through a services pointer that is never null, because the absent
 * instance stands in when nothing is installed.
 */
#include "entities/participants/participant_fire.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "core/session/session_manager.h"
#include "core/bases/shaped_kind.h"
#include "core/shared/shared_object.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire_services.h"
#include "entities/participants/participant_fire_services_absent.h"
#include "entities/participants/participant_services.h"
#include "entities/style_block.h"
#include "entities/world_services.h"
#include "platform/maths/strip.h"
#include "platform/maths/vec4_ops.h"
#include "platform/maths/vector_math.h"
#include "render/scene/render_scene.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;
namespace ec = entity_constants;

namespace {

AbsentParticipantFireServices g_absent_fire_services;
ParticipantFireServices* g_fire_services = &g_absent_fire_services;

Vec4 negated(const Vec4& v) { return Vec4{-v.x, -v.y, -v.z, -v.w}; }

// Every fire turns its aim by the same few angles: their cosines and sines
// are asked of the library once, at run time as vec4_rotated asks them (a
// value folded while building could differ from the library's in the last
// place), and the turn is vec4_rotated's own.
struct Turn {
  float c, s;
};
Turn turn_of(float angle) {
  const volatile float asked = angle;
  const float a = asked;
  // A zero angle skips the library and hands back the zero itself as the sine, which keeps its
  // sign.
  if (a == 0.0f) return Turn{1.0f, a};
  return Turn{float(std::cos(double(a))), float(std::sin(double(a)))};
}
struct FireTurns {
  Turn spread[6];
  Turn side, side_second;
};
const FireTurns& fire_turns() {
  // Built on the first call and reused by every later fire.
  static const FireTurns turns = [] {
    FireTurns t{};
    for (int i = 0; i < 6; ++i) t.spread[i] = turn_of(pc::kSpreadAngles[i]);
    t.side = turn_of(pc::kSideAngle);
    t.side_second = turn_of(pc::kSideAngleSecond);
    return t;
  }();
  return turns;
}
Vec4 turned(const Vec4& v, const Vec4& axis, const Turn& turn) { return vec4_rotated_cos_sin(v, axis, turn.c, turn.s); }

Vec4 field_axis_at(Participant* p) {
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&axis, &p->position, &p->surface_index);
  return axis;
}

// The copy filter: a copy fires only for the machines its peer mask names.
bool copy_fires_here(const Participant* p) {
  const SessionManager* manager = session_manager_get();
  // Without a session manager the slot is -1, and then a nonzero mask is enough to fire.
  const int32_t n = manager ? manager->local_slot : -1;
  if (n == -1) return p->peer_mask != 0;
  const uint32_t shift = uint32_t(n) & 63u;
  // A mask of 5 lets slots 0 and 2 fire but not slot 1. Slots 32 to 63 have no bit, and the range
  // test also keeps the shift within the width of a 32-bit mask.
  return shift < 32 && (p->peer_mask >> shift & 1u) != 0;
}

// Record 0 counts the local participants' shots; the limited-shots mode
// sounds a cue every hundred remaining shots, then every ten.
void count_local_shot() {
  ParticipantFireServices& fire = participant_fire_services();
  if (!fire.shot_record_present()) return;
  const int32_t fired = fire.shot_gate_count();
  // The time is recorded only while the count is still 0, so it has to be set before the new count
  // is stored.
  if (fired == 0) fire.first_shot_time_set(participant_services().game_time());
  // Unsigned arithmetic makes an overflow wrap instead of being undefined.
  const int32_t count = int32_t(uint32_t(fired) + 1u);
  fire.shot_gate_count_set(count);
  if (fire.game_mode() != pc::kLimitedShotsMode) return;
  const int32_t remaining = int32_t(uint32_t(fire.shot_gate_limit()) - uint32_t(count));
  // With the spacings of 100 and 10, 300 left sounds the cue, 95 stays silent and 90 sounds it
  // again; 0 left sounds it too.
  const int32_t step = remaining < pc::kCueSpacingFar ? pc::kCueSpacingNear : pc::kCueSpacingFar;
  if (remaining % step == 0) sound_trigger(pc::kLimitedShotsSound);
}

}  // namespace

ParticipantFireServices& participant_fire_services() { return *g_fire_services; }
void participant_fire_services_set(ParticipantFireServices* services) {
  g_fire_services = services ? services : &g_absent_fire_services;
}

// Returns null when memory runs out, and then nothing is counted and no scene command is sent. The
// callers in this file drop the result, so they neither check it nor keep the shot.
LargeWorldObject* participant_shot_spawn(WorldObject* owner, const Vec4* position, const Vec4* base_velocity,
                                         const Vec4* launch, int32_t variant, int32_t colour_scheme, float speed) {
  auto* shot = new (std::nothrow)
      LargeWorldObject(position, base_velocity, launch, variant, colour_scheme, speed * pc::kShotSpeedFactor);
  if (!shot) return nullptr;
  shot->owner_link = owner;
  // This type test is what makes the cast to Participant valid; other owners skip the dressing and
  // the count.
  if (owner && owner->type_number == 1) {
    auto* p = static_cast<Participant*>(owner);
    if (participant_services().play_single_record_test()) {
      const float colour[4] = {p->colour[0], p->colour[1], p->colour[2], p->colour[3]};
      large_object_set_colour(shot, colour);
      // The player's style record of table A, and its appearance block.
      const StyleBlock* style = world_services().style_block();
      // When the record or its appearance is not found, the shot keeps the effect it was built
      // with but has already taken the participant's colour.
      if (const PlayerStyle* record = style_block_record(style, false, p->player_index)) {
        const DataHandle& handle = record->appearance;
        if (const auto* params = static_cast<const AttachmentParams*>(data_handle_resolve(handle)))
          large_object_set_effect(shot, *params);
      }
    }
    // Kept outside the single-record branch, so local shots count in every mode, while shots made
    // by copies of remote participants do not.
    if (object_is_local(&p->shared)) count_local_shot();
  }
  scene_command_at(pc::kShotSceneCommand, shot->position);
  return shot;
}

void Participant::participant_fire_spread(const WordAndThreeVectors& argument) {
  // Set before the copy filter, so that participant_draw shows the shot even on a machine where
  // this copy launches nothing.
  fired_flag = 1;
  const Vec4 axis = field_axis_at(this);
  if (!object_is_local(&shared) && !copy_fires_here(this)) return;
  const uint32_t pattern = argument.word;
  const Vec4& origin = argument.first;
  const Vec4& base = argument.second;
  const Vec4& aim = argument.third;
  const bool seven = (pattern & pc::kPatternSeven) != 0;
  struct FanShot {
    int angle;  // index into the spread angles; -1 the aim itself
    int32_t variant;
    float speed;
  };
  // The order matters: the plain fan takes only the first three entries, which are the aim itself
  // and one shot at each of the first two spread angles. The seven-shot pattern takes the whole
  // table.
  static constexpr FanShot kFan[7] = {{0, 0, pc::kSpeedOuter},  {-1, 3, pc::kSpeedCentre}, {1, 0, pc::kSpeedOuter},
                                      {2, 3, pc::kSpeedCentre}, {3, 3, pc::kSpeedCentre},  {4, 0, pc::kSpeedOuter},
                                      {5, 0, pc::kSpeedOuter}};
  const FireTurns& turns = fire_turns();
  const int shots = seven ? 7 : 3;
  for (int i = 0; i < shots; ++i) {
    const FanShot& s = kFan[i];
    const Vec4 launch = s.angle < 0 ? aim : turned(aim, axis, turns.spread[s.angle]);
    participant_shot_spawn(this, &origin, &base, &launch, s.variant, colour_number, s.speed);
  }
  // Only the fan adds to the load; rear and side shots add nothing more.
  fire_load += seven ? pc::kLoadStepSpread7 : pc::kLoadStepSpread3;
  const bool rear = (pattern & pc::kPatternRear) != 0;
  const bool side = (pattern & pc::kPatternSide) != 0;
  if (rear) {
    // The rear pair flips the base velocity as well as the aim, then reuses the first two spread
    // angles. With all three pattern bits set one call launches 7 + 2 + 2 = 11 shots.
    const Vec4 back = negated(base);
    const Vec4 reverse = negated(aim);
    const Vec4 first = turned(reverse, axis, turns.spread[0]);
    const Vec4 second = turned(reverse, axis, turns.spread[1]);
    participant_shot_spawn(this, &origin, &back, &first, 0, colour_number, pc::kSpeedOuter);
    participant_shot_spawn(this, &origin, &back, &second, 0, colour_number, pc::kSpeedOuter);
  }
  if (side) {
    const Vec4 first = turned(aim, axis, turns.side);
    const Vec4 second = turned(aim, axis, turns.side_second);
    participant_shot_spawn(this, &origin, &base, &first, 0, colour_number, pc::kSpeedOuter);
    participant_shot_spawn(this, &origin, &base, &second, 0, colour_number, pc::kSpeedOuter);
  }
  // One sound covers the whole volley: any pattern bit selects the fan sound, and only the plain
  // three-shot fan uses the participant's own.
  if (seven || rear || side)
    sound_trigger(pc::kFanSound);
  else
    participant_fire_sound(this);
}

void participant_fire_at_neighbours(Participant* p) {
  // The sound plays even if no target is found afterwards.
  sound_trigger_at(pc::kFanSound, &p->position);
  if (!entity_grid) return;
  const int32_t x0 = grid_truncate(p->position.x - pc::kNeighbourReach);
  const int32_t x1 = grid_truncate(p->position.x + pc::kNeighbourReach);
  const int32_t y0 = grid_truncate(p->position.y - pc::kNeighbourReach);
  const int32_t y1 = grid_truncate(p->position.y + pc::kNeighbourReach);
  // The mask wraps cell numbers around the grid, which requires kGridSide to be a power of two.
  constexpr int32_t kMask = ec::kGridSide - 1;
  const int32_t c0 = (x0 >> ec::kGridCellShift) & kMask, c1 = (x1 >> ec::kGridCellShift) & kMask;
  const int32_t r0 = (y0 >> ec::kGridCellShift) & kMask, r1 = (y1 >> ec::kGridCellShift) & kMask;
  int32_t fired = 0;
  // Both loops step with the mask and stop on equality, because a wrapped range can end below its
  // start: on a grid 8 cells wide, 6 to 1 visits 6, 7, 0, 1. Testing at the end also ensures that
  // a single-cell range is visited.
  for (int32_t row = r0;; row = (row + 1) & kMask) {
    for (int32_t column = c0;; column = (column + 1) & kMask) {
      const ObjectListNode& head = entity_grid[row * ec::kGridSide + column].head;
      for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
        WorldObject* o = node ? node->owner : nullptr;
        // A node without an owner ends the whole search, not just this cell.
        if (!o) return;
        if ((o->flags & (kObjectQueued | kObjectParticipant | 0x8000u)) || o == p) continue;
        Vec4 d = v4_sub(o->position, p->position);
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
        // An object almost on top of the participant keeps its raw offset, which avoids dividing
        // by a length near zero.
        if (length > pc::kNeighbourMinDistance) d = Vec4{d.x / length, d.y / length, d.z / length, d.w / length};
        participant_shot_spawn(p, &p->position, &p->velocity, &d, pc::kNeighbourVariant, pc::kNeighbourColourScheme,
                               pc::kSpeedCentre);
        // Targets are taken in cell and list order, so they need not be the nearest ones.
        if (++fired == pc::kNeighbourShots) return;
      }
      if (column == c1) break;
    }
    if (row == r1) break;
  }
}

}  // namespace vantor
