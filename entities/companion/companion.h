// The companion: an entity that belongs to one participant, its owner. Its
// variant (0 to 5) decides how it moves, fires and looks; its level picks
// the row of the variant's tuning table; its option index the entry of the
// ability tables. A primary companion sits in its owner's companion slot;
// a secondary (ability 1) does not. Everything here runs on the main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/entity/entity.h"

namespace vantor {

class Participant;

// A table of the title's data as loaded: entries of 32-bit words (host
// order) one after the other, the table's bound word and the number of
// entries the block holds.
struct CompanionTable {
  const uint8_t* entries = nullptr;
  uint32_t entry_count = 0;
  int32_t bound = -1;
};
// Entry i of the table, or null unless 0 <= i < entry_count and i <= bound:
// whether the bound counts the entries or names the last one, no lookup
// reads past the last entry, nor before the first.
const uint8_t* companion_table_entry(const CompanionTable& table, int32_t index, uint32_t entry_size);
// Word k of an entry.
float companion_entry_float(const uint8_t* entry, int32_t word);
int32_t companion_entry_i32(const uint8_t* entry, int32_t word);

class Companion : public Entity {
 public:
  // companion_init.
  Companion(const Vec4* position, Participant* owner, int32_t variant, int32_t level, int32_t option_index,
            uint8_t secondary_flag);
  // companion_destroy.
  ~Companion() override;

  // companion_step.
  void update() override;
  // companion_world_matrix_build.
  Mat44* compute_matrix(Mat44* result) override;
  // companion_bounce.
  void on_contact(const Vec4* contact) override;
  // The heading is the companion's own.
  void update_heading() override {}
  // companion_ability_step.
  virtual void ability_step(float dt);
  // companion_timer_step.
  virtual void timer_step(float dt);
  // companion_direction_normalize.
  virtual void direction_normalize();
  // companion_ability_timeout.
  virtual void ability_timeout(float dt);
  // companion_tuning_reload.
  virtual void tuning_reload();
  // The running ability (-1 none), as the world counts states.
  int32_t state_word() const override { return state; }

  float wander_timer = 0.0f;
  float spin_angle = 0.0f;
  float tick_timer = 0.0f;
  float stun_timer = 0.0f;
  int32_t variant = 0;
  int32_t state = -1;
  int32_t level = 0;
  int32_t option_index = 0;
  uint32_t stun_step_count = 0;
  int32_t cling_count = 0;
  uint8_t ability_active = 0;
  uint8_t ability_hold = 0;
  uint8_t stunned = 0;
  uint8_t active = 1;
  uint8_t owner_out_of_sight = 0;
  // Variants 0 and 1.
  int32_t volley_count = 1;
  float volley_spread = 0.0f;
  float volley_interval = 0.0f;
  // Variant 2.
  float collect_range = 0.0f;
  float collect_acceleration = 0.0f;
  float collect_touch_distance = 0.0f;
  // Variant 5.
  float guard_range = 0.0f;
  float guard_scan_half_size = 0.0f;
  float guard_acceleration = 0.0f;
  float guard_contact_margin = 0.0f;
  float guard_cooldown = 0.0f;
  float guard_timer = 0.0f;
  // Variant 4.
  float orbit_radius = 0.0f;
  float orbit_speed = 0.0f;
  float orbit_contact_margin = 0.0f;
  float orbit_reverse_blend = 0.0f;
  uint8_t orbit_reverse_request = 0;
  uint8_t orbit_reverse_latch = 0;
  // Variant 3.
  int32_t volley_size = 1;
  float fire_range = 0.0f;
  float fire_cooldown = 0.0f;
  float fire_timer = 0.0f;
  // Ability 1.
  float secondary_time = 0.0f;
  // Ability 0.
  float burst_pulse_strength = 0.0f;
  float burst_final_strength = 0.0f;
  float burst_duration = 0.0f;
  float burst_respawn_delay = 0.0f;
  float burst_pulse_interval = 0.0f;
  float burst_pulse_timer = 0.0f;
  // Ability 2.
  float field_burst_value = 0.0f;
  float field_time_left = 0.0f;
  float field_respawn_delay = 0.0f;
  float field_pulse_period = 0.0f;
  // Ability 3.
  float barrage_duration = 0.0f;
  float barrage_interval = 0.0f;
  int32_t barrage_count = 0;
  float barrage_timer = 0.0f;
  // Ability 4.
  float spawner_time_left = 0.0f;
  float spawn_interval = 0.0f;
  float spawn_timer = 0.0f;
  // Ability 5.
  float ring_duration = 0.0f;
  float ring_interval = 0.0f;
  float ring_timer = 0.0f;
  int32_t ring_count = 0;
  float ring_turn_step = 0.0f;
  uint8_t ring_fired = 0;
  float ability_timeout_left = 0.0f;
  Participant* owner = nullptr;
  Companion* secondary = nullptr;
  std::vector<float> flash_timers;
  float field_pulse_timer = 0.0f;
  // The attackers clinging to it; its destruction lets them go.
  std::vector<Entity*> clingers;
};

// Constructs a companion in storage from ::operator new(sizeof(Companion)).
Companion* companion_init(void* storage, const Vec4* position, Participant* owner, int32_t variant, int32_t level,
                          int32_t option_index, uint8_t secondary_flag);
// Slot 0: destroys; bit 0 of the flags also frees the storage.
void companion_delete(Companion* companion, uint32_t flags);
// The type number and the variant's definition and parameters.
void companion_apply_params(Companion* companion);
// The owner is going: every companion of it forgets it.
void companion_owner_gone(Participant* owner);
// The data name of a companion type number (46 to 51), null for others.
const char* companion_type_data_name(int32_t type_number);

// Tuning of the variants (the defaults where the data has no row).
void companion_tuning_v0(Companion* companion);
void companion_tuning_v1(Companion* companion);
void companion_tuning_v2(Companion* companion);
void companion_tuning_v3(Companion* companion);
void companion_tuning_v4(Companion* companion);
void companion_tuning_v5(Companion* companion);

// Helpers.
void companion_fire_projectile(WorldObject* credited, const Vec4* position, const Vec4* velocity,
                               const Vec4* direction, int32_t kind, int32_t option, float scale);
void companion_stun(Companion* companion, float duration);
void companion_stun_clear(Companion* companion);
void companion_cling_add(Companion* companion);
void companion_cling_remove(Companion* companion);
uint8_t companion_line_blocked(Companion* companion, const Vec4* point);
// The companion's record of who clings to it, for its destruction.
void companion_clinger_attach(Companion* companion, Entity* clinger);
void companion_clinger_detach(Companion* companion, Entity* clinger);
// Lets a clinger go of a companion that is being destroyed (the clinger
// kind's own operation).
void clinger_release(Entity* clinger, Companion* companion);
// The play field's normal at the point through the companion's surface
// word; the z axis without a field.
Vec4 companion_normal_at(Companion* companion, const Vec4* point);

// Movement.
void companion_move_select(Companion* companion, float dt);
void companion_follow_owner(Companion* companion, float dt);
void companion_collect(Companion* companion, float dt);
void companion_orbit(Companion* companion, float dt);
void companion_guard(Companion* companion, float dt, float range, float scan_half_size, float contact_margin,
                     float acceleration);
// Offers every entity of the grid cells the square of half size h about
// the centre covers whose flags share no bit with the mask, the companion
// excepted, in scan order; the visitor answers false to end the scan.
template <typename Visit>
void companion_box_scan(Companion* companion, const Vec4& centre, float h, uint32_t mask, Visit visit);

// Weapons and the small operations.
void companion_volley(Companion* companion, float dt);
void companion_fire_with_owner(Companion* companion, const Vec4* direction);
void companion_return_to_owner(Companion* companion);
void companion_bounce(Companion* companion, const Vec4* contact);
Mat44* companion_world_matrix_build(Mat44* result, Companion* companion);

// Abilities.
void companion_ability_start(Companion* companion, uint32_t key);
void companion_parts_clear(Companion* companion);
void companion_ability0_start(Companion* companion, const CompanionTable& table);
void companion_secondary_start(Companion* companion, const CompanionTable& table);
void companion_ability2_start(Companion* companion, const CompanionTable& table);
void companion_barrage_start(Companion* companion, const CompanionTable& table);
void companion_spawn_start(Companion* companion, const CompanionTable& table);
void companion_ring_volley_start(Companion* companion, const CompanionTable& table);
void companion_burst_step(Companion* companion, float dt);
void companion_secondary_step(Companion* companion, float dt);
void companion_pulse(Companion* companion, float strength);
void companion_field_ability(Companion* companion, float dt);
void companion_field_push(Companion* companion);
void companion_barrage_step(Companion* companion, float dt);
void companion_spawn_step(Companion* companion, float dt);
void companion_ring_volley_step(Companion* companion, float dt);

}  // namespace vantor

#include "entities/companion/companion_scan.h"
