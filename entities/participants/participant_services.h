// What the participant objects need of the play state and the game-wide
// values above the entities: one interface that the title's start-up
// installs. With nothing installed every call answers "absent"
// (AbsentParticipantServices).
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class Entity;
class Participant;
class ParticipantRingEntity;
struct ParticipantParamLinks;
class ScriptProp;
struct ParticipantRecord;
struct ParticipantSpawnRecord;
struct ParticipantRules;
struct RecordRefs;

class ParticipantServices {
 public:
  virtual ~ParticipantServices() = default;
  virtual uint8_t play_single_record_test() = 0;
  virtual int32_t participant_count() = 0;
  virtual uint8_t alternate_set_flag() = 0;
  virtual uint8_t companion_enabled() = 0;
  virtual uint8_t shot_stock_enabled() = 0;
  virtual float game_time() = 0;
  // The play entry's participant word; null for an entry outside the table.
  virtual Participant* play_entry_participant(int32_t entry) = 0;
  // A local participant takes its entry: participant word, first value 0.0.
  virtual void play_entry_attach(int32_t entry, Participant* participant) = 0;
  // A local participant leaves its entry: second value 0.0, no participant,
  // the exit position and direction.
  virtual void play_entry_release(int32_t entry, const Vec4* exit_position, const Vec4* exit_direction) = 0;
  // The play record of a session peer (the peer record map); null when none.
  virtual ParticipantRecord* peer_record_find(int32_t peer) = 0;
  // The record's team colour takes the colour; its left flag the value.
  virtual void team_anchor_set(ParticipantRecord* record, const float colour[4], uint8_t left) = 0;
  virtual void team_anchor_mark_left(ParticipantRecord* record) = 0;
  // True when the anchor's owning peer's session member has departed.
  virtual bool team_anchor_departed(const ParticipantRecord* record) = 0;
  // True when the anchor's team is the shared record's team.
  virtual bool team_anchor_same_team(const ParticipantRecord* record) = 0;
  // Record 0's score rises by one: a kill credited to this machine.
  virtual void credit_kill() = 0;
  // This machine's participant of the user record was defeated: its
  // player feels it.
  virtual void defeat_feedback(int32_t user_slot) = 0;
  // The game object's alternate input mode: kept 0, nothing sets that byte.
  virtual uint8_t input_mode_flag() { return 0; }
  // The camera's freeze flag: while it is set the sticks move nothing.
  virtual uint8_t overlay_active() = 0;
  // Record 0's input-seen byte is set; its travel distance grows.
  virtual void note_input_seen() = 0;
  virtual void travel_distance_add(float distance) = 0;
  // The play entry's sound variant; -1 without an entry.
  virtual int32_t sound_variant(int32_t entry) = 0;
  // Play entry 0's pulse trigger, answered and cleared: kept false, nothing
  // sets it.
  virtual bool pulse_trigger_take() { return false; }

  // The participant's links of the shared parameter block; null while the
  // block's handle is stale.
  virtual const ParticipantParamLinks* participant_param_links() = 0;
  // The scripts' spawn and exit report switches: kept 0, nothing sets them.
  virtual uint8_t spawn_report_flag() { return 0; }
  virtual uint8_t exit_report_off() { return 0; }
  // The play service's note of a spawn: kept empty, it has no body.
  virtual void note_spawn(const Vec4* position, const Vec4* direction, int32_t entry) {}
  // The participant's ring (type 77) at the spawn with the participant as
  // owner; null when none.
  virtual ParticipantRingEntity* ring_create(const ParticipantSpawnRecord* spawn, Participant* owner) = 0;
  // The companion the owner's selected profile entry names: its variant,
  // level and option index; false when the entry names none.
  virtual bool companion_choice(const Participant* owner, int32_t* variant, int32_t* level, int32_t* option) = 0;
  // The ability key the scripts ask the companions to start, taken once;
  // -1 when none is asked.
  virtual int32_t companion_ability_take() = 0;
  // The play service's script_steering byte: kept 0, nothing sets it.
  virtual uint8_t script_steering() { return 0; }
  // The scripted focus point: kept empty, nothing reads it.
  virtual void scripted_focus_set(const Vec4* point) {}
  // The render pass's focus point following the point while its focus
  // object is there: kept empty, nothing makes that object.
  virtual void script_focus_follow(const Vec4* point) {}
  // The record's collected_count; its team; the shared record's team.
  virtual int32_t record_collected(const ParticipantRecord* record) = 0;
  virtual int32_t record_team(const ParticipantRecord* record) = 0;
  virtual int32_t shared_record_team() = 0;
  virtual int32_t team_member_count(int32_t player_index) = 0;
  virtual int32_t team_scan(int32_t player_index) = 0;
  // The play entry's entry_collected_count (0 without an entry) and its write.
  virtual int32_t entry_collected(int32_t entry) = 0;
  virtual void entry_collected_set(int32_t entry, int32_t count) = 0;
  // play_record_set_collected on the play record of the index (-1 the shared one).
  virtual void record_set_collected(int32_t player_index, int32_t n) = 0;
  // The shared record's collect_milestone = 10 and scale_value scaled.
  virtual void shared_record_exit(float scale_factor) = 0;
  // Places the local player's pending item: the local record's selected
  // entries, the item's kind word; false when any is absent.
  virtual bool pending_item_find(uint32_t* kind, int32_t* number_a, int32_t* number_b) = 0;
  // Hits and defeat. The play entry and record writes skip an index outside
  // the tables.
  virtual uint8_t defeat_mode_flag() = 0;
  virtual uint8_t play_mode_team_pool() = 0;
  // The entry's defeat stamp, position and direction.
  virtual void defeat_entry_write(int32_t entry, const Vec4* position, const Vec4* direction) = 0;
  // The record's defeat count and mark; the score at the first defeat.
  virtual void defeat_record_count(int32_t record) = 0;
  // The carried items, plus half the team pool in shared-pool mode, leave
  // the record: the amount the defeat drops.
  virtual int32_t defeat_pool_take(int32_t record) = 0;
  // The statistics' death count by the instigator's type number.
  virtual void defeat_stats_add(int32_t instigator_type) = 0;
  virtual void all_down_flag_set() = 0;
  virtual void hit_absorbed_set(int32_t record) = 0;
  virtual void absorb_kill_count(int32_t record) = 0;
  // A defeat on a hazard: every hazard takes its aftermath state, the
  // touched one its own.
  virtual void hazard_states_after_defeat(ScriptProp* touched) = 0;
  // play_record_get of the index (-1 record 0); null outside the tables.
  virtual ParticipantRecord* play_record(int32_t index) = 0;
  // The fields of a record (all null for a null record).
  virtual RecordRefs record_refs(ParticipantRecord* record) = 0;
  virtual ParticipantRules rules() = 0;
  // play_record_credit of the record and play_entry_credit of the entry.
  virtual void collected_credit(ParticipantRecord* record, int32_t entry, int32_t value) = 0;
  // The current statistics record's special_uses (or second_special_uses) + 1.
  virtual void stats_special_use(bool second) = 0;
  // play_end_countdown_start with the reason and the least time.
  virtual void play_end_countdown_start(int32_t reason, float least_time) = 0;
  // The game scripts' list; nothing without one.
  virtual void script_list_call(const char* name) = 0;
  virtual void script_list_call_number(const char* name, int32_t number) = 0;
};

// The UI's projection of a world point to the screen (ui_project_to_screen),
// installed at start-up; null leaves the point at zero.
using ScreenProjector = bool (*)(Vec4* out, const Vec4* point);
extern ScreenProjector participant_screen_projector;

ParticipantServices& participant_services();
// Installs services (null restores the do-nothing instance); not owned.
void participant_services_set(ParticipantServices* services);

}  // namespace vantor
