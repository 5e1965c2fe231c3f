// What the participant objects need of the play state and the game-wide
// values above the entities: one interface that the title's start-up
// installs. With nothing installed every call answers "absent".
#pragma once

#include <cstdint>

#include "platform/vector_math.h"

namespace vantor {

class Participant;
struct ParticipantRecord;

class ParticipantServices {
 public:
  virtual ~ParticipantServices() = default;
  virtual uint8_t play_single_record_test() { return 0; }
  virtual int32_t participant_count() { return 0; }
  virtual uint8_t alternate_set_flag() { return 0; }
  virtual uint8_t companion_enabled() { return 0; }
  virtual uint8_t shot_stock_enabled() { return 0; }
  virtual float game_time() { return 0.0f; }
  // The play entry's participant word; null for an entry outside the table.
  virtual Participant* play_entry_participant(int32_t entry) { return nullptr; }
  // A local participant takes its entry: participant word, first value 0.0.
  virtual void play_entry_attach(int32_t entry, Participant* participant) {}
  // A local participant leaves its entry: second value 0.0, no participant,
  // the exit position and direction.
  virtual void play_entry_release(int32_t entry, const Vec4* exit_position, const Vec4* exit_direction) {}
  // The play record of a session peer (the peer record map); null when none.
  virtual ParticipantRecord* peer_record_find(int32_t peer) { return nullptr; }
  // The record's team colour takes the colour; its left flag the value.
  virtual void team_anchor_set(ParticipantRecord* record, const float colour[4], uint8_t left) {}
  virtual void team_anchor_mark_left(ParticipantRecord* record) {}
  // True when the anchor's owning peer's session member has departed.
  virtual bool team_anchor_departed(const ParticipantRecord* record) { return false; }
  // True when the anchor's team is the shared record's team.
  virtual bool team_anchor_same_team(const ParticipantRecord* record) { return false; }
  // Record 0's score rises by one: a kill credited to this machine.
  virtual void credit_kill() {}
  // The user's saved control layout.
  virtual uint32_t control_layout(int32_t user_slot) { return 0; }
  // The game object's alternate input mode.
  virtual uint8_t input_mode_flag() { return 0; }
  virtual uint8_t overlay_active() { return 0; }
  // Record 0's input-seen byte is set; its travel distance grows.
  virtual void note_input_seen() {}
  virtual void travel_distance_add(float distance) {}
  // The play entry's sound variant; -1 without an entry.
  virtual int32_t sound_variant(int32_t entry) { return -1; }
  // The play entry 0 pulse trigger: answers it and clears it.
  virtual bool pulse_trigger_take() { return false; }
};

ParticipantServices& participant_services();
// Installs services (null restores the do-nothing instance); not owned.
void participant_services_set(ParticipantServices* services);

}  // namespace vantor
