// The session layer's services with nothing behind them: no platform
// objects, no users, no data, nothing online. A test's double overrides
// only what it looks at.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/session/session_services.h"

namespace vantor::test {

// Each call does nothing and returns at once. Both ready() and idle() answer true, so code that
// waits on either one goes straight on.
class NeutralPlatformSessionA : public PlatformSessionA {
 public:
  void set_session(GameSession*) override {}
  void start() override {}
  void leave(SessionMember*) override {}
  void step() override {}
  bool ready() override { return true; }
  bool idle() override { return true; }
  void member_created(SessionMember*) override {}
  void member_left(SessionMember*) override {}
  void register_members(SharedObject*) override {}
  void take_host() override {}
};

// Counterpart of the A double for the B interface: received voice is dropped, and the two calls
// with a result give fixed numbers.
class NeutralPlatformSessionB : public PlatformSessionB {
 public:
  void set_up() override {}
  void set_session(GameSession*) override {}
  void shut_down() override {}
  void step() override {}
  void register_member(SessionMember*) override {}
  void local_mute(SessionMember*) override {}
  void playback(SessionMember*, const uint8_t*, uint32_t) override {}
  // Answers 1 whatever the bytes and length are, and doesn't read the buffer, so a null pointer
  // with length 0 works too.
  uint32_t voice_data(const uint8_t*, uint32_t) override { return 1; }
  uint32_t exclusion_mask() override { return 0; }
  void member_left(SessionMember*) override {}
};

// Lookups answer "not found" in the form their return type allows: null, false, -1 or an empty
// string. Output parameters are left unwritten, so a caller must check the result before reading
// them.
class NeutralSessionServices : public SessionServices {
 public:
  // Null here means that the two platform doubles above aren't handed out by default. A test that
  // wants one overrides this call, or the one below, to return it.
  PlatformSessionA* platform_object_a_create() override { return nullptr; }
  PlatformSessionB* platform_object_b_create() override { return nullptr; }
  // An empty string rather than null, so the result can be read or copied as text without a check.
  const char* user_display_name(int32_t) override { return ""; }
  bool user_record_identity(int32_t, UserIdBlob*) override { return false; }
  bool user_communications_blocked() override { return false; }
  int32_t find_user_index_by_identity(const UserIdBlob&) override { return -1; }
  PlayParticipant* play_record_local() override { return nullptr; }
  PlayParticipant* participant_record_create() override { return nullptr; }
  void participant_record_release(PlayParticipant*) override {}
  void participant_bind(PlayParticipant*, SessionMember*) override {}
  int32_t participant_team(const PlayParticipant*) override { return 0; }
  void participant_set_team(PlayParticipant*, int32_t) override {}
  void participant_set_name(PlayParticipant*, const char*) override {}
  void participant_clear_session(PlayParticipant*) override {}
  void participants_changed(const std::map<uint32_t, PlayParticipant*>&) override {}
  // -1 is no valid index, while local_user_index() below still answers 0. The two therefore differ
  // by default, and a test that needs them to agree overrides one.
  int32_t active_user_index() override { return -1; }
  int32_t local_user_index() override { return 0; }
  void play_request(int32_t) override {}
  void play_time_mark_set(float) override {}
  uint32_t player_rank(int32_t) override { return 0; }
  bool data_item_find(uint32_t, DataItemInfo*) override { return false; }
  // The caller's vector keeps whatever it held before: nothing is added and nothing is cleared.
  void data_registry(std::vector<DataRegistryEntry>*) override {}
  void game_flow_request_play_data(uint32_t) override {}
};

// The online services' record with nothing queued and nobody told.
class NeutralOnlineRecord : public OnlineSessionRecord {
 public:
  // All three calls with a result answer 0, whatever arguments they are given.
  uint32_t notify_listeners(uint32_t, uint32_t) override { return 0; }
  uint32_t create_platform_session() override { return 0; }
  uint32_t queue_session_update() override { return 0; }
  void queue_owner_operation() override {}
  void queue_member_enumeration(uint32_t) override {}
};

}  // namespace vantor::test
