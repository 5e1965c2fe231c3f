/*
 * Runs a collectible from spawn to removal. Its update waits out spawning and the throw delay,
 * then tests the local participants: a near one pulls it, a touching one sends the take message.
 * That message's handler, collectible_collected, does the crediting and starts removal_timer,
 * which stops the drawing, blocks further touches and ends with the entity queued for removal.
 * Collectibles stay linked in one list from construction to destruction, and the nearest-object
 * search walks it.
 */
#include "entities/collectibles/collectible.h"

#include <cmath>
#include <new>
#include <string>

#include "core/objects/hashes.h"
#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/shared/member_methods.h"
#include "core/shared/remote_methods.h"
#include "core/shared/shared_object.h"
#include "entities/collectibles/constants.h"
#include "entities/large_world_object_constants.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world_services.h"
#include "platform/maths/vec4_ops.h"
#include "render/api/render_objects.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace cc = collectible_constants;
namespace shc = shot_constants;

namespace {

Collectible* collectible_of(Destructible* self) { return dynamic_cast<Collectible*>(self); }

void take_method(Destructible* self, const TwoWords& a) {
  if (Collectible* c = collectible_of(self)) collectible_collected(c, a.first, a.second);
}

MethodReference take_reference() { return plain_method_reference<Words2Family>(&take_method); }

}  // namespace

uint32_t collectible_take_key() {
  static const uint32_t key = ~crc32_string(cc::kTakeKeyText);
  return key;
}

OwningObjectList& collectible_list() {
  static OwningObjectList list;
  return list;
}

void collectible_list_clear() { owning_list_clear(&collectible_list()); }

const char* collectible_data_name(int32_t level) {
  if (level <= cc::kSmallMost) return cc::kSmallName;
  if (uint32_t(level) <= cc::kMediumMost) return cc::kMediumName;
  return cc::kLargeName;
}

Collectible::Collectible(const Vec4* spawn, int32_t given_level, int32_t serial, const char* suffix)
    : Entity(spawn, cc::kCollectibleType, collectible_data_name(given_level)) {
  object_list_append(&collectible_list(), &list_node);
  // The clamp limits the worth alone: a given 60 is stored as 50, while level_size becomes 60 *
  // 0.5 = 30.
  level = given_level > cc::kMostValue ? cc::kMostValue : given_level;
  radius = cc::kRadius;
  flags |= cc::kFlags;
  velocity = Vec4{};
  definition_name_hash = string_hash31(definition_name ? definition_name : "");
  entity_apply_kind_params(this);
  for (float& s : level_size) s = float(given_level) * cc::kSizeStep;
  // A failed allocation leaves shared null. The object still exists but is not registered, and
  // both update's scan and collectible_send_take then do nothing, so it cannot be taken.
  shared = new (std::nothrow) SharedObject();
  std::string name = cc::kNamePrefix;
  if (suffix) name += suffix;
  static const uint32_t key = collectible_take_key();
  member_method_register<Words2Family>(static_map_get(), take_reference(), &key, 0, cc::kTakeName, 1);
  // Registered as the Destructible base, the type the take method receives and
  // collectible_send_take passes; with two bases its address can differ from the Collectible's.
  if (shared) object_register_named(shared, static_cast<Destructible*>(this), name.c_str(), -1, uint32_t(serial), true);
}

Collectible::~Collectible() {
  if (shared) {
    object_refresh_if_stale(shared);
    // Tested a second time so that nothing is deleted if the refresh has cleared the pointer.
    if (shared) shared_object_delete(shared, 1);
    shared = nullptr;
  }
  object_list_unlink(&list_node);
}

void collectible_launch(Collectible* c, const Vec4* v) {
  c->collect_delay = cc::kArmingDelay;
  c->velocity = v4_mul(*v, cc::kLaunchScale);
  // Ends the spawn phase at once: update returns early while kSpawning is set, so the arming delay
  // would not run down.
  c->spawn_time = c->spawn_duration;
  c->flags &= ~kSpawning;
}

void collectible_send_take(Collectible* c, uint32_t peer_value) {
  if (!c->shared) return;
  MemberCallMessage<Words2Family> call;
  member_call_message_make<Words2Family>(&call, c->shared, static_cast<Destructible*>(c), take_reference());
  member_call_send<Words2Family>(&call, TwoWords{peer_value, session_clock_ms(session_manager_get())});
}

void collectible_collected(Collectible* c, uint32_t peer, uint32_t) {
  ParticipantServices& services = participant_services();
  const ParticipantRules rules = services.rules();
  const SessionManager* manager = session_manager_get();
  // Stock and pool change on the taker's peer alone, and only under the team-pool rule; the burst
  // and the vanishing below run regardless.
  if (rules.play_mode_team_pool && manager && uint32_t(manager->local_slot) == peer) {
    const RecordRefs record = services.record_refs(services.play_record(-1));
    if (record.shot_stock && record.pool_count) {
      const int32_t sum = *record.shot_stock + c->level;
      // With a limit of 100, a stock of 90 and a level of 20 the sum is 110: the stock stops at
      // 100 and the other 10 go to the pool.
      const int32_t now = rules.shot_limit <= sum ? rules.shot_limit : sum;
      *record.shot_stock = now;
      sound_trigger(cc::kTakeSound);
      *record.pool_count += sum - now;
    }
  }
  const Vec4 a{cc::kBurstColourA[0], cc::kBurstColourA[1], cc::kBurstColourA[2], cc::kBurstValue};
  const Vec4 b{cc::kBurstColourB[0], cc::kBurstColourB[1], cc::kBurstColourB[2], cc::kBurstValue};
  world_services().effect_burst_two_colour(&c->position, cc::kBurstCount, &a, &b, cc::kBurstValue);
  c->colour[3] = 0.0f;
  c->colour_d[3] = 0.0f;
  for (int i = 0; i < 4; ++i) c->colour_b[i] = c->colour_c[i] = 0.0f;
  vec3_zero(&c->velocity);
  for (RenderObject* part : c->drawable_parts) render_object_schedule_removal(part);
  c->drawable_parts.clear();
  c->removal_timer = cc::kTakeDelay;
}

void Collectible::update() {
  if (flags & (kObjectQueued | kSpawning)) return;
  const float step = world_services().step_length();
  if (removal_timer > 0.0f) {
    removal_timer -= step;
    if (!(removal_timer > 0.0f)) world_services().entity_queue_removal(this);
    return;
  }
  // Returns even in the step where the delay runs out, so the thrown velocity is left alone until
  // the next update.
  if (collect_delay > 0.0f) {
    collect_delay -= step;
    return;
  }
  ParticipantServices& services = participant_services();
  const ParticipantRules rules = services.rules();
  const RecordRefs record = services.record_refs(services.play_record(-1));
  // Without room for one more shot neither test below can pass, so a full stock means no pull and
  // no take.
  const bool room = record.shot_stock && *record.shot_stock < rules.shot_limit;
  bool idle = true;
  const OwningObjectList& targets = target_list();
  for (ObjectListNode* node = targets.next; node->owner && shared; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    // Each peer tests its own participants, so the take message comes from the taker's peer.
    if (!object_is_local(&p->shared)) continue;
    const Vec4 d = v4_sub(p->position, position);
    const float d2 = v4_dot(d, d);
    const uint32_t v = uint32_t(object_value_or_override(&p->shared));
    const float reach = radius * scale_x;
    const float attract = p->radius * shc::kStyleU5 + reach;
    const float touch = p->radius + reach;
    const bool touching = room && touch * touch > d2;
    const bool near = room && d2 < attract * attract;
    if (touching) {
      collectible_send_take(this, v);
      idle = false;
    } else if (near) {
      // Here d2 is at least touch squared, so positive radii keep the divisor above zero. The old
      // velocity is scaled by kKeepW1, and a pull of kPullW2 along the unit direction is added.
      const float k = 1.0f / std::sqrt(d2);
      velocity = Vec4{velocity.x * shc::kKeepW1 + d.x * k * shc::kPullW2,
                      velocity.y * shc::kKeepW1 + d.y * k * shc::kPullW2,
                      velocity.z * shc::kKeepW1 + d.z * k * shc::kPullW2,
                      velocity.w * shc::kKeepW1 + d.w * k * shc::kPullW2};
      idle = false;
    } else {
      idle = true;
    }
  }
  // idle starts true, so the object is also brought to rest when there is no local participant.
  if (idle) vec3_zero(&velocity);
}

void Collectible::submit_shapes() {
  if (removal_timer > 0.0f) return;
  entity_submit_shapes(this);
}

WorldObject* loose_object_nearest(const WorldObject* seeker) {
  WorldObject* best = nullptr;
  float best_d2 = cc::kLooseSearchBound * cc::kLooseSearchBound;
  const OwningObjectList& list = collectible_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    WorldObject* o = node->owner;
    if (o->flags & kObjectQueued) continue;
    const Vec4 d = v4_sub(o->position, seeker->position);
    const float d2 = v4_dot(d, d);
    // The comparison is strict: an object exactly 400 away is not found, and of two equally near
    // ones the earlier in the list wins.
    if (d2 < best_d2) {
      best_d2 = d2;
      best = o;
    }
  }
  return best;
}

void loose_object_touch(WorldObject* loose, WorldObject* owner) {
  auto* c = static_cast<Collectible*>(loose);
  // The type test must come before the cast to Participant. The two timers turn away an object
  // already taken or still being thrown.
  if (!owner || owner->type_number != 1 || c->removal_timer > 0.0f || c->collect_delay > 0.0f) return;
  auto* p = static_cast<Participant*>(owner);
  collectible_send_take(c, uint32_t(object_value_or_override(&p->shared)));
}

}  // namespace vantor
