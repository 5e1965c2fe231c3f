/*
 * Runs the shots that fly through the world: builds them in several variants, steps them, tests
 * their movement against barriers and objects, and draws them. A shot sits in the owning list and,
 * once the grid is prepared, in one cell of large_object_grid, which the incoming-shot search
 * reads. projectile_update adjusts the velocity and notes last_position; after the move,
 * large_objects_step tests the line from last_position to position against the barriers first,
 * then the entity grid, then the scripted entities. A touch leads through the contact rule and
 * collide to a bounce, a burst or a queued removal. Shared shots also settle, get touched and
 * clear their neighbours through member calls, whose handlers stand here too.
 */
#include "entities/large_world_object.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/objects/hashes.h"
#include "core/shared/member_method_families.h"
#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"
#include "core/bases/shaped_kind.h"
#include "entities/entity/constants.h"
#include "entities/entity/grid_member_cells.h"
#include "entities/entity/grid_members.h"
#include "platform/maths/cpu_lanes.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/linked/linked_node.h"
#include "entities/shot_sweep_lanes.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/large_world_object_constants.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/style_block.h"
#include "entities/world/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_helpers.h"
#include "entities/world_services.h"
#include "platform/maths/strip.h"
#include "platform/maths/vec4_ops.h"
#include "platform/threads/timer.h"
#include "render/batches/post_params.h"
#include "render/batches/primitive_batches.h"
#include "render/instancing/instance_sets.h"
#include "core/bases/object_definition.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace sc = shot_constants;
namespace wc = world_constants;
namespace ec = entity_constants;

// Null until large_object_grid_prepare; filing a shot and searching for one both do nothing while
// it is.
EntityGridCell* large_object_grid = nullptr;
// Shared by all shots, so many bounces at once give one sound per gap. The start value lies far in
// the past, which lets the first bounce sound at once.
double bounce_sound_time = -1.0e9;
uint8_t bounce_sound_toggle = 0;

// The list is built on its first use, so code that runs during static initialisation can already
// append to it.
OwningObjectList& large_object_list() {
  static OwningObjectList list;
  return list;
}

OwningObjectList& kind43_list() {
  static OwningObjectList list;
  return list;
}

namespace {

void set_colour4(float* out, float r, float g, float b, float a) {
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = a;
}

// The cell index of one coordinate.
int32_t grid_index(float f) { return (grid_truncate(f) >> ec::kGridCellShift) & (ec::kGridSide - 1); }

// Rows r0..r1, columns c0..c1 inclusive, each wrapping modulo 32; rows
// outside, columns inside. The visitor answers true to stop.
template <typename Visit>
void cells_walk(int32_t c0, int32_t c1, int32_t r0, int32_t r1, Visit visit) {
  // The end tests come after the visit, so at least one cell is visited and a wrapped range works:
  // columns 30 to 1 visit 30, 31, 0, 1. The caller's box must span fewer than 32 cells a side,
  // because the masked ends cannot tell 5..37 from 5..5. Row 2, column 3 is cell 67.
  for (int32_t r = r0;; r = (r + 1) & (ec::kGridSide - 1)) {
    for (int32_t c = c0;; c = (c + 1) & (ec::kGridSide - 1)) {
      if (visit(r * ec::kGridSide + c)) return;
      if (c == c1) break;
    }
    if (r == r1) break;
  }
}

}  // namespace

// The inverted CRCs of the three message texts, worked out once on the first call. Their order is
// settle, touch, clear; large_object_share registers the handlers by the same indices.
const uint32_t* large_object_message_keys() {
  static const struct Keys {
    uint32_t k[3];
    Keys() {
      for (int i = 0; i < 3; ++i) k[i] = ~crc32_string(sc::kMessageKeyTexts[i]);
    }
  } keys;
  return keys.k;
}

namespace {

// Null when the target of a call is not a shot; the three handlers below then drop the call.
LargeWorldObject* shot_of(Destructible* self) { return dynamic_cast<LargeWorldObject*>(self); }

void settle_method(Destructible* self, const Vec4AndWord& a) {
  if (LargeWorldObject* shot = shot_of(self)) projectile_settle(shot, &a.vector, a.word);
}
void touch_method(Destructible* self, const TwoWords& a) {
  if (LargeWorldObject* shot = shot_of(self)) shot_touch_handler(shot, a.first, a.second);
}
void clear_method(Destructible* self, const WordIdListWord& a) {
  if (LargeWorldObject* shot = shot_of(self)) large_object_on_clear(shot, a.first, &a.list, a.last);
}

// Lifts each colour channel by a factor and an addend, so even a black channel takes on the
// addend, then passes two strengths of the result as the burst's colours. The alpha of the shot's
// own colour plays no part.
void burst(LargeWorldObject* shot) {
  float c[3];
  for (int i = 0; i < 3; ++i) c[i] = shot->colour[i] * sc::kBurstMul + sc::kBurstAdd;
  const Vec4 a{sc::kBurstScaleA * c[0], sc::kBurstScaleA * c[1], sc::kBurstScaleA * c[2], 1.0f};
  const Vec4 b{sc::kBurstScaleB * c[0], sc::kBurstScaleB * c[1], sc::kBurstScaleB * c[2], 1.0f};
  world_services().effect_burst_two_colour(&shot->position, sc::kBurstCount, &a, &b, sc::kBurstSize);
}

// Registration and calls both go through this cast, so they agree on the base pointer, which the
// language allows to differ from the shot's own address.
Destructible* as_target(LargeWorldObject* shot) { return static_cast<Destructible*>(shot); }

// The settle call when the shot is shared and controlled here (the transport
// runs it here too), else the settle itself.
void settle_here_or_send(LargeWorldObject* shot) {
  const uint32_t t = session_clock_ms(session_manager_get());
  // A shot that is shared but lacks the bit is settled on this machine alone, with no message
  // sent.
  if (shot->shared && object_flag_bit11(shot->shared)) {
    MemberCallMessage<Vec4WordFamily> call;
    member_call_message_make<Vec4WordFamily>(&call, shot->shared, as_target(shot),
                                             plain_method_reference<Vec4WordFamily>(&settle_method));
    member_call_send<Vec4WordFamily>(&call, Vec4AndWord{shot->position, t});
  } else {
    projectile_settle(shot, &shot->position, t);
  }
}

// Removal is deferred: the object stays in its lists until the queue is worked off, which is why
// the loops over shots test kObjectQueued.
void queue_removal(WorldObject* object) { world_services().entity_queue_removal(object); }

// The type number is compared first, so the costlier dynamic_cast runs for type 1 objects alone. A
// null object gives null.
const Participant* as_participant(const WorldObject* object) {
  return object && object->type_number == 1 ? dynamic_cast<const Participant*>(object) : nullptr;
}

}  // namespace

// --- Construction and destruction ---

static_assert(sc::kNamesM1[1][0] && sc::kNamesM2[1][0] && sc::kNamesM4[1][0] && sc::kNamesV0[1][0] &&
              sc::kNamesV1[1][0]);

// The order matters: the variant settles direction, mode and radius, the start offset needs the
// direction, the grid needs the final position, and the definition's names depend on the mode. The
// colour scheme is written last, after the kind's parameters.
LargeWorldObject::LargeWorldObject(const Vec4* start, const Vec4* base_velocity, const Vec4* launch,
                                   int32_t variant_number, int32_t colour_number, float launch_speed)
    : WorldObject(start, sc::kTypeNumber, sc::kClassDataName) {
  WorldServices& services = world_services();
  object_list_append(&large_object_list(), &object_link);
  // -1 stands for no cell, so the first projectile_grid_update cannot mistake the shot for one
  // already filed.
  cell_index = -1;
  variant = variant_number;
  speed = launch_speed;
  style_value_1 = 1.0f;
  style_value_2 = sc::kStyleU0;
  draw_options |= 0x1;
  flags |= kObjectFreeMotion | kObjectAfterMove;
  radius = services.game_mode_word() == 2 ? sc::kRadiusR2 : sc::kRadiusR0;
  scale_x = scale_y = scale_z = sc::kScaleS;
  // Only a hostile shot flies along its launch; the others along their motion.
  if (variant == 5) {
    // The launch is made a unit vector first, so its length has no say: launch (0, 2, 0) at speed
    // 3 gives velocity (0, 3, 0). The base velocity is not added.
    direction = *launch;
    vec4_normalize(&direction);
    flags |= sc::kShotHostile;
    velocity = v4_mul(direction, speed);
  } else {
    // Here the launch keeps its length and the base velocity is added: base (1, 0, 0), launch (0,
    // 2, 0) and speed 3 give (1, 6, 0). The heading must then be taken from the sum, since the
    // start offset below uses it.
    velocity = v4_add(*base_velocity, v4_mul(*launch, speed));
    face_velocity();
  }
  // Besides the colours, three variants choose a mode: 5 takes 1, 7 takes 4 and 8 takes 2. The
  // mode later picks the definition's names and the draw offset, so a new variant with its own
  // mode needs a look at both places.
  switch (variant) {
    case 2:
      style_value_1 = sc::kFactorP;
      set_colour4(colour, sc::kColourA, sc::kColourC, sc::kColourD, 1.0f);
      style_value_2 = sc::kStyleU2;
      break;
    case 3:
      style_value_1 = sc::kFactorQ;
      set_colour4(colour, 1.0f, sc::kColourB, sc::kColourA, 1.0f);
      break;
    case 4:
      style_value_1 = sc::kColourE;
      set_colour4(colour, 1.0f, sc::kColourE, sc::kColourA, 1.0f);
      break;
    case 5:
      set_colour4(colour, sc::kColourF, sc::kColourG, sc::kColourH, sc::kColourF);
      mode = 1;
      radius = 1.0f;
      scale_x = scale_y = scale_z = 1.0f;
      style_value_2 = sc::kStyleU5;
      break;
    case 7:
      set_colour4(colour, sc::kColourC, sc::kColourD, sc::kColourA, 1.0f);
      mode = 4;
      break;
    case 8:
      set_colour4(colour, sc::kColourI, 0.0f, 0.0f, 1.0f);
      mode = 2;
      break;
    default:
      set_colour4(colour, 1.0f, sc::kColourB, sc::kColourA, 1.0f);
      break;
  }
  if (variant != 5) position = v4_add(position, v4_mul(direction, sc::kRadiusR2));
  // Without this a sweep made before the first step would run from the unshifted start; now that
  // movement has length zero.
  last_position = position;
  projectile_grid_update(this);
  // The mode outranks the variant: the V1 names are reached when the mode is none of 1, 2 and 4.
  const char* const* names = sc::kNamesV0;
  if (mode == 1) names = sc::kNamesM1;
  else if (mode == 2) names = sc::kNamesM2;
  else if (mode == 4) names = sc::kNamesM4;
  else if (variant == 1) names = sc::kNamesV1;
  // The bind names the object and takes the name's hash: both tables' texts
  // are the same, and the second is never empty.
  object_bind_definition(this, names[1]);
  entity_apply_kind_params(this);
  // An empty table has no record to fall back on: the scheme is skipped.
  const StyleBlock* style = services.style_block();
  // Colour numbers count from 1; zero or less means no scheme. The style pointer is tested first
  // because the later terms read through it.
  if (style && colour_number >= 1 && participant_services().alternate_set_flag() && style->table_b.count > 0 &&
      style->table_b.data) {
    // A number past the table falls back to record 0: with 4 records, colour 4 reads index 3 and
    // colour 5 gives index 4, which becomes 0.
    uint32_t index = uint32_t(colour_number - 1);
    if (index >= style->table_b.count) index = 0;
    const PlayerStyle record = *style_block_record(style, true, int32_t(index));
    // Three channels are copied; the fourth keeps what the kind's parameters left there.
    for (int i = 0; i < 3; ++i) colour_d[i] = record.colour_a[i];
    if (attachment) {
      if (const auto* block = static_cast<const AttachmentParams*>(data_handle_resolve(record.appearance)))
        strip_add_style(attachment, *block, false);
    }
  }
}

// Takes the shot out of its cell and the owning list and frees the shared object, which the shot
// owns. Both links must be undone, or the neighbours in those lists would point into dead storage.
LargeWorldObject::~LargeWorldObject() {
  object_list_unlink(&cell_link);
  cell_index = -1;
  if (shared) {
    object_refresh_if_stale(shared);
    // Tested again after the refresh, so a pointer the refresh has cleared is not deleted.
    if (shared) shared_object_delete(shared, 1);
    shared = nullptr;
  }
  object_list_unlink(&object_link);
}

// Builds in the caller's storage, which must be large enough and aligned for a LargeWorldObject.
// The constructor puts the shot in the list, so the storage may not simply be dropped.
LargeWorldObject* large_world_object_init(void* storage, const Vec4* position, const Vec4* base_velocity,
                                          const Vec4* launch, int32_t variant, int32_t colour_number,
                                          float speed) {
  return new (storage) LargeWorldObject(position, base_velocity, launch, variant, colour_number, speed);
}

void large_world_object_delete(LargeWorldObject* object, uint32_t flags) { world_object_delete(object, flags); }

// Replaces all cells with new ones. Shots keep their cell_index and cell_link, and
// projectile_grid_update skips a shot whose index has not changed, so call this while no shot is
// filed.
void large_object_grid_prepare() {
  delete[] large_object_grid;
  large_object_grid = new EntityGridCell[ec::kGridCells];
}

// --- The operations of the class ---

void LargeWorldObject::submit_shapes() { large_world_object_draw(this); }
// The hook that large_world_object_draw calls before it goes through the parts; a plain shot has
// nothing to prepare.
void LargeWorldObject::prepare_draw(const Mat44*) {}
void LargeWorldObject::update() { projectile_update(this); }
// The cell follows from the position, so it is renewed after the move rather than in update.
void LargeWorldObject::update_after_move() { projectile_grid_update(this); }

// The heading is taken after the reflection so that it matches the new motion. projectile_update
// also calls this, with a zero vector, when a variant 9 countdown runs out.
void LargeWorldObject::on_contact(const Vec4* contact) {
  entity_reflect_motion(this, contact);
  face_velocity();
}

void LargeWorldObject::set_attachment(const AttachmentParams& params) { large_object_set_effect(this, params); }
void LargeWorldObject::trigger() { projectile_trigger(this); }
void LargeWorldObject::collide(WorldObject* other) { projectile_collide(this, other); }

int32_t large_object_is_stopped(const LargeWorldObject* object) { return object->stopped; }

// An unshared shot exists on this machine alone and so counts as controlled here.
int32_t large_object_controlled_here(const LargeWorldObject* object) {
  if (!object->shared) return 1;
  return object_is_local(object->shared) ? 1 : 0;
}

void large_object_set_effect(LargeWorldObject* object, const AttachmentParams& params) {
  if (object->variant == 1) return;
  object_set_attachment(object, params);
}

// Sets the three colours together because each has its own use: colour feeds the bursts, colour_c
// the drawn face and colour_d the drawn edge.
void large_object_set_colour(LargeWorldObject* object, const float colour[4]) {
  for (int i = 0; i < 4; ++i) {
    object->colour[i] = colour[i];
    object->colour_c[i] = colour[i];
    object->colour_d[i] = colour[i];
  }
}

// --- Per-step behaviour ---

void projectile_update(LargeWorldObject* p) {
  // Ageing, glow and fade run for every shot. After that the cases part: a stopped shot does its
  // proximity step alone, an expired or struck one is queued, and the rest turn their heading and
  // follow the rule of their variant. Variants other than 5, 7 and 9 keep their velocity.
  WorldServices& services = world_services();
  const float dt = services.step_length();
  p->age += dt;
  p->time_since_bounce += dt;
  // The glow depends on the time since the last bounce, so setting that time to zero restarts it.
  // From a product of 1 upward the high value holds; at zero or below, the low one.
  float u = p->time_since_bounce * sc::kGlowRate;
  if (u - 1.0f >= 0.0f) u = sc::kGlowHigh;
  else if (u <= 0.0f) u = sc::kGlowLow;
  p->glow = sc::kGlowBase + u * sc::kGlowSpan;
  if (p->fading) {
    const float a = p->fade_level - dt * sc::kFadeRate;
    p->fade_level = a;
    p->fade_level = a > 0.0f ? a - dt * sc::kFadeRate : 0.0f;
    // Written as not greater, so a level that is no number also ends the fade and hides the shot.
    if (!(p->fade_level > 0.0f)) {
      p->visible = 0;
      p->fading = 0;
    }
  }
  // A settled shot neither expires by age nor turns nor drifts under drag; what happens to it now
  // comes from the participants near it.
  if (p->stopped) {
    large_object_proximity_step(p);
    return;
  }
  if (p->variant != 9) {
    // Exactly 1.0 still lives: with steps of 0.25 the shot passes the test at ages 0.25 to 1.0 and
    // is queued at 1.25.
    if (p->age > 1.0f) {
      queue_removal(p);
      return;
    }
    // projectile_trigger sets this flag; a barrier bounce before the next update clears it, and
    // the shot flies on.
    if (p->struck) {
      burst(p);
      queue_removal(p);
      return;
    }
  }
  // The heading turns about the field's normal by the shot's turn.
  if (ShapedKind* field = services.play_field_shape()) {
    // Turns the heading alone; the velocity is left as it was. The old direction is copied first,
    // so the transform does not read the vector it is writing.
    Vec4 axis;
    field->surface_normal_at(&axis, &p->position, &p->surface_index);
    Mat44 r;
    rotation_from_axis_angle(&r, &axis, p->turn_angle);
    const Vec4 d = p->direction;
    vec4_transform_mat4(&p->direction, &d, &r);
  }
  // Must be noted before this step's move: the barrier test and the sweeps take the line from here
  // to the new position.
  p->last_position = p->position;
  if (p->variant == 5) {
    // A shot above kMaxSpeed is brought back to its launch speed, not to the limit: at length 12
    // with speed 6 the factor is 6 / 12, and the length becomes 6. The direction of motion stays.
    const float m = std::sqrt(v4_dot(p->velocity, p->velocity));
    if (double(m) > sc::kMaxSpeed) p->velocity = v4_mul(p->velocity, p->speed / m);
    return;
  }
  if (p->variant == 7) {
    if (!entity_grid) return;
    // The search box is centred on a point ahead along the motion, so it covers more of what the
    // shot is flying toward than of what it has passed.
    const float lx = p->position.x + sc::kHomingLookahead * p->velocity.x;
    const float ly = p->position.y + sc::kHomingLookahead * p->velocity.y;
    const float h = sc::kHomingHalfSize;
    WorldObject* target = nullptr;
    float best = 0.0f;
    cells_walk(grid_index(lx - h), grid_index(lx + h), grid_index(ly - h), grid_index(ly + h), [&](int32_t cell) {
      const ObjectListNode& head = entity_grid[cell].head;
      for (const ObjectListNode* n = head.next; n->owner; n = n->next) {
        WorldObject* o = n->owner;
        if ((o->flags & sc::kHomingMask) != sc::kHomingWant) continue;
        const Vec4 d = v4_sub(o->position, p->position);
        // With a unit heading this is the cosine of the angle over the distance: straight ahead at
        // distance 2 scores 0.5, at 4 scores 0.25, and 60 degrees off at distance 1 scores 0.5.
        // Targets behind score negative and cannot beat the starting 0; one at distance zero gives
        // no number and fails the compare.
        const float score = v4_dot(p->direction, d) / v4_dot(d, d);
        if (score > best) {
          best = score;
          target = o;
        }
      }
      // False keeps the walk going, since the best target may lie in the last cell.
      return false;
    });
    if (target) {
      Vec4 n;
      const Vec4 d = v4_sub(target->position, p->position);
      vec4_normalize_to(&n, &d);
      // The pull bends the motion and the normalising below sets its speed to kHomingSpeed, so
      // homing steers without gathering speed. Without a target the velocity is left alone.
      p->velocity = v4_add(p->velocity, v4_mul(n, sc::kHomingPull));
      Vec4 v;
      vec4_normalize_to(&v, &p->velocity);
      p->velocity = v4_mul(v, sc::kHomingSpeed);
      p->direction = p->velocity;
      vec4_normalize(&p->direction);
    }
    return;
  }
  if (p->variant == 9) {
    // Fires once: the step that takes the countdown to zero or below makes the call, and later
    // steps fail the outer test. While it runs, variant9_gated keeps the shot from touching
    // anything.
    if (p->countdown > 0.0f) {
      p->countdown -= dt;
      if (!(p->countdown > 0.0f)) {
        const Vec4 zero{};
        p->on_contact(&zero);
      }
    }
    if (p->age >= sc::kRestDelay) {
      // The step length stands in the exponent, so the drag does not depend on how time is cut up:
      // two steps of half the length multiply to the same factor as one whole step.
      const float f = float(std::pow(sc::kDragBase, double(dt * sc::kDragRate)));
      p->velocity = v4_mul(p->velocity, f);
      // Compares squared speeds, which saves a root. As the test is negated, a velocity that is no
      // number settles as well.
      if (!(v4_dot(p->velocity, p->velocity) > sc::kRestSpeedSq)) settle_here_or_send(p);
    }
  }
}

// The first trigger marks the shot as struck, and its next update bursts and removes it; a second
// trigger before then queues it at once without the burst. Variant 9 settles instead, and its
// struck flag does not lead to removal because the update skips that test for it.
void projectile_trigger(LargeWorldObject* p) {
  if (p->variant == 9) {
    settle_here_or_send(p);
    p->struck = 1;
    sound_trigger_at(sc::kTriggerSound, &p->position);
    return;
  }
  if (p->struck) {
    queue_removal(p);
    return;
  }
  p->struck = 1;
  sound_trigger_at(sc::kTriggerSound, &p->position);
}

// Turns a flying shot into a resting one: motion off, grey, a fresh fade, and another definition.
// It runs directly or as the handler of the settle message, which carries the position, so the
// machines that receive it rest the shot at the same place.
void projectile_settle(LargeWorldObject* p, const Vec4* at, uint32_t) {
  p->position = *at;
  p->velocity = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
  p->stopped = 1;
  set_colour4(p->colour, sc::kSettleGrey, sc::kSettleGrey, sc::kSettleGrey, 1.0f);
  // Puts the kind's own two colours back over a player's scheme. If the handle does not resolve,
  // the present ones stay.
  if (const auto* record = static_cast<const KindParamRecord*>(data_handle_resolve(p->kind_params))) {
    for (int i = 0; i < 4; ++i) {
      p->colour_c[i] = record->colour_c[i];
      p->colour_d[i] = record->colour_d[i];
    }
  }
  p->fade_level = 1.0f;
  p->fading = 1;
  // The flying definition's parts go before the new one is bound, so none of them is left over to
  // be drawn with it.
  p->primary_parts.clear();
  p->secondary_parts.clear();
  p->definition_name = sc::kSettleDataName;
  p->definition_name_hash = string_hash31(sc::kSettleDataName);
  // Kept across the bind, which sets the name's hash itself. Afterwards the shot carries the
  // definition's name together with the hash of the data name.
  const uint32_t hash = p->definition_name_hash;
  object_bind_definition(p, sc::kSettleDefinitionName);
  p->definition_name = sc::kSettleDefinitionName;
  p->definition_name_hash = hash;
}

// Moves the shot to the cell of its present position. A shot that stays in its cell costs one
// compare; otherwise it must leave the old list before its link is appended to the new one, as the
// one link can sit in one list at a time.
void projectile_grid_update(LargeWorldObject* p) {
  if (!large_object_grid) return;
  const int32_t cell = entity_grid_cell_of(&p->position);
  if (cell == p->cell_index) return;
  object_list_unlink(&p->cell_link);
  p->cell_index = -1;
  object_list_append(&large_object_grid[cell].head, &p->cell_link);
  p->cell_index = cell;
}

void projectile_list_clear() { owning_list_clear(&large_object_list()); }
void kind43_list_clear() { owning_list_clear(&kind43_list()); }

// --- Collision response ---

void projectile_collide(LargeWorldObject* p, WorldObject* other) {
  // Decides from the other object's type what becomes of the shot, then acts in a fixed order:
  // burst, bounce, and last settle or remove. The caller has already moved the shot to the point
  // of contact.
  const Participant* owner = as_participant(p->owner_link);
  if (owner && object_flag_bit11(&owner->shared)) world_services().projectile_hit_count_add();
  const int32_t t = other->type_number;
  // The defaults suit a plain obstacle: the shot goes, with no bounce, and bursts if it was struck
  // or touched. Clearing burst_gate makes it burst regardless.
  bool remove = true, burst_gate = true, bounce = false, silent = true;
  if (t == 59) {
    const auto* e = dynamic_cast<const ScriptedEntity*>(other);
    // A deflecting target sends the shot back and keeps it alive; one whose level is zero removes
    // it. Both burst, and silent stays set, so this bounce has no sound.
    const bool deflects = e && e->deflect_level() > 0.0f;
    remove = !deflects;
    burst_gate = false;
    bounce = deflects;
  } else if (t > 31) {
  } else if (t == 31) {
    // A type 31 object already queued for removal no longer bounces shots; the defaults then
    // remove the shot.
    if (!(other->flags & kObjectQueued)) {
      remove = false;
      bounce = true;
      silent = false;
    }
  } else if (t == 1) {
    remove = false;
    const Participant* hit = as_participant(other);
    if (p->variant == 9) {
      // Variant 9 reports the touch instead of ending here. The callee accepts a null participant.
      large_object_send_touch(p, const_cast<Participant*>(hit));
    } else if (owner && hit && object_flag_bit11(&hit->shared) && hit->player_index != owner->player_index) {
      // A shot passes through participants in general; it ends on one that has the bit and whose
      // player index differs from its owner's.
      remove = true;
    }
  } else if (t == 17) {
    remove = false;
  }
  // The mark stays on the shot, so its later collisions burst too, until a barrier bounce clears
  // it.
  if (const auto* e = dynamic_cast<const Entity*>(other); e && e->entity_type == 67) p->touched = 1;
  if (!burst_gate || p->struck || p->touched) burst(p);
  if (bounce) {
    const Vec4 d = v4_sub(p->position, other->position);
    // With the two centres almost on one point there is no direction to push in, so the bounce is
    // left out.
    if (v4_dot(d, d) > sc::kContactEpsilonSq) {
      Vec4 n;
      vec4_normalize_to(&n, &d);
      // Sets the shot just outside the other object along the line of centres: radii 1 and 2 leave
      // the centres 3 plus the margin apart, so the next test does not start inside.
      p->position = v4_add(other->position, v4_mul(n, sc::kPushMargin + p->radius + other->radius));
      const float s = v4_dot(n, p->velocity);
      // A shot already moving away is pushed out but not reflected; reflecting it would turn it
      // back into the object.
      if (s < 0.0f) {
        p->time_since_bounce = 0.0f;
        p->velocity = v4_sub(p->velocity, v4_mul(n, sc::kReflectFactor * s));
        p->direction = p->velocity;
        vec4_normalize(&p->direction);
        const double now = clock_seconds_since_start();
        // The gap is measured from the last bounce that sounded, since the time is stored along
        // with the sound. The toggle swaps the two sounds at the same moment.
        if (now - bounce_sound_time >= sc::kBounceSoundGap && !silent) {
          sound_trigger_at(bounce_sound_toggle == 0 ? sc::kBounceSoundFirst : sc::kBounceSoundSecond, &p->position);
          bounce_sound_time = now;
          bounce_sound_toggle = bounce_sound_toggle == 0 ? 1 : 0;
        }
      }
    }
  }
  // Variant 9 is not queued by a collision. A shared one controlled here comes to rest; another
  // keeps the motion it has after the bounce.
  if (p->variant == 9) {
    if (p->shared && object_flag_bit11(p->shared)) settle_here_or_send(p);
    return;
  }
  if (remove) queue_removal(p);
}

// --- Contact sweeps ---

#if defined(__SSE2__)
bool shot_sweep_lanes_eight = cpu_has_avx2();
#else
// The eight-lane test needs AVX2 and is built together with the SSE2 code alone, so without that
// code the flag stays false.
bool shot_sweep_lanes_eight = false;
#endif

namespace {

// A shot's path over one step as a line. Testing the path rather than the end point keeps a fast
// shot from skipping over a small object between two steps.
struct Sweep {
  Vec4 start;
  Vec4 unit;  // the movement's direction (zero when it did not move)
  float length;

  explicit Sweep(const LargeWorldObject* p) : start(p->last_position) {
    unit = v4_sub(p->position, p->last_position);
    length = vec4_normalize(&unit);
  }
  // The movement's point nearest q.
  Vec4 nearest(const Vec4& q) const {
    // Clamps the projection to the path: on a length of 4, an object 6 along gives the end at 4,
    // one 3 along gives 3, and one behind the start gives the lower bound. The far end is tested
    // first, so a shot that did not move has 0 >= 0 and stays at its start.
    const float proj = v4_dot(v4_sub(q, start), unit);
    float s;
    if (proj >= length) s = length;
    else if (proj > 0.0f) s = proj;
    else s = sc::kSweepLowerBound;
    return v4_add(start, v4_mul(unit, s));
  }
};

bool touches(const Vec4& c, const Vec4& q, float r) {
  const Vec4 d = v4_sub(c, q);
  // Strict, so bodies that just meet do not touch: a reach of 3 passes at a squared distance of
  // 8.9 and fails at 9. Values that are no number fail too.
  return r * r > v4_dot(d, d);
}

#if defined(__SSE2__)
// A shot's movement in every lane, spread once for all its tests.
struct SweepLanes {
  __m128 sx, sy, sz, sw, ux, uy, uz, uw, length, lower, own;
  SweepLanes(const Sweep& s, float own_radius)
      : sx(_mm_set1_ps(s.start.x)), sy(_mm_set1_ps(s.start.y)), sz(_mm_set1_ps(s.start.z)),
        sw(_mm_set1_ps(s.start.w)), ux(_mm_set1_ps(s.unit.x)), uy(_mm_set1_ps(s.unit.y)),
        uz(_mm_set1_ps(s.unit.z)), uw(_mm_set1_ps(s.unit.w)), length(_mm_set1_ps(s.length)),
        lower(_mm_set1_ps(sc::kSweepLowerBound)), own(_mm_set1_ps(own_radius)) {}
};

// Bit i: the movement's nearest point to object i lies within the two radii
// (nearest() and touches() lane by lane, their operations in their order).
// All four are objects (a spare lane repeats one); the caller masks off the
// spare lanes. Written out in full; only the movement's lanes come from the
// shot's spread.
[[gnu::always_inline]] inline uint32_t touch_lanes(const SweepLanes& s, const WorldObject* a, const WorldObject* b,
                                                   const WorldObject* c, const WorldObject* d) {
  // Each load takes an object's x, y, z and w, which must lie side by side. Until the transpose
  // the four names hold objects a to d; after it they hold the four x, the four y and so on.
  __m128 qx = _mm_loadu_ps(&a->position.x), qy = _mm_loadu_ps(&b->position.x), qz = _mm_loadu_ps(&c->position.x),
         qw = _mm_loadu_ps(&d->position.x);
  _MM_TRANSPOSE4_PS(qx, qy, qz, qw);
  const __m128 r = _mm_setr_ps(a->radius, b->radius, c->radius, d->radius);
  const __m128 sx = s.sx, sy = s.sy, sz = s.sz, sw = s.sw;
  const __m128 ux = s.ux, uy = s.uy, uz = s.uz, uw = s.uw;
  // Float sums depend on their order. Regrouping these terms could round a borderline touch
  // differently from the scalar test that follows in the grid sweep, and an object dropped here is
  // not looked at again.
  const __m128 proj = _mm_add_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(qx, sx), ux), _mm_mul_ps(_mm_sub_ps(qy, sy), uy)),
                 _mm_mul_ps(_mm_sub_ps(qz, sz), uz)),
      _mm_mul_ps(_mm_sub_ps(qw, sw), uw));
  const __m128 length = s.length;
  const __m128 inside = _mm_cmpgt_ps(proj, _mm_setzero_ps());
  const __m128 past = _mm_cmpge_ps(proj, length);
  // The branches of nearest() as masks. The far end is blended in last so that it wins, as it does
  // there by being tested first.
  __m128 t = _mm_or_ps(_mm_and_ps(inside, proj), _mm_andnot_ps(inside, s.lower));
  t = _mm_or_ps(_mm_and_ps(past, length), _mm_andnot_ps(past, t));
  const __m128 dx = _mm_sub_ps(_mm_add_ps(sx, _mm_mul_ps(ux, t)), qx);
  const __m128 dy = _mm_sub_ps(_mm_add_ps(sy, _mm_mul_ps(uy, t)), qy);
  const __m128 dz = _mm_sub_ps(_mm_add_ps(sz, _mm_mul_ps(uz, t)), qz);
  const __m128 dw = _mm_sub_ps(_mm_add_ps(sw, _mm_mul_ps(uw, t)), qw);
  const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz)),
                               _mm_mul_ps(dw, dw));
  const __m128 reach = _mm_add_ps(r, s.own);
  return uint32_t(_mm_movemask_ps(_mm_cmpgt_ps(_mm_mul_ps(reach, reach), d2)));
}

// The movement spread over eight lanes, for touch_lanes8.
struct SweepLanes8 {
  // The alignment is required by the aligned loads in touch_lanes8. Plain float arrays also let
  // this be filled by code that is not built for AVX2.
  alignas(32) float sx[8], sy[8], sz[8], sw[8], ux[8], uy[8], uz[8], uw[8], length[8], lower[8], own[8];
  // Leaves the lanes unset; it serves the four-lane case, which does not read them.
  SweepLanes8() = default;
  SweepLanes8(const Sweep& s, float own_radius) {
    for (int i = 0; i < 8; ++i) {
      sx[i] = s.start.x, sy[i] = s.start.y, sz[i] = s.start.z, sw[i] = s.start.w;
      ux[i] = s.unit.x, uy[i] = s.unit.y, uz[i] = s.unit.z, uw[i] = s.unit.w;
      length[i] = s.length, lower[i] = sc::kSweepLowerBound, own[i] = own_radius;
    }
  }
};

// touch_lanes over eight objects, every lane with its operations in their
// order (the compares as SSE's, false on NaN).
[[gnu::target("avx2"), gnu::noinline]] uint32_t touch_lanes8(const SweepLanes8& s, const WorldObject* const o[8]) {
  // Object i goes in the low half and i + 4 in the high one. The unpacks work within each half, so
  // the transposed lanes come out in the order 0 to 7, the same as the radii and the result bits.
  const auto pair = [o](int i) __attribute__((always_inline, target("avx2"))) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(&o[i]->position.x)),
                                _mm_loadu_ps(&o[i + 4]->position.x), 1);
  };
  const __m256 a = pair(0), b = pair(1), c = pair(2), d = pair(3);
  const __m256 ab0 = _mm256_unpacklo_ps(a, b), ab1 = _mm256_unpackhi_ps(a, b);
  const __m256 cd0 = _mm256_unpacklo_ps(c, d), cd1 = _mm256_unpackhi_ps(c, d);
  const __m256 qx = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(ab0), _mm256_castps_pd(cd0)));
  const __m256 qy = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(ab0), _mm256_castps_pd(cd0)));
  const __m256 qz = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(ab1), _mm256_castps_pd(cd1)));
  const __m256 qw = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(ab1), _mm256_castps_pd(cd1)));
  const __m256 r = _mm256_setr_ps(o[0]->radius, o[1]->radius, o[2]->radius, o[3]->radius, o[4]->radius,
                                  o[5]->radius, o[6]->radius, o[7]->radius);
  const __m256 sx = _mm256_load_ps(s.sx), sy = _mm256_load_ps(s.sy), sz = _mm256_load_ps(s.sz),
               sw = _mm256_load_ps(s.sw);
  const __m256 ux = _mm256_load_ps(s.ux), uy = _mm256_load_ps(s.uy), uz = _mm256_load_ps(s.uz),
               uw = _mm256_load_ps(s.uw);
  const __m256 proj = _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(qx, sx), ux), _mm256_mul_ps(_mm256_sub_ps(qy, sy), uy)),
                    _mm256_mul_ps(_mm256_sub_ps(qz, sz), uz)),
      _mm256_mul_ps(_mm256_sub_ps(qw, sw), uw));
  const __m256 length = _mm256_load_ps(s.length);
  const __m256 inside = _mm256_cmp_ps(proj, _mm256_setzero_ps(), _CMP_GT_OS);
  const __m256 past = _mm256_cmp_ps(proj, length, _CMP_GE_OS);
  __m256 t = _mm256_or_ps(_mm256_and_ps(inside, proj), _mm256_andnot_ps(inside, _mm256_load_ps(s.lower)));
  t = _mm256_or_ps(_mm256_and_ps(past, length), _mm256_andnot_ps(past, t));
  const __m256 dx = _mm256_sub_ps(_mm256_add_ps(sx, _mm256_mul_ps(ux, t)), qx);
  const __m256 dy = _mm256_sub_ps(_mm256_add_ps(sy, _mm256_mul_ps(uy, t)), qy);
  const __m256 dz = _mm256_sub_ps(_mm256_add_ps(sz, _mm256_mul_ps(uz, t)), qz);
  const __m256 dw = _mm256_sub_ps(_mm256_add_ps(sw, _mm256_mul_ps(uw, t)), qw);
  const __m256 d2 = _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz)),
      _mm256_mul_ps(dw, dw));
  const __m256 reach = _mm256_add_ps(r, _mm256_load_ps(s.own));
  const uint32_t bits = uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(_mm256_mul_ps(reach, reach), d2, _CMP_GT_OS)));
  return bits;
}
#else
// Holds a reference, so the Sweep must outlive it; in the grid sweep both are locals and the Sweep
// is declared first.
struct SweepLanes {
  const Sweep& s;
  float own;
  SweepLanes(const Sweep& sweep, float own_radius) : s(sweep), own(own_radius) {}
};

inline uint32_t touch_lanes(const SweepLanes& lanes, const WorldObject* a, const WorldObject* b, const WorldObject* c,
                            const WorldObject* d) {
  const Sweep& s = lanes.s;
  const float own = lanes.own;
  const WorldObject* const o[4] = {a, b, c, d};
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    if (touches(s.nearest(o[i]->position), o[i]->position, o[i]->radius + own)) bits |= 1u << i;
  return bits;
}
#endif

// A resting or counting-down shot, or a shared one controlled elsewhere,
// touches nothing.
bool variant9_gated(const LargeWorldObject* p) {
  if (p->variant != 9) return false;
  return p->stopped || p->countdown > 0.0f || (p->shared && !object_flag_bit11(p->shared));
}

}  // namespace

// Flattened: with the cells' walk and its visitor inlined, the held count
// stays in a register rather than in the visitor's closure.
[[gnu::flatten]] void projectile_sweep_entity_grid(LargeWorldObject* p) {
  if (!entity_grid) return;
  const Sweep sweep(p);
  const SweepLanes lanes(sweep, p->radius);
  // The box is centred on the middle of the path and reaches half its length plus the shot's
  // radius each way: a path from x = 0 to 4 with radius 1 spans -1 to 5. The margin on top leaves
  // room for the other object's radius, which is not known before the walk.
  const Vec4 centre = v4_add(p->last_position, v4_mul(v4_sub(p->position, p->last_position), sc::kMidpoint));
  const float e = sc::kSearchMargin + sweep.length * sc::kMidpoint + p->radius;
  const uint32_t wanted = (p->flags & sc::kShotHostile) ? sc::kContactClassHostile : sc::kContactClass;
  // The owner and the rules the flags must meet are the shot's own: the walk
  // ends at the first touch, before anything could change them. The owner,
  // met at most once, waits with the others and is passed over among those
  // that pass the test, rather than looked for in every member.
  const WorldObject* const own_owner = p->owner_link;
  // Variant 9 asks for no contact class and so meets all of them.
  const uint32_t need = p->variant != 9 ? wanted : 0;
  // One masked compare does both jobs: the wanted bits must be set and the barred ones clear. With
  // need 4 and a barred bit 1, look is 5: flags 4 pass, while 5 and 0 fail.
  const uint32_t look = kObjectQueued | kSpawning | sc::kSkippedByGrid | need;
  // The members the flags let through wait in order, four or eight to a
  // test of the movement, across the cells; the first that passes is the
  // touch. Nothing before a touch has an effect, so testing them later finds
  // the same one. Lanes past the count are masked off (the last test fills
  // them with its first). True when the walk ends.
#if defined(__SSE2__)
  const bool eight = shot_sweep_lanes_eight;
  const SweepLanes8 lanes8 = eight ? SweepLanes8(sweep, p->radius) : SweepLanes8();
#else
  const bool eight = false;
#endif
  const std::size_t width = eight ? 8 : 4;
  WorldObject* held[8] = {};
  std::size_t count = 0;
  const uint64_t* const gone = entity_grid_gone_cells();
  const auto test_held = [&]() __attribute__((always_inline)) -> bool {
    // One bit per held object: three held give binary 111. At least one must be held, because the
    // spare lanes are filled from held[0]; both callers see to that.
    uint32_t passing = (1u << count) - 1;
    for (std::size_t l = count; l < width; ++l) held[l] = held[0];
    // Reset before the test, so the next batch starts empty, and after a touch the check at the
    // end finds nothing left to test.
    count = 0;
#if defined(__SSE2__)
    passing &= eight ? touch_lanes8(lanes8, held) : touch_lanes(lanes, held[0], held[1], held[2], held[3]);
#else
    passing &= touch_lanes(lanes, held[0], held[1], held[2], held[3]);
#endif
    // Takes the lowest bit first, which is the order in which the members were met: binary 0110
    // gives slot 1, then slot 2.
    for (; passing; passing &= passing - 1) {
      WorldObject* o = held[__builtin_ctz(passing)];
      if (o == own_owner) continue;
      // The contact point is needed from here on, and the scalar test then has the last word over
      // the lanes.
      const Vec4 c = sweep.nearest(o->position);
      if (!touches(c, o->position, o->radius + p->radius)) continue;
      // A gated shot ends the walk at its first touch, with its position unchanged and no hit
      // given.
      if (variant9_gated(p)) return true;
      // Moved before the hit and the collision, so both see the shot where it made contact and not
      // at the end of its step.
      p->position = c;
      // A variant 9 shot deals no hit to a participant; projectile_collide sends it the touch
      // message instead.
      if (!(p->variant == 9 && o->type_number == 1)) {
        // Only the other rules need the object as an entity.
        switch (world_services().contact_rule()) {
          case 0: {
            const HitRecord record{p, p->owner_link, 1, 0};
            o->hit(&record);
            break;
          }
          case 1:
            // This rule credits the shot's owner, so it does nothing for a shot without an owner
            // of type 1.
            if (auto* entity = dynamic_cast<Entity*>(o); entity && p->owner_link && p->owner_link->type_number == 1)
              entity->contact_rule1_hit(p->owner_link);
            break;
          case 2:
            if (auto* entity = dynamic_cast<Entity*>(o)) entity->contact_rule2_hit(p);
            break;
          default:
            break;
        }
      }
      p->collide(o);
      return true;
    }
    return false;
  };
  cells_walk(grid_index(centre.x - e), grid_index(centre.x + e), grid_index(centre.y - e), grid_index(centre.y + e),
             [&](int32_t cell) {
               // A touch ends the walk before anything it starts could
               // change a cell.
               const GridCellMembers members = entity_grid_cell_members(cell);
               // The members' objects lie all over memory. Their flags are not
               // asked for ahead: a block's loads already go out together, and
               // that read-ahead cost more time than it saved. The place and
               // radius of one the flags let through are, as it is held: it is
               // tested only when eight are.
               const GridMember* const m = members.begin;
               const std::ptrdiff_t n = members.end - members.begin;
               // An empty member and one the flags rule out: no lane. Only a
               // cell with a departed member has empty ones to test for: most
               // leave none between the close-up and the sweeps.
               const auto walk = [&](auto holed) __attribute__((always_inline)) -> bool {
                 const auto take = [&](const GridMember& member) __attribute__((always_inline)) -> bool {
                   WorldObject* o = member.owner;
                   // The test is compiled in for cells with a departed member. The other copy
                   // reads the flags through the owner straight away, so a cell's bit must be set
                   // whenever it holds an empty member.
                   if constexpr (decltype(holed)::value)
                     if (!o) return false;
                   if ((o->flags & look) != need) return false;
                   __builtin_prefetch(&o->position);
                   __builtin_prefetch(&o->radius);
                   held[count++] = o;
                   // Tests as soon as the batch is full. True passes up through the walk and ends
                   // it.
                   return count == width && test_held();
                 };
                 // Whole blocks read their eight members without testing the
                 // end: most members are passed over at their flags, where the
                 // loop's own steps are a good part of a member's cost.
                 const GridMember* q = m;
                 // Rounds the count down to a multiple of eight: 19 members make two blocks and
                 // leave three for the loop below. The || chain stops at the first touch within a
                 // block.
                 for (const GridMember* const last8 = m + (n & ~std::ptrdiff_t(7)); q != last8; q += 8)
                   if (take(q[0]) || take(q[1]) || take(q[2]) || take(q[3]) || take(q[4]) || take(q[5]) ||
                       take(q[6]) || take(q[7]))
                     return true;
                 for (; q != members.end; ++q)
                   if (take(*q)) return true;
                 return false;
               };
               // One bit per cell, 64 to a word: cell 70 is bit 6 of word 1.
               if ((gone[cell / 64] >> (cell % 64)) & 1) return walk(std::true_type{});
               return walk(std::false_type{});
             });
  // A touch leaves none held.
  if (count > 0) test_held();
}

void projectile_sweep_type59(LargeWorldObject* p) {
  // Built from the shot's position as the grid sweep left it: if that sweep found a touch, this
  // path ends where the collision put the shot.
  const Sweep sweep(p);
  const OwningObjectList& list = scripted_entity_list();
  for (const ObjectListNode* n = list.next; n->owner; n = n->next) {
    auto* e = static_cast<ScriptedEntity*>(static_cast<Entity*>(n->owner));
    if (e->flags & (kObjectQueued | kSpawning)) continue;
    const Vec4 c = sweep.nearest(e->position);
    // These entities are met by their own contact radius, not by the radius field that the grid
    // sweep uses.
    if (!touches(c, e->position, e->contact_radius() + p->radius)) continue;
    if (variant9_gated(p)) return;
    p->position = c;
    // The other contact rules give no hit here, but the collision below follows under each of
    // them.
    if (world_services().contact_rule() == 0) {
      const HitRecord record{p, p->owner_link, 1, 0};
      e->hit(&record);
    }
    p->collide(e);
    return;
  }
}

// The t at which origin + t * d meets the plane: from z = 0 with d of 4 upward, a plane at z = 1
// gives 0.25. As d is the whole movement, 0 to 1 covers the step. A movement parallel to the plane
// divides by zero, so the caller must check that the result is finite.
float ray_plane_param(const Vec4* origin, const Vec4* d, const Vec4* point, const Vec4* normal) {
  return v4_dot(v4_sub(*point, *origin), *normal) / v4_dot(*d, *normal);
}

// Each barrier kind has its own sound gap and toggle, so one kind's bounce does not silence the
// other's.
BarrierSound kind16_barrier_sound;
BarrierSound kind43_barrier_sound;

namespace {

// The two lists' nodes differ only in where they keep their start-of-step
// position and their glow.
template <typename Node>
void barrier_bounce(LargeWorldObject* shot, const OwningObjectList& list, Vec4 Node::*prior, float Node::*glow,
                    BarrierSound& sound) {
  // Compares the side of the barrier the shot was on at the start of the step with its side now,
  // each against the barrier's place at that time, so the barrier's own motion counts too. The
  // first crossing that also falls between the two ends reflects the shot and ends the search.
  const Vec4 o = shot->last_position;
  const Vec4 d = v4_sub(shot->position, o);
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* a = static_cast<Node*>(static_cast<Entity*>(node->owner));
    // A pair has two nodes in the list; one without its leader mark or without a partner is passed
    // over.
    if ((a->flags & (kObjectQueued | kSpawning)) || !a->leader || !a->partner) continue;
    const Node* b = a->partner;
    const Vec4 e = v4_sub(b->position, a->position);
    const Vec4 f = v4_sub(b->*prior, a->*prior);
    const float len_e2 = v4_dot(e, e);
    // A barrier this short, then or now, has no usable direction, and its squared length is a
    // divisor further down.
    if (v4_dot(f, f) < sc::kBarrierLeastLengthSq || len_e2 < sc::kBarrierLeastLengthSq) continue;
    const Vec4 mq = v4_mul(v4_add(a->*prior, b->*prior), sc::kMidpoint);
    const Vec4 mp = v4_mul(v4_add(a->position, b->position), sc::kMidpoint);
    const Vec4 nq = kind_field_normal(a, &mq);
    const Vec4 np = kind_field_normal(a, &mp);
    // Crossing the barrier's line with the field's normal gives a vector that lies along the
    // surface and points across the barrier; the sign of a dot product with it tells the side.
    const Vec4 pn = v4_cross(e, np);
    const Vec4 qn = v4_cross(f, nq);
    const float s_old = v4_dot(v4_sub(o, a->*prior), qn);
    const float s_new = v4_dot(v4_sub(shot->position, a->position), pn);
    // Two sides, 0.0 on the non-negative one; a side that is no number (a
    // node or shot gone non-finite) is on neither, so nothing crosses.
    if (!std::isfinite(s_old) || !std::isfinite(s_new)) continue;
    // From 0.0 to -1 crosses and from -1 to 0.0 crosses, but from 0.0 to 2 does not, so a shot
    // resting exactly on the barrier does not bounce over and over.
    if (!((s_old >= 0.0f && s_new < 0.0f) || (s_old < 0.0f && s_new >= 0.0f))) continue;
    // A shot moving within the barrier's plane has no crossing point.
    const float t = ray_plane_param(&o, &d, &a->position, &pn);
    if (!std::isfinite(t) || t < 0.0f || t > 1.0f) continue;
    const Vec4 x = v4_add(o, v4_mul(d, t));
    // The place along the barrier: 0 at this node, 1 at its partner. Outside that range the shot
    // has gone past an end.
    const float u = v4_dot(e, v4_sub(x, a->position)) / len_e2;
    if (!(u >= 0.0f && u <= 1.0f)) continue;
    // The crossing: back on the side it came from, the motion reflected.
    Vec4 n = v4_mul(pn, 1.0f / std::sqrt(len_e2));
    // Turns the normal toward the side the shot came from, which the new position below depends
    // on.
    if (s_old < 0.0f) n = v4_mul(n, -1.0f);
    const float k = v4_dot(shot->velocity, n) * sc::kBarrierReflect;
    shot->velocity = v4_sub(shot->velocity, v4_mul(n, k));
    // Puts the shot a little off the barrier on its old side, so the next step starts there and
    // not beyond the barrier.
    shot->position = v4_add(v4_add(a->position, v4_mul(e, u)), v4_mul(n, sc::kBarrierReflect));
    shot->direction = shot->velocity;
    vec4_normalize(&shot->direction);
    a->*glow = 1.0f;
    // The bounce gives the shot a fresh start: one that was struck before it is no longer removed
    // for that.
    shot->struck = 0;
    shot->touched = 0;
    shot->bounce_count += 1;
    const double now = clock_seconds_since_start();
    if (now - sound.barrier_sound_time >= sc::kBarrierSoundGap) {
      sound_trigger_at(sound.barrier_sound_toggle == 0 ? sc::kBarrierSoundFirst : sc::kBarrierSoundSecond,
                       &a->position);
      sound.barrier_sound_time = now;
      sound.barrier_sound_toggle = sound.barrier_sound_toggle == 0 ? 1 : 0;
    }
    shot->time_since_bounce = 0.0f;
    shot->glow = sc::kGlowBase;
    return;
  }
}

}  // namespace

void projectile_bounce_kind16_barriers(LargeWorldObject* projectile) {
  barrier_bounce<EntityKind16>(projectile, kind16_list(), &EntityKind16::previous_position,
                               &EntityKind16::tether_glow, kind16_barrier_sound);
}

void projectile_bounce_kind43_barriers(LargeWorldObject* projectile) {
  barrier_bounce<EntityKind43>(projectile, kind43_list(), &EntityKind43::prior_position, &EntityKind43::beam_glow,
                               kind43_barrier_sound);
}

void large_objects_step() {
  // The sweeps below read the cells' arrays entry by entry: the members
  // that left during the world's step are dropped once here, not passed
  // over by every shot (and by the worker's copy after).
  entity_grid_members_close_up();
  // Removals are queued rather than carried out, so a shot that ends during these calls is still
  // linked when the loop moves on.
  OwningObjectList& list = large_object_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    if (node->owner->flags & kObjectQueued) continue;
    // Barriers come first: a bounce moves the shot back to the near side, and the sweeps must not
    // find objects that lie beyond the barrier.
    projectile_bounce_kind16_barriers(static_cast<LargeWorldObject*>(node->owner));
    projectile_bounce_kind43_barriers(static_cast<LargeWorldObject*>(node->owner));
    projectile_sweep_entity_grid(static_cast<LargeWorldObject*>(node->owner));
    projectile_sweep_type59(static_cast<LargeWorldObject*>(node->owner));
  }
}

// --- Network calls ---

void large_object_share(LargeWorldObject* object, Participant* participant, uint32_t name_number) {
  if (!participant) return;
  // A failed allocation gives null instead of throwing, and the naming below is then left out. The
  // destructor frees the object.
  object->shared = new (std::nothrow) SharedObject();
  MethodTypeMap* map = static_map_get();
  // Index, handler and message name must stay matched: 0 settles, 1 touches, 2 clears. The calls
  // made elsewhere refer to the same three handlers.
  const uint32_t* keys = large_object_message_keys();
  member_method_register<Vec4WordFamily>(map, plain_method_reference<Vec4WordFamily>(&settle_method), &keys[0], 1,
                                         sc::kMessageNames[0], 1);
  member_method_register<Words2Family>(map, plain_method_reference<Words2Family>(&touch_method), &keys[1], 0,
                                       sc::kMessageNames[1], 1);
  member_method_register<WordIdListWordFamily>(map, plain_method_reference<WordIdListWordFamily>(&clear_method),
                                               &keys[2], 0, sc::kMessageNames[2], 1);
  if (object->shared) {
    object_register_named(object->shared, as_target(object), sc::kShotNameFormat,
                          object_value_or_override(&participant->shared), name_number, true);
  }
  object->flags |= sc::kShotShared;
}

void large_object_send_touch(LargeWorldObject* object, Participant* participant) {
  if (!object->shared || !participant) return;
  // Sent from one side only: the machine where the shot is local reports a participant that is
  // not. The participant's number goes along so that the right machine can credit the touch.
  if (!object_is_local(object->shared) || object_is_local(&participant->shared)) return;
  const uint32_t t = session_clock_ms(session_manager_get());
  const uint32_t v = uint32_t(object_value_or_override(&participant->shared));
  MemberCallMessage<Words2Family> call;
  member_call_message_make<Words2Family>(&call, object->shared, as_target(object),
                                         plain_method_reference<Words2Family>(&touch_method));
  member_call_send<Words2Family>(&call, TwoWords{v, t});
}

void large_object_proximity_step(LargeWorldObject* object) {
  // Past this point the shot is a resting variant 9. For each participant local to this machine
  // the distance picks the case: a touch clears it and its neighbours, nearness draws it in, and
  // otherwise it stands still.
  if (object->variant != 9) return;
  const OwningObjectList& targets = target_list();
  for (const ObjectListNode* n = targets.next; n->owner; n = n->next) {
    // Once a blast has queued the shot, a second participant must not clear
    // (and credit) the same shots again.
    if (object->flags & kObjectQueued) return;
    if (!object->shared) return;
    auto* participant = dynamic_cast<Participant*>(n->owner);
    if (!participant || !object_is_local(&participant->shared)) continue;
    const Vec4 d = v4_sub(participant->position, object->position);
    const float d2 = v4_dot(d, d);
    const uint32_t v = uint32_t(object_value_or_override(&participant->shared));
    // Radii 1 and 2 touch below a distance of 3, so 9 is compared with the squared distance. The
    // near range counts the participant's radius kStyleU5 times instead of once.
    const float touch = participant->radius + object->radius;
    const float near = object->radius + participant->radius * sc::kStyleU5;
    const float touch2 = touch * touch;
    const float near2 = near * near;
    if (object_is_local(object->shared)) {
      if (touch2 > d2) {
        const float blast = object->radius * sc::kBlastZ;
        const float blast2 = blast * blast;
        WordIdListWord message;
        message.first = v;
        // The list starts with this shot's own key, so the handler removes and counts it along
        // with the rest: two neighbours make a count of 3.
        message.list.count = 1;
        message.list.ids[0] = object->shared->key;
        const OwningObjectList& shots = large_object_list();
        // A full list ends the search; the neighbours not reached stay in play.
        for (const ObjectListNode* s = shots.next; s->owner && message.list.count < sc::kIdListCapacity;
             s = s->next) {
          auto* other = static_cast<LargeWorldObject*>(s->owner);
          // Neighbours are named by the key of their shared object, so an unshared shot cannot be
          // listed.
          if (other == object || (other->flags & kObjectQueued) || !other->shared) continue;
          const Vec4 e = v4_sub(other->position, object->position);
          if (v4_dot(e, e) < blast2) message.list.ids[message.list.count++] = other->shared->key;
        }
        message.last = session_clock_ms(session_manager_get());
        MemberCallMessage<WordIdListWordFamily> call;
        member_call_message_make<WordIdListWordFamily>(&call, object->shared, as_target(object),
                                                       plain_method_reference<WordIdListWordFamily>(&clear_method));
        member_call_send<WordIdListWordFamily>(&call, message);
      } else if (near2 > d2) {
        // In this branch the squared distance is at least touch2, so with positive radii the root
        // is not zero.
        const Vec4 u = v4_mul(d, 1.0f / std::sqrt(d2));
        object->velocity = v4_add(v4_mul(object->velocity, sc::kKeepW1), v4_mul(u, sc::kPullW2));
      } else {
        vec3_zero(&object->velocity);
      }
    } else if (near2 > d2 && !object_primary_call8(object->shared)) {
      // A shot that is local elsewhere is not moved from here. The call is made while the first
      // one answers zero, so it is not repeated each step after that changes.
      object_primary_call1(object->shared);
    }
  }
}

namespace {

// The colour burst of a touched or cleared shot: from its first colour,
// the darker colour first.
void clear_burst(LargeWorldObject* shot) {
  float g[3];
  for (int i = 0; i < 3; ++i) g[i] = shot->colour[i] * sc::kBurstMul + sc::kBurstAdd;
  const Vec4 x{g[0] * sc::kBurstScaleA, g[1] * sc::kBurstScaleA, g[2] * sc::kBurstScaleA, 1.0f};
  const Vec4 y{g[0] * sc::kBurstScaleB, g[1] * sc::kBurstScaleB, g[2] * sc::kBurstScaleB, 1.0f};
  world_services().effect_burst_two_colour(&shot->position, sc::kBurstCount, &y, &x, 1.0f);
}

// Record 0's shot stock gains the amount on the machine whose peer index is
// the value.
void shot_stock_credit(uint32_t value, int32_t amount) {
  ParticipantServices& services = participant_services();
  if (!services.rules().shot_stock_enabled) return;
  const SessionManager* manager = session_manager_get();
  // The message reaches several machines, and the one whose slot equals the value takes the
  // credit: value 2 counts where local_slot is 2 and is dropped elsewhere, so nothing is counted
  // twice.
  if (!manager || value != uint32_t(manager->local_slot)) return;
  const RecordRefs record = services.record_refs(services.play_record(-1));
  if (record.shot_stock) *record.shot_stock += amount;
}

}  // namespace

// Runs when the touch message arrives: the shot stops, the participant's machine gains one, and
// the shot is queued. The burst can still read its colour and position because the removal is
// deferred.
void shot_touch_handler(LargeWorldObject* target, uint32_t value, uint32_t) {
  target->velocity = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
  shot_stock_credit(value, 1);
  queue_removal(target);
  clear_burst(target);
}

void large_object_on_clear(LargeWorldObject*, uint32_t value, const IdList20* ids, uint32_t) {
  // Only the twenty ids travel: a peer's larger count credits no more.
  const uint32_t count = ids->count < sc::kIdListCapacity ? ids->count : sc::kIdListCapacity;
  // The credit follows the number of ids sent, not the number of shots found in this machine's
  // list.
  shot_stock_credit(value, int32_t(count));
  const OwningObjectList& list = large_object_list();
  for (uint32_t i = 0; i < count; ++i) {
    for (ObjectListNode* n = list.next; n->owner; n = n->next) {
      auto* shot = static_cast<LargeWorldObject*>(n->owner);
      // The queued test also handles a key listed twice: the second time its shot is already on
      // its way out and does not burst again.
      if ((shot->flags & kObjectQueued) || !shot->shared || shot->shared->key != ids->ids[i]) continue;
      shot->velocity = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
      queue_removal(shot);
      clear_burst(shot);
    }
  }
}

// Any object may be passed; null and objects of another class answer 0.
int32_t projectile_variant_is(const WorldObject* object, int32_t value) {
  const auto* shot = dynamic_cast<const LargeWorldObject*>(object);
  return shot && shot->variant == value ? 1 : 0;
}

// projectile_update runs the countdown down for variant 9 alone; on another variant the value
// stays where it is set.
void LargeWorldObject::countdown_start() { countdown = sc::kCountdownStart; }
uint8_t LargeWorldObject::countdown_running() const { return countdown > 0.0f ? 1 : 0; }

void LargeWorldObject::glow_emit() {
  // The glow hook draws nothing here.
  entity_hook_noop();
}

// --- Queries and drawing ---

LargeWorldObject* projectile_find_incoming(const Vec4* point, float range) {
  // No shot's address equals null, so nothing is left out of the search.
  return projectile_find_incoming_except(point, nullptr, range);
}

LargeWorldObject* projectile_find_incoming_except(const Vec4* point, const WorldObject* excluded, float range) {
  if (!large_object_grid) return nullptr;
  LargeWorldObject* best = nullptr;
  float best_score = 0.0f;
  const float range2 = range * range;
  cells_walk(grid_index(point->x - range), grid_index(point->x + range), grid_index(point->y - range),
             grid_index(point->y + range), [&](int32_t cell) {
               const ObjectListNode& head = large_object_grid[cell].head;
               for (const ObjectListNode* n = head.next; n->owner; n = n->next) {
                 auto* o = static_cast<LargeWorldObject*>(n->owner);
                 if (o == excluded) continue;
                 // Hostile shots are passed over, as are those about to be removed.
                 if (o->flags & (kObjectQueued | sc::kShotHostile)) continue;
                 const Vec4 d = v4_sub(*point, o->position);
                 const float d2 = v4_dot(d, d);
                 // The box of cells reaches past the circle at its corners, so the true distance
                 // decides. A distance that is no number fails as well.
                 if (!(d2 <= range2)) continue;
                 Vec4 nd, nv;
                 vec4_normalize_to(&nd, &d);
                 vec4_normalize_to(&nv, &o->velocity);
                 const float c = v4_dot(nd, nv);
                 // The lowest score wins. It is the squared distance, lowered by how squarely the
                 // shot flies at the point: one flying straight away (c = -1) keeps all of it, and
                 // one flying straight in (c = 1) loses a share of twice kFactorP squared.
                 const float score = d2 * (1.0f - (c + 1.0f) * sc::kFactorP * sc::kFactorP);
                 // The first shot found is taken whatever its score; best_score means nothing
                 // until then.
                 if (!best || score < best_score) {
                   best = o;
                   best_score = score;
                 }
               }
               return false;
             });
  return best;
}

void large_world_object_draw(LargeWorldObject* object) {
  if (object->draw_disabled) return;
  const auto* record = static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
  if (!record) return;
  // Without the default model nothing is drawn, even when the kind names
  // its own; checked before the drawing byte is raised so it never stays set.
  if (!piece_draw_params_default()) return;
  const PieceDrawParams* model = piece_draw_params_find(record);
  // Raised for the first part submitted and lowered after it. The line at the end lowers it too,
  // for a shot that is spawning, has no definition or has no part to draw.
  first_part_flag = 1;
  object->prepare_draw(&object->local_matrix);
  if (!(object->flags & kSpawning) && object->definition) {
    const float offset = object->mode == 2 ? sc::kDrawOffsetO2 : object->mode == 4 ? 0.0f : sc::kDrawOffsetO0;
    for (const ObjectPart& part : object->primary_parts) {
      if (!part.definition_part) continue;
      InstanceRecord r;
      r.scale = Vec4{object->scale_x, object->scale_y, object->scale_z, 1.0f};
      // A part's own colour outranks the shot's, so a player's scheme shows on the parts that have
      // none.
      const float* second = part.own_colour_c ? part.part_colour_c : object->colour_d;
      r.edge_vector = Vec4{second[0], second[1], second[2], second[3]};
      const float* third = part.own_colour_d ? part.part_colour_d : object->colour_c;
      r.face_vector = Vec4{third[0], third[1], third[2], third[3]};
      r.width_factor = model->draw_param_0 * wc::kInstanceSizeScale;
      Mat44 m = part.spin_matrix;
      // Added to a copy, so the part's own matrix does not gather the offset frame by frame. It
      // comes before the multiply and therefore shifts the part along the shot's own x axis.
      m.m[3][0] += offset;
      matrix_multiply(&r.matrix, &m, &object->local_matrix);
      model_instance_submit(record, part, &r);
      first_part_flag = 0;
    }
  }
  first_part_flag = 0;
}

}  // namespace vantor
