/*
 * Builds, tunes and destroys companions and keeps the pointers between a companion, its owner, its
 * secondary and its clingers consistent. Construction stores variant and level first, because the
 * tuning row and the definition are chosen by them. Table lookups return null for a row that does
 * not exist, so the tuning routines write their defaults first and overwrite them only when a row
 * was found. A companion can outlive its owner, in which case its owner pointer is null and code
 * that needs an owner has to test it.
 */
#include "entities/companion/companion.h"

#include <atomic>
#include <cstring>
#include <new>

#include "entities/companion/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/hub/effect_description.h"
#include "render/hub/item_collector.h"
#include "render/passes/falloff_slots.h"

namespace vantor {

namespace cc = companion_constants;

const uint8_t* companion_table_entry(const CompanionTable& t, int32_t i, uint32_t size) {
  // Both limits hold at once: with entry_count 5 and bound 3, index 3 is found and index 4 gives
  // null. The negative test has to precede the unsigned comparison.
  if (!t.entries || i < 0 || uint32_t(i) >= t.entry_count || i > t.bound) return nullptr;
  return t.entries + size_t(i) * size;
}

float companion_entry_float(const uint8_t* e, int32_t word) {
  float v;
  // Entries are plain bytes, so the word is copied out instead of read through a cast pointer,
  // which would need alignment. Word 2 covers bytes 8 to 11.
  std::memcpy(&v, e + 4 * word, 4);
  return v;
}
int32_t companion_entry_i32(const uint8_t* e, int32_t word) {
  int32_t v;
  std::memcpy(&v, e + 4 * word, 4);
  return v;
}

namespace {

// Companions alive: with none, an owner's going has no companion to find.
std::atomic<int32_t> g_live_companions{0};

// The set-up (0) or removal (1) effect of the default kind record at the point.
void post_effect(int32_t which, const Vec4& at) {
  const EffectDescription* record = world_services().companion_effect(which);
  if (!record) return;
  // The copy lives in raw stack storage, so nothing destroys it by itself. The explicit destructor
  // call at the end does that, and a return added in between would skip it.
  alignas(EffectDescription) unsigned char storage[sizeof(EffectDescription)];
  EffectDescription* copy = effect_description_copy(storage, *record);
  const Vec4 position = at;
  hub_add_item(&position, copy, 1, 1);
  copy->~EffectDescription();
}

// The row of the variant's tuning table for the companion's level.
const uint8_t* tuning_row(const Companion* c, int32_t variant) {
  CompanionTable t;
  // Null means either that the slot has no table or that the table has no row for this level;
  // callers keep their defaults in both cases.
  if (!world_services().companion_tuning_table(cc::kTuningSlotOfVariant[variant], &t)) return nullptr;
  return companion_table_entry(t, c->level, cc::kTuningRowSize[variant]);
}

// Shared by variants 0 and 1, which differ here only in the table they read. The default spread is
// stored unscaled while the row's value goes through two factors, so the default must already be
// in the unit of the field.
void tuning_gunner(Companion* c, int32_t variant) {
  c->volley_count = 1;
  c->volley_interval = cc::kTickStart;
  c->volley_spread = cc::kDefaultSpread;
  if (const uint8_t* e = tuning_row(c, variant)) {
    c->volley_count = companion_entry_i32(e, 0);
    c->volley_interval = companion_entry_float(e, 1);
    c->volley_spread = companion_entry_float(e, 2) * cc::kSpreadScale1 * cc::kSpreadScale2;
  }
}

}  // namespace

void companion_tuning_v0(Companion* c) { tuning_gunner(c, 0); }
void companion_tuning_v1(Companion* c) { tuning_gunner(c, 1); }

void companion_tuning_v2(Companion* c) {
  c->collect_range = cc::kDefaultA;
  c->collect_acceleration = c->collect_touch_distance = cc::kDefaultB;
  if (const uint8_t* e = tuning_row(c, 2)) {
    c->collect_range = companion_entry_float(e, 0);
    c->collect_acceleration = companion_entry_float(e, 1);
    c->collect_touch_distance = companion_entry_float(e, 2);
  }
}

void companion_tuning_v3(Companion* c) {
  c->volley_size = 1;
  // The timer starts at the full cooldown, here and for the row's value below, so a reload also
  // restarts the wait.
  c->fire_cooldown = c->fire_timer = cc::kDefaultC;
  c->fire_range = cc::kDefaultD;
  if (const uint8_t* e = tuning_row(c, 3)) {
    c->volley_size = companion_entry_i32(e, 0);
    c->fire_cooldown = c->fire_timer = companion_entry_float(e, 1);
    c->fire_range = companion_entry_float(e, 2);
  }
}

void companion_tuning_v4(Companion* c) {
  c->orbit_radius = cc::kDefaultE;
  c->orbit_speed = cc::kRadius;
  c->orbit_contact_margin = cc::kDefaultB;
  if (const uint8_t* e = tuning_row(c, 4)) {
    c->orbit_radius = companion_entry_float(e, 0);
    c->orbit_speed = companion_entry_float(e, 1);
    c->orbit_contact_margin = companion_entry_float(e, 2);
  }
  // These stand outside the row test: a reload drops a reversal in progress whether or not the
  // table has a row.
  c->orbit_reverse_blend = 0.0f;
  c->orbit_reverse_request = 0;
  c->orbit_reverse_latch = 0;
}

void companion_tuning_v5(Companion* c) {
  c->guard_range = cc::kDefaultA;
  c->guard_acceleration = cc::kDefaultF;
  c->guard_scan_half_size = cc::kDefaultG;
  c->guard_contact_margin = cc::kDefaultH;
  c->guard_cooldown = cc::kDefaultI;
  if (const uint8_t* e = tuning_row(c, 5)) {
    c->guard_range = companion_entry_float(e, 0);
    c->guard_acceleration = companion_entry_float(e, 1);
    // The row holds the contact margin in word 2 and the scan size in word 3, the reverse of the
    // order in which the fields are declared.
    c->guard_contact_margin = companion_entry_float(e, 2);
    c->guard_scan_half_size = companion_entry_float(e, 3);
    c->guard_cooldown = companion_entry_float(e, 4);
  }
  c->guard_timer = 0.0f;
}

void Companion::tuning_reload() {
  static void (*const routines[cc::kVariants])(Companion*) = {companion_tuning_v0, companion_tuning_v1,
                                                              companion_tuning_v2, companion_tuning_v3,
                                                              companion_tuning_v4, companion_tuning_v5};
  // The array is ordered by variant number. The unsigned cast turns a negative variant into a
  // large number, so one comparison rejects both ends and leaves the tuning fields as they were.
  if (uint32_t(variant) < uint32_t(cc::kVariants)) routines[variant](this);
}

const char* companion_type_data_name(int32_t type_number) {
  const int32_t v = type_number - cc::kTypeBase;
  return v >= 0 && v < cc::kVariants ? cc::kVariantDataNames[v] : nullptr;
}

Companion::Companion(const Vec4* at, Participant* owner_participant, int32_t variant_number, int32_t level_number,
                     int32_t option, uint8_t secondary_flag)
    : Entity(at, 0, cc::kDataName) {
  g_live_companions.fetch_add(1, std::memory_order_relaxed);
  owner = owner_participant;
  level = level_number;
  option_index = option;
  variant = variant_number;
  radius = cc::kRadius;
  flags |= cc::kSetupFlags;
  scale_x = scale_y = scale_z = cc::kScale;
  surface_param = cc::kSurfaceFactor * scale_x;
  colour_set(colour, cc::kColour);
  velocity = Vec4{};
  tick_timer = cc::kTickStart;
  // A primary takes over the owner's slot, whatever it held. A secondary also knows its owner but
  // leaves the slot alone, so the primary stays reachable through it.
  if (secondary_flag == 0) {
    if (owner) owner->companion = this;
    slot_item_post(cc::kPrimaryRow, &position, 0, 1);
  } else {
    slot_item_post(cc::kSecondaryRow, &position, 0, 0);
  }
  post_effect(0, position);
  ability_hold = 0;
  // Needs variant and level, set above. Called from a constructor, the virtual call runs
  // Companion's own version even when a derived class overrides it.
  tuning_reload();
  companion_apply_params(this);
}

Companion* companion_init(void* storage, const Vec4* position, Participant* owner, int32_t variant, int32_t level,
                          int32_t option_index, uint8_t secondary_flag) {
  return new (storage) Companion(position, owner, variant, level, option_index, secondary_flag);
}

Companion::~Companion() {
  // The comparison matters for a secondary, which shares the owner but does not sit in the slot:
  // without it, its end would clear the primary's entry.
  if (owner && owner->companion == this) owner->companion = nullptr;
  // Nothing keeps pointing at a companion that is gone: its primary and the
  // attackers that cling to it.
  const OwningObjectList& all = world_object_list();
  for (ObjectListNode* node = all.next; node->owner; node = node->next) {
    if (auto* c = dynamic_cast<Companion*>(node->owner); c && c->secondary == this) c->secondary = nullptr;
  }
  post_effect(1, position);
  // The loop walks the vector itself, so a release must not add to it or erase from it; the vector
  // is emptied afterwards in one go.
  for (Entity* e : clingers) clinger_release(e, this);
  clingers.clear();
  g_live_companions.fetch_sub(1, std::memory_order_relaxed);
}

void companion_owner_gone(Participant* owner) {
  const OwningObjectList& all = world_object_list();
  // The count saves a walk with a dynamic cast per world object when no companion exists. The
  // owner's slot is cleared below in either case.
  if (g_live_companions.load(std::memory_order_relaxed) > 0) {
    for (ObjectListNode* node = all.next; node->owner; node = node->next)
      if (auto* c = dynamic_cast<Companion*>(node->owner); c && c->owner == owner) c->owner = nullptr;
  }
  owner->companion = nullptr;
}

// Objects are built by placement new, so destruction and freeing are separate steps. With bit 0
// clear the storage stays with the caller.
void companion_delete(Companion* companion, uint32_t flags) {
  companion->~Companion();
  if (flags & 1u) world_storage_give(companion);
}

void companion_apply_params(Companion* c) {
  // A variant out of range falls back to the first type number and so gets the data of variant 0.
  // ability_end calls this routine again to replace an ability's definition with the variant's
  // own.
  c->type_number = uint32_t(c->variant) < uint32_t(cc::kVariants) ? cc::kTypeBase + c->variant : cc::kTypeBase;
  const char* name = companion_type_data_name(c->type_number);
  if (!name) return;
  object_bind_definition(c, name);
  world_services().data_handle_find(&c->kind_params, name);
  object_apply_params(c, static_cast<const KindParamRecord*>(data_handle_resolve(c->kind_params)));
}

void companion_secondary_start(Companion* c, const CompanionTable& table) {
  // Entry and owner are checked before anything changes, so a failed start leaves the running
  // state as it was.
  const uint8_t* e = companion_table_entry(table, c->option_index, cc::kEntrySize[1]);
  if (!e || !c->owner) return;
  Vec4 offset;
  random_vector(&offset, &game_random(), 1.0f);
  // The secondary appears near the owner, not near the companion that starts the ability.
  const Vec4 at = v4_add(c->owner->position, offset);
  // The closing 1 marks it as a secondary. It inherits variant, level and option index and
  // therefore reads the same tuning row.
  Companion* second = companion_init(world_storage_take(sizeof(Companion)), &at, c->owner, c->variant, c->level,
                                     c->option_index, 1);
  c->secondary_time = companion_entry_float(e, 1);
  c->secondary = second;
  c->ability_active = 1;
  c->state = 1;
}

void companion_fire_projectile(WorldObject* credited, const Vec4* position, const Vec4* velocity,
                               const Vec4* direction, int32_t kind, int32_t option, float scale) {
  LargeWorldObject* shot = large_world_object_init(world_storage_take(sizeof(LargeWorldObject)), position, velocity,
                                                   direction, kind, option, scale * cc::kProjectileScale);
  shot->owner_link = credited;
}

void companion_stun(Companion* c, float duration) {
  // The duration replaces what was left of an earlier stun; it is not added to it.
  c->stun_timer = duration;
  c->stunned = 1;
  // Companion::update selects no movement while stunned, so this random velocity takes the place
  // of the one it had.
  random_vector(&c->velocity, &game_random(), cc::kStunDrift);
}

void companion_stun_clear(Companion* c) {
  c->stunned = 0;
  c->stun_timer = 0.0f;
}

void companion_cling_add(Companion* c) {
  c->cling_count += 1;
  // The third clinger brings the stun: counts 1 and 2 do nothing, 3 does. A companion already
  // stunned keeps its timer.
  if (uint32_t(c->cling_count) > 2u && !c->stunned) companion_stun(c, cc::kClingStun);
}

void companion_cling_remove(Companion* c) {
  c->cling_count -= 1;
  // Falling from 3 to 2 ends the stun at once, even with time left and even when it was started by
  // a direct call to companion_stun.
  if (uint32_t(c->cling_count) <= 2u && c->stunned) {
    c->stunned = 0;
    c->stun_timer = 0.0f;
  }
}

// This list is separate from cling_count: attaching or detaching here does not change the count,
// and so neither starts nor ends a stun.
void companion_clinger_attach(Companion* c, Entity* clinger) { c->clingers.push_back(clinger); }

void companion_clinger_detach(Companion* c, Entity* clinger) {
  for (auto it = c->clingers.begin(); it != c->clingers.end(); ++it) {
    if (*it == clinger) {
      c->clingers.erase(it);
      // Erasing invalidates the iterator, so the loop must not go on. Only the first match goes; a
      // clinger attached twice needs two detaches.
      return;
    }
  }
}

uint8_t companion_line_blocked(Companion* c, const Vec4* point) {
  return world_services().obstacle_segment_blocked(&c->position, point) ? 1 : 0;
}

}  // namespace vantor
