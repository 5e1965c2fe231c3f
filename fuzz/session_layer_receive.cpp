// Hands whole session messages to a manager that holds a game session, the
// roster and three members (slot 1 is this machine's own, slot 0 owns the
// game session), so that peers' calls of the session's and the members'
// methods arrive: slot tables, claims, deadlines, data ids, team moves, mute
// bits, time stamps and voice bytes. The input is a run of frames
// {transport sender slot (signed byte), block length (u16 little-endian),
// block}; each block is copied into a buffer of exactly its size. After each
// frame the session and the manager step. A member may sit in one team list
// at most, and mute bits name slots 0..7 only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/session/arbitrated_value.h"
#include "core/session/game_session.h"
#include "core/shared/object_member.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_messages.h"
#include "sink_members.h"
#include "core/session/session_services.h"
#include "tests/support/neutral_session_services.h"
#include "core/network/net_memory.h"

namespace vantor {

// The play state's records, as this target keeps them.
struct PlayParticipant {
  int32_t team = 0;
};

}  // namespace vantor

namespace {

using namespace vantor;

using fuzz::SinkMember;

constexpr int kMembers = 4;

// Members 0..3 with the hashes 0xF0.., member 1 is this machine, member 0
// hosts; member 3 holds no slot.
class SinkSession : public NetworkSession {
 public:
  SinkSession() {
    for (uint32_t i = 0; i < kMembers; ++i) ref_ptr_reset(&members[i], new SinkMember(0xF0 + i));
  }
  ~SinkSession() override {
    for (RefHolder& m : members) ref_release(&m);
  }
  int32_t member_count() const override { return kMembers; }
  void member_at(RefHolder* out, int32_t i) override {
    if (i < 0 || i >= kMembers) {
      ref_release(out);
      out->object = nullptr;
      return;
    }
    ref_ptr_assign(out, &members[i]);
  }
  void selected_member(RefHolder* out) override { member_at(out, selected); }
  int32_t local_member_index() const override { return 1; }
  int32_t state_word() const override { return 5; }
  uint32_t host_role() const override { return 1; }
  void add_listener(NetworkSessionListener*) override {}
  void select_member(int32_t i) override { selected = i; }
  void close() override {}
  bool send_all(const uint8_t*, uint32_t length, bool) override { return length <= 1280; }
  RefHolder members[kMembers];
  int32_t selected = 0;
};

class Voice : public test::NeutralPlatformSessionB {
 public:
  uint32_t voice_data(const uint8_t* data, uint32_t count) override { return count > 0 ? data[0] & 1 : 1; }
  void playback(SessionMember*, const uint8_t* data, uint32_t count) override {
    for (uint32_t i = 0; i < count; ++i) sum += data[i];
  }
  uint32_t sum = 0;
};

class Services : public test::NeutralSessionServices {
 public:
  PlatformSessionB* platform_object_b_create() override { return new Voice; }
  PlayParticipant* play_record_local() override { return &local; }
  PlayParticipant* participant_record_create() override {
    records.push_back(std::make_unique<PlayParticipant>());
    return records.back().get();
  }
  void participant_record_release(PlayParticipant* record) override {
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == record; }),
                  records.end());
  }
  int32_t participant_team(const PlayParticipant* record) override { return record->team; }
  void participant_set_team(PlayParticipant* record, int32_t team) override { record->team = team; }
  bool data_item_find(uint32_t id, DataItemInfo* out) override {
    if (id > 8) return false;
    *out = DataItemInfo{id % 2, 1, id + 1};
    return true;
  }
  void data_registry(std::vector<DataRegistryEntry>* out) override {
    for (uint32_t id = 0; id < 8; ++id) out->push_back({1, 1, id % 2, id});
  }
  PlayParticipant local;
  std::vector<std::unique_ptr<PlayParticipant>> records;
};

PeerDescriptor record_for(int32_t slot) {
  PeerDescriptor p;
  const char name[] = {'p', char('0' + slot), 0};
  std::memcpy(p.head, name, sizeof(name));
  p.data_length = 4;
  p.value = 0x100 + uint64_t(slot);
  return p;
}

void check(Roster* roster) {
  MemberVector members;
  roster_members(roster, &members);
  for (SessionMember* m : members) {
    size_t lists = 0;
    for (const MemberVector* l : {&roster->team0, &roster->team1, &roster->waiting}) {
      lists += size_t(std::count(l->begin(), l->end(), m));
    }
    if (lists > 1 || (m->muted_by_mask & ~0xFFu) != 0) __builtin_trap();
  }
}

}  // namespace

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t now = 100000;
  Services services;
  test::NeutralOnlineRecord online;
  SinkSession session;
  SessionContext context;
  context.tick_ms = [&now] { return now; };
  context.services = &services;
  context.online = &online;
  {
    SessionContextScope scope(&context);
    SessionManager* manager = session_manager_get();
    if (!manager) return 0;
    (void)session_elapsed_ms();
    now += 50;
    GameSession* game = game_session_create(&session, 0);
    if (!game) return 0;
    online.game_session = game;
    game->session_state_changed(0, 5);
    for (int32_t slot = 0; slot < 3; ++slot) {
      game->slots[slot] = 0xF0 + uint32_t(slot);
      game->last_seen[slot] = game->slots[slot];
      RefHolder member;
      session.member_at(&member, slot);
      session_manager_slot_occupied(manager, slot, slot == 1, &member);
    }
    manager->joined = 1;
    // Slot 0 owns the game session.
    if (game->shared.primary_value) arbitrated_set_applied(game->shared.primary_value, 0);
    Roster* roster = session_layer_get();
    for (int32_t slot = 0; slot < 3; ++slot) {
      const PeerDescriptor record = record_for(slot);
      if (auto* m = dynamic_cast<SessionMember*>(roster->factory->create(&record, slot))) {
        object_listener_notify(&m->shared);
      }
    }

    size_t at = 0;
    while (at + 3 <= size) {
      const int32_t sender = int8_t(data[at]);
      const size_t length = size_t(data[at + 1]) | (size_t(data[at + 2]) << 8);
      at += 3;
      if (length > size - at) break;
      std::vector<uint8_t> block(data + at, data + at + length);
      at += length;
      const uint32_t hash = sender >= 0 && sender < kMembers ? 0xF0 + uint32_t(sender) : 0;
      const uint32_t used = session_receive_message_from(block.data(), uint32_t(block.size()), sender, hash);
      if (used > block.size()) __builtin_trap();
      now += 37;
      game_session_step(game);
      session_manager_step(manager);
      check(roster);
    }
    game_session_delete(game, 1);
    online.game_session = nullptr;
    MemberVector rest;
    roster_members(roster, &rest);
    for (SessionMember* m : rest) roster->pending.push_back(m);
    session_layer_release_members(roster, true);
  }
  return 0;
}
