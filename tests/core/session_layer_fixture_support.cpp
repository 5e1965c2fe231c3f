/*
 * Supplies the doubles around the session layer and drives loopback machines through a whole
 * session. Joining makes a game session per machine, shows the host the network members, then
 * repeats rounds of online steps and message pumping until every machine is synchronised and knows
 * all members. The session functions work on the current context, so calls to them are made under
 * a scope for the machine concerned. Teardown ends the game sessions first and then releases the
 * rosters' members.
 */
#include "session_layer_fixture.h"

#include <algorithm>
#include <cstring>

#include "core/shared/object_member.h"
#include "core/session/session_clock.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"

namespace vantor::testing {

FakeSessionServices::FakeSessionServices(int machine, uint32_t address_hash) {
  names[0] = "player" + std::to_string(machine);
  names[1] = "guest" + std::to_string(machine);
  for (int u = 0; u < 2; ++u) {
    // The two users' blocks overlap but differ at each position: machine 1 gives 0x20 to 0x25 for
    // user 0 and 0x21 to 0x26 for user 1.
    for (uint32_t i = 0; i < 6; ++i) identities[u].block[i] = uint8_t(0x10 * (machine + 1) + u + i);
    identities[u].length = 6;
  }
  local_record.local = true;
}

FakeSessionServices::~FakeSessionServices() = default;

PlatformSessionA* FakeSessionServices::platform_object_a_create() {
  if (!make_platform_objects) return nullptr;
  // The object writes to calls even from its destructor, so it must be deleted before these
  // services are. last_a is not cleared when that happens.
  last_a = new ScriptedPlatformA(&calls);
  return last_a;
}

PlatformSessionB* FakeSessionServices::platform_object_b_create() {
  if (!make_platform_objects) return nullptr;
  last_b = new ScriptedVoice(&calls);
  return last_b;
}

const char* FakeSessionServices::user_display_name(int32_t user) {
  return user >= 0 && user < 2 ? names[user].c_str() : "";
}

bool FakeSessionServices::user_record_identity(int32_t index, UserIdBlob* out) {
  if (index < 0 || index > 1) return false;
  *out = identities[index];
  return true;
}

int32_t FakeSessionServices::find_user_index_by_identity(const UserIdBlob& identity) {
  for (int32_t u = 0; u < 2; ++u) {
    // The whole block is compared, not just the first length bytes, so the unused tail must be
    // equal too.
    if (identities[u].length == identity.length &&
        std::memcmp(identities[u].block, identity.block, sizeof(identity.block)) == 0) {
      return u;
    }
  }
  return -1;
}

PlayParticipant* FakeSessionServices::participant_record_create() {
  records.push_back(std::make_unique<PlayParticipant>());
  records.back()->team = new_record_team;
  return records.back().get();
}

void FakeSessionServices::participant_record_release(PlayParticipant* record) {
  // Counts each call, even for a record that is not in the list, such as local_record, which is
  // left alone. A listed record is destroyed here, so pointers to it end with this call.
  released += 1;
  records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == record; }),
                records.end());
}

void FakeSessionServices::participant_set_name(PlayParticipant* record, const char* name) {
  // Copies at most 63 characters. The last byte keeps the zero it was initialised with, so a
  // longer name is cut but still terminated.
  std::strncpy(record->name, name, sizeof(record->name) - 1);
}

void FakeSessionServices::participant_clear_session(PlayParticipant* record) {
  // The team goes back to 0, not to new_record_team, and the name is kept.
  record->team = 0;
  record->session_clears += 1;
  record->member = nullptr;
}

bool FakeSessionServices::data_item_find(uint32_t id, DataItemInfo* out) {
  auto it = items.find(id);
  if (it == items.end()) return false;
  *out = it->second;
  return true;
}

void FakeSessionServices::add_standard_items() {
  items[10] = DataItemInfo{1, 1, 20};
  items[11] = DataItemInfo{1, 0, 0};
  items[12] = DataItemInfo{1, 0, 0};
  items[13] = DataItemInfo{1, 0, 0};
  items[20] = DataItemInfo{2, 0, 0};
  items[21] = DataItemInfo{2, 0, 0};
  // Entry 13 differs from the other kind 1 entries in its first field, and 21 from 20 in its
  // second, apart from the ids.
  registry = {{1, 1, 1, 10}, {1, 1, 1, 11}, {1, 1, 1, 12}, {0, 1, 1, 13}, {1, 1, 2, 20}, {1, 0, 2, 21}};
}

size_t RecordingListener::count(const std::string& event) const {
  // Matches by prefix: "created" counts the event for every member, "created:player1" narrows it
  // to names that begin so, and "value1" would also count "value12".
  return size_t(std::count_if(events.begin(), events.end(),
                              [&](const std::string& e) { return e.rfind(event, 0) == 0; }));
}

void RecordingListener::add(const std::string& what, SessionMember* m) {
  events.push_back(what + ":" + (m ? std::string(m->display_name) : std::string("-")));
}

PeerDescriptor joining_record(const char* name, uint64_t online_id) {
  PeerDescriptor p;
  std::strncpy(reinterpret_cast<char*>(p.head), name, sizeof(p.head) - 1);
  for (uint32_t i = 0; i < 6; ++i) p.data[i] = uint8_t(0xC0 + i);
  p.data_length = 6;
  p.value = online_id;
  return p;
}

uint32_t load_le32_at(const std::vector<uint8_t>& bytes, size_t at) {
  // The lowest address holds the lowest byte: 78 56 34 12 gives 0x12345678. The index is not
  // checked, so four bytes must exist from at onwards.
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

SessionWorld::SessionWorld(int machines) : hub(machines) {
  for (int i = 0; i < machines; ++i) {
    // Each side sits behind its own pointer, so the addresses stored in the contexts stay valid
    // while the vector grows.
    sides.push_back(std::make_unique<SessionSide>(i, hub.address_hash(i)));
    hub.machine(i).context.services = &sides.back()->services;
    hub.machine(i).context.online = &sides.back()->online;
    hub.machine(i).session->selected = 0;
    sessions.push_back(nullptr);
    // Each machine's clock has been running for a while (a claim at session
    // time 0 would carry no time).
    SessionContextScope scope(context(i));
    (void)session_elapsed_ms();
  }
  hub.advance(100);
}

SessionWorld::~SessionWorld() {
  for (int i = 0; i < hub.size(); ++i) end_session(i);
  for (int i = 0; i < hub.size(); ++i) {
    SessionContextScope scope(context(i));
    // Reads the roster straight from the context, so a machine that has none is passed over.
    if (Roster* r = session_context_current()->roster) roster_release_everyone(r);
  }
}

Roster* SessionWorld::roster(int i) {
  SessionContextScope scope(context(i));
  return session_layer_get();
}

GameSession* SessionWorld::create_session(int i, uint8_t creator) {
  SessionContextScope scope(context(i));
  LoopbackMachine& m = hub.machine(i);
  GameSession* s = game_session_create(m.session.get(), creator);
  sessions[size_t(i)] = s;
  side(i).online.game_session = s;
  net_session_add_listener(m.session.get(), s);
  // The network session reports the state it is in.
  m.session->set_state(m.session->state);
  // Looks the session up at each step instead of capturing s, so a cleared entry makes the hook do
  // nothing.
  m.game_session_step = [this, i] {
    if (GameSession* g = sessions[size_t(i)]) game_session_step(g);
  };
  if (i == 0) m.session->set_host_role(0);
  return s;
}

void SessionWorld::create_sessions() {
  for (int i = 0; i < hub.size(); ++i) create_session(i, i == 0 ? 1 : 0);
}

void SessionWorld::host_sees_members() {
  SessionContextScope scope(context(0));
  for (int e = 0; e < hub.size(); ++e) {
    RefHolder member;
    hub.machine(0).session->member_at(&member, e);
    game_session_on_member_joined(sessions[0], &member);
  }
}

bool SessionWorld::join(int max_steps) {
  create_sessions();
  host_sees_members();
  // At the default 20 ms a round, 1000 rounds cover 20 seconds of hub time.
  for (int n = 0; n < max_steps; ++n) {
    run(1);
    bool done = game_session_is_local(sessions[0]);
    // Testing done in the loop condition stops at the first machine that is not ready, so a later
    // one cannot overwrite its false.
    for (int i = 0; i < hub.size() && done; ++i) {
      SessionContextScope scope(context(i));
      done = session_manager_synced(session_manager_get()) && sessions[size_t(i)]->local_member &&
             session_layer_member_count(session_layer_get()) == uint32_t(hub.size());
    }
    if (done) return true;
  }
  return false;
}

void SessionWorld::learn_slots() {
  for (int i = 0; i < hub.size(); ++i) {
    SessionContextScope scope(context(i));
    hub.machine(i).slot = session_manager_get()->local_slot;
  }
}

void SessionWorld::run(int steps, uint32_t ms_per_step) {
  for (int n = 0; n < steps; ++n) {
    hub.advance(ms_per_step);
    for (int i = 0; i < hub.size(); ++i) hub.online_step(i);
    // Slots are learned before the pump because the online steps may have changed them, and again
    // after it because delivered messages may too.
    learn_slots();
    hub.pump();
    learn_slots();
  }
}

void SessionWorld::host_goes_silent() {
  for (int i = 1; i < hub.size(); ++i) {
    hub.set_refuse(0, i, true);
    hub.set_refuse(i, 0, true);
  }
  // Both directions are already refused for all machines here, so nothing sent while the slots are
  // freed reaches or leaves machine 0.
  for (int i = 1; i < hub.size(); ++i) {
    SessionContextScope scope(context(i));
    RefHolder host;
    hub.machine(i).session->member_at(&host, 0);
    peer_hash_slot_clear(sessions[size_t(i)], &host);
  }
}

void SessionWorld::end_session(int i) {
  GameSession* s = sessions[size_t(i)];
  if (!s) return;
  SessionContextScope scope(context(i));
  // The entry and the hook are cleared before the delete, so nothing can step a session that is
  // going away. A second call, such as the destructor's after a test ended the session itself,
  // returns early.
  sessions[size_t(i)] = nullptr;
  hub.machine(i).game_session_step = nullptr;
  game_session_delete(s, 1);
}

SessionMember* SessionWorld::member_on(int machine, int32_t slot) {
  SessionContextScope scope(context(machine));
  MemberVector members;
  roster_members(session_layer_get(), &members);
  for (SessionMember* m : members) {
    if (object_value_or_override(&m->shared) == slot) return m;
  }
  return nullptr;
}

RosterMachine::RosterMachine() {
  LoopbackMachine& m = hub.machine(0);
  m.context.services = &side.services;
  m.context.online = &side.online;
  hub.place_all();
}

RosterMachine::~RosterMachine() {
  // The scope is a data member, so machine 0's context is still current while this body runs.
  if (Roster* r = session_context_current()->roster) roster_release_everyone(r);
}

Roster* RosterMachine::roster() { return session_layer_get(); }

SessionMember* RosterMachine::make(int32_t slot, const char* name) {
  const PeerDescriptor record = joining_record(name, 0xB000 + uint64_t(slot));
  auto* member = dynamic_cast<SessionMember*>(roster()->factory->create(&record, slot));
  // The cast gives null when the factory returns null, and then nothing is recorded or notified.
  if (member) {
    made.push_back(member);
    object_listener_notify(&member->shared);
  }
  return member;
}

void roster_release_everyone(Roster* roster) {
  MemberVector everyone;
  roster_members(roster, &everyone);
  for (MemberVector* list : {&roster->team0, &roster->team1, &roster->waiting, &roster->pending}) {
    for (SessionMember* m : *list) everyone.push_back(m);
  }
  // One member can stand in several of the lists. Sorting by address puts its copies side by side,
  // which unique needs to drop them.
  std::sort(everyone.begin(), everyone.end());
  everyone.erase(std::unique(everyone.begin(), everyone.end()), everyone.end());
  for (SessionMember* m : everyone) {
    // Members already pending are not added again, so none of the gathered members is put in the
    // list twice before the release.
    if (std::find(roster->pending.begin(), roster->pending.end(), m) == roster->pending.end()) {
      roster->pending.push_back(m);
    }
  }
  session_layer_release_members(roster, true);
}

}  // namespace vantor::testing
