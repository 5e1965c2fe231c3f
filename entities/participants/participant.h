// The participant: the world object one player steers (type number 1), a
// member of target_list. It carries a shared object so that the same
// participant exists on every machine of a session; it is simulated where
// that part is local and followed as a copy elsewhere.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/shared/member_method_families.h"
#include "core/shared/shared_object.h"
#include "entities/entity/entity.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant_records.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

class Companion;
class ParticipantRingEntity;
class PlayerRecord;
class ScriptProp;
struct ParticipantRecord;
struct PlayerStyle;
struct ShapeInstance;

// Fourteen countdowns (seconds of play, running while above 0.0) and the map
// from timer id to slot: ids 0 and 1 name slots 0 and 1, ids 2 to 12 slots 3
// to 13; slot 2 has no id.
struct TimerTable {
  float slots[participant_constants::kTimerSlots] = {};
  std::map<int32_t, float*> ids;
};
inline constexpr int32_t kFreezeTimerSlot = participant_constants::kFreezeSlot;

void timer_table_init(TimerTable* table);
// Bit n of the mask for every id n whose slot is above 0.0.
void timer_mask_update(const TimerTable* table, uint32_t* mask);

// The spawn record: the position first.
struct ParticipantSpawnRecord {
  Vec4 position;
};

// What the participant creator hands the constructor. A data name, when
// given, replaces the one the variant selects.
struct ParticipantInit {
  const ParticipantSpawnRecord* spawn = nullptr;
  int32_t user_slot = 0;
  int32_t profile_slot = 0;
  int32_t player_index = 0;
  int32_t play_entry_index = 0;
  int32_t colour_number = 1;
  int32_t variant = 0;
  int32_t owner_peer = 0;
  int32_t name_number = 0;
  const char* data_name = nullptr;
};

class Participant : public Entity, public Destructible {
 public:
  // participant_init.
  explicit Participant(const ParticipantInit& init);
  // A participant at the position with the data name and every number 0.
  Participant(const Vec4* position, const char* data_name);
  // participant_destroy.
  ~Participant() override;

  // participant_update.
  void update() override;
  // participant_relay_event: a local participant takes the touch as a hit
  // {toucher, toucher, 2, 0}.
  void on_touched(WorldObject* toucher) override;
  // participant_wall_contact with the plane.
  void on_contact(const Vec4* plane) override;
  // participant_hit and participant_die.
  void hit(const HitRecord* record) override;
  void kill(const HitRecord* record) override;
  // participant_refresh_timer_mask.
  virtual void refresh_timer_mask();
  // An award's behaviour: the glow raised to the record's and the
  // protection lengthened to it (neither is lowered).
  virtual void apply_record(AwardBehaviourRecord record);
  // participant_draw: a copy's colours, the world matrix, the followers'
  // matrices, the shapes; then fired_flag clears.
  void submit_shapes() override;
  // participant_draw_shape.
  void prepare_draw(const Mat44* local) override;
  // participant_world_matrix.
  Mat44* compute_matrix(Mat44* result) override;
  // participant_colour_and_glow.
  void glow() override;

  // The seven message handlers, in registration order.
  void participant_spawn_ring(const TwoWordsAndFloat& argument);
  void participant_spawn_here(uint32_t kind);
  void participant_leave(const uint32_t& object_id);
  void participant_spill_values(const FourWords& argument);
  void participant_fire_spread(const WordAndThreeVectors& argument);
  void participant_multi_shot(const WordAndRecord& argument);
  void companion_timer_start(float duration);

  SharedObject shared;
  float fire_load = 0.0f;
  uint8_t special_latch = 0;
  float special_cooldown = 0.0f;
  uint8_t second_special_latch = 0;
  float second_special_cooldown = 0.0f;
  float protection_time = 0.0f;
  uint8_t protection_visible = 0;
  uint8_t player_setting_flag = 0;  // auto-aim: aim_target is kept
  uint8_t control_suspended = 0;
  uint8_t script_driven = 0;
  uint8_t team_action_latch = 0;
  uint8_t choice_down_latch = 0;
  uint8_t choice_up_latch = 0;
  int32_t contact_counter = 0;
  int32_t user_slot = 0;
  int32_t profile_slot = 0;
  int32_t colour_number = 1;  // 1-based colour choice
  int32_t player_index = 0;   // its participant record
  int32_t play_entry_index = 0;
  float random_phase = 0.0f;
  float drive_level = 0.0f;
  float pulse_level = 0.0f;
  float pulse_time = 0.0f;
  float heading_angle = 0.0f;
  Vec4 last_position;
  Vec4 spare_vector;
  Vec4 surface_direction;
  Vec4 script_target;
  TimerTable timers;
  uint32_t timer_mask = 0;
  ObjectListNode target_link{this};
  DataHandle kind_data_copy;
  WorldObject* special_object = nullptr;
  WorldObject* aim_target = nullptr;
  uint8_t pending_item_armed = 0;
  float pending_item_delay = 0.0f;
  float script_age = 0.0f;
  float spare_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  DataHandle node_handle;
  uint32_t spare_word = 0;
  // What a respawn hands over from its play entry.
  int32_t extra_values[4] = {};
  float base_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float glow_level = 1.0f;
  ShapeInstance* named_part = nullptr;
  ParticipantRecord* team_anchor = nullptr;
  uint32_t peer_mask = 0;
  float companion_deadline = 0.0f;
  // The primary companion, and the ring made with it; null when none.
  Companion* companion = nullptr;
  ParticipantRingEntity* ring = nullptr;
  // While set, the companion's respawn countdown runs; a new companion
  // comes on the step it drops below 0.0.
  uint8_t companion_respawn_enabled = 0;
  float companion_respawn_timer = 0.0f;
  // One bit per marking ring owner's peer value.
  uint32_t ring_marks = 0;
  const float* params_block = nullptr;
  float spare_float_b = 0.0f;
  float spare_float_c = 1.0f;
  double last_timer_end = participant_constants::kLastTimerEndStart;
  uint8_t appear_effect_pending = 1;
  uint8_t death_sound_enabled = 1;
  uint8_t fired_flag = 0;
  SoundHandle sound_handle;
  // Attached objects that follow the participant's matrix.
  std::vector<Mat44*> matrix_followers;
  Vec4 last_move_vector;
  Vec4 follow_target;
  float follow_rate = participant_constants::kFollowRate;

  // The side an entity it claims takes the tint of: 1 and 2 are the two sides.
  int32_t side = 0;
  // Play's marks: a set byte blocks the hold-to-leave gesture; the bonus
  // flash and the applied option choice (-1 none).
  uint8_t leave_block = 0;
  float bonus_flash = 0.0f;
  int32_t choice = -1;
  // The aim step's hold (aiming waits while it is above its threshold) and
  // the clock of the extra shots.
  float aim_hold_timer = 0.0f;
  float extra_shot_clock = 0.0f;
  // The focus event a script starts: the game camera draws towards the
  // point as focus_time runs (the update adds each step).
  uint8_t focus_active = 0;
  // Set and read by the scripts: a flag, and the fill the value bindings give.
  uint8_t script_flag = 0;
  float unit_value = 0.0f;
  Vec4 focus_point;
  float focus_time = 0.0f;
};

// participant_delete: destroys, and frees when bit 0 of the flags is set.
void participant_delete(Participant* participant, uint32_t flags);
// The deleting destructor reached from the shared part (through its owner,
// the participant).
void participant_delete_via_shared(SharedObject* shared, uint32_t flags);
// The participant's message types, registered once for the program.
void participant_register_messages();
// The award records of the slot (0 to 6): the behaviour block's record
// applied, then the look block's handed to every drawable part. A block or
// slot handle that does not resolve applies nothing of that block.
void participant_award_records_apply(Participant* participant, int32_t slot);

// The data name of a variant: 1 to 3 fixed; others the first player name in
// single-record play or the alternate set, else the second.
const char* participant_data_name(int32_t variant);

// Every participant, oldest first.
OwningObjectList& target_list();

// Scales the motion of ordinary world objects (not the participant-style or
// free ones); 1.0 until the participant code slows the world.
extern float world_time_scale;
// The world's glow factor; participants raise it while timer slot 12 runs.
extern float world_glow;

// The participant's movement from its pad (below the update): the record
// is the user's saved record (null reads as layout 0), the second the
// profile slot's (read by the aim step).
void participant_control_step(Participant* participant, const PlayerRecord* record, const PlayerRecord* second,
                              const Vec4* field_axis);
// profile_setting_byte_get: the record's player-setting byte.
uint8_t profile_setting_byte_get(const PlayerRecord* record);
// The control step's last projection of its participant's position.
extern Vec4 player_screen_position;

// The looks: table A's record of the index, table B's of colour_number - 1;
// the parts rebuilt from a style record; the appearance block by mode.
void participant_apply_player_style(Participant* participant, int32_t index);
void participant_apply_colour_style(Participant* participant);
void participant_rebuild_parts(Participant* participant, const PlayerStyle* style);
void participant_apply_appearance(Participant* participant);
// participant_script_step: the script-driven participant's orbit, spin and
// lifetime.
void participant_script_step(Participant* participant);
// Counts the pending item's delay down and places the item when it runs out.
void participant_pending_item_step(Participant* participant, float step);
// The aim step's last call: the protection step.
void participant_after_control(Participant* participant);
// participant_protection_step: the spawn protection's blink and tick.
void participant_protection_step(Participant* participant);
// participant_hold_step: while participants are held a copy still moves, a
// local one stands; both step their protection.
void participant_hold_step(Participant* participant, float step);

// The dead-zoned stick vector: direction times the clamped length, or zero
// below the dead zone.
void stick_vector_from_axes(Vec4* out, float x, float y, float dead_zone);
// Rows 0 and 1 of the control layout table: six control numbers each.
const uint32_t* control_layout_entry_get(int32_t index);
void participant_wall_contact(Participant* participant, const Vec4* plane);
void participant_slot2_timer_arm(Participant* participant);
void participant_slot2_timer_arm_sound(Participant* participant);
void participant_fire_sound(Participant* participant);

// The finders over target_list, oldest first. A live target is not queued
// for removal; a local one has its shared part local here.
bool target_any_live(bool require_local);
Participant* target_find_lowest(bool require_local);
// The nearest live, unfrozen participant other than the seeker; with
// require_local only those available here. Null when none.
WorldObject* target_find_nearest(const WorldObject* seeker, bool require_local);
// A target with its squared distance from the seeker: the differences target
// less seeker, squared and summed x, y, z, w, as vec4_normalize sums them.
struct TargetDistance {
  WorldObject* target = nullptr;
  float squared = 0.0f;
};
// target_find_nearest's answer with the distance the search found it at, for
// a caller that goes on to normalise the difference (0 with no target).
TargetDistance target_find_nearest_squared(const WorldObject* seeker, bool require_local);
void target_lowest_protect();
// True when no play entry holds a live participant.
bool participants_all_out_of_play();

// The look: the first colour and the glow from the kind data; the outline
// shape (single copy, pulse and frozen grey, or the pulsing pair while
// spawning) into the primitive batch.
void participant_colour_and_glow(Participant* participant);
void participant_draw_shape(Participant* participant, const Mat44* matrix);
void participant_draw(Participant* participant);
// The frame on the play field, rolled about the heading by heading_angle
// (raised to its lower bound and stored back).
Mat44* participant_world_matrix(Mat44* result, Participant* participant);
// Four segments of a diamond about (x, y).
void diamond_outline_draw(const Vec4* colour, float x, float y);

// The companion's timed effect on the session clock.
uint8_t companion_timer_running(const Participant* participant);
float companion_timer_overrun(const Participant* participant);
void companion_timer_update(Participant* participant);
// The participant's companion in its step: the respawn countdown and the
// ability the scripts ask for.
void participant_companion_step(Participant* participant, float step);
// 1 on the step the countdown reaches zero; stamps the clock then, at most
// once per stamp spacing.
uint8_t countdown_step_and_stamp(float* countdown, double* stamp);

}  // namespace vantor
